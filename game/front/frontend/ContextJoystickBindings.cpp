#include "frontend/ContextJoystickBindings.h"

#include "frontend/MenuScreenParts.h"
#include "gui/KeyBindingItem.h"
#include "gui/TextSpinBox.h"
#include "input/QovInput.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextJoystickBindings, ContextMenu, nullptr)

ContextJoystickBindings::ContextJoystickBindings() {
    const auto text = &GameServices::text;
    using Record = GameConfigurationRecord;
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, text(TXT_CONTROLS0));
    QovInput* input = QovInput::installed();
    for (int slot = 0; slot < QovInput::kMaxJoysticks; ++slot)
        joystickNames.push_back(input ? input->joyName[slot] : WString());
    const float s = float(itemSpacing);
    if (Record* config = gameServices().configuration()) {
        joystickItem = new TextSpinBox(0.0f, 2.0f * s, 0.0f, &config->joystickNumber[0], 0, QovInput::kMaxJoysticks - 1,
                                       &joystickNames, text(TXT_DEVICE_JOYSTICK), WString());
        addItem(joystickItem);
        const struct {
            int32_t caption;
            int action;
        } rows[] = {{TXT_CONTROLSFIRE, Record::JOYSTICKFIRE},
                    {TXT_CONTROLSALTFIRE, Record::JOYSTICKALTFIRE},
                    {TXT_CONTROLSMISSILE, Record::JOYSTICKMISSILE},
                    {TXT_CONTROLSINGAMEMENU, Record::JOYSTICKINGAMEMENU}};
        float y = 0.0f;
        for (const auto& row : rows) {
            auto* item = new KeyBindingItem(0.0f, y, 0.0f, &config->joystickBindings[row.action][0], text(row.caption),
                                            WString());
            item->setWidth(192);
            addItem(item);
            y -= s;
        }
    }
    menu_parts::addBackButton(*this, TXT_BACK);
}

ContextJoystickBindings::~ContextJoystickBindings() = default;

void ContextJoystickBindings::onDeactivate(bool popped) {
    ContextMenu::onDeactivate(popped);
    GameConfigurationRecord* config = gameServices().configuration();
    if (!popped || !config) return;
    if (config->joystickNumber[0] == config->joystickNumber[1])
        config->joystickNumber[1] = (config->joystickNumber[0] + 1) % QovInput::kMaxJoysticks;
}
