#include "frontend/ContextKeyboardBindings.h"

#include "frontend/MenuScreenParts.h"
#include "gui/KeyBindingItem.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextKeyboardBindings, ContextMenu, nullptr)

ContextKeyboardBindings::ContextKeyboardBindings() {
    const auto text = &GameServices::text;
    using Record = GameConfigurationRecord;
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, text(TXT_CONTROLS0));
    if (Record* config = gameServices().configuration()) {
        const struct {
            int32_t caption;
            int action;
        } rows[] = {{TXT_CONTROLSUP, Record::CONTROLSUP},          {TXT_CONTROLSDOWN, Record::CONTROLSDOWN},
                    {TXT_CONTROLSLEFT, Record::CONTROLSLEFT},      {TXT_CONTROLSRIGHT, Record::CONTROLSRIGHT},
                    {TXT_CONTROLSFIRE, Record::CONTROLSFIRE},      {TXT_CONTROLSALTFIRE, Record::CONTROLSALTFIRE},
                    {TXT_CONTROLSMISSILE, Record::CONTROLSMISSILE}};
        float y = 3.0f * float(itemSpacing);
        for (const auto& row : rows) {
            auto* item =
                new KeyBindingItem(0.0f, y, 0.0f, &config->keyBindings[row.action][0], text(row.caption), WString());
            item->setWidth(192);
            addItem(item);
            y -= float(itemSpacing);
        }
    }
    menu_parts::addBackButton(*this, TXT_BACK);
}
