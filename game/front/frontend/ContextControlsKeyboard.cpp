#include "frontend/ContextControlsKeyboard.h"

#include "frontend/ContextKeyboardBindings.h"
#include "frontend/MenuScreenParts.h"
#include "gui/MenuButton.h"
#include "gui/TextSpinBox.h"
#include "input/QovInput.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "plat/KeyCodes.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"

QOV_RUNTIME_CLASS(ContextControlsKeyboard, ContextMenu, nullptr)

namespace {

// A row that only tells a fixed key: a disabled item with its hint, the key in green over it.
void addFixedKeyRow(ContextMenu& menu, float y, int32_t captionId, int32_t hintId, const WString& key) {
    auto* row = new MenuItem(0.0f, y, 0.0f, GameServices::text(captionId), WString());
    row->setWidth(192);
    row->bDisabled = true;
    row->disabledDescription = GameServices::text(hintId);
    menu.addItem(row);
    auto* shown = new TextRenderable(0.0f, y, 0.0f, key, gameServices().font(FONT_MEDIUM), 0xff408040u);
    shown->flags = 20;
    shown->bShadow = false;
    menu.addChild(shown);
}

} // namespace

ContextControlsKeyboard::ContextControlsKeyboard() {
    const auto text = &GameServices::text;
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, text(TXT_DEVICE_KEYBOARD));
    const float s = float(itemSpacing);
    if (GameConfigurationRecord* config = gameServices().configuration()) {
        auto* sensitivity = new TextSpinBox(0.0f, 2.0f * s, 0.0f, &config->sensitivity, 0, 4, TXT_ENUMSENSITIVITY0,
                                            text(TXT_SENSITIVITY), text(TXT_SENSITIVITYHINT));
        sensitivity->setWidth(192);
        addItem(sensitivity);
    }
    QovInput* input = QovInput::installed();
    addFixedKeyRow(*this, s, TXT_CONTROLSINGAMEMENU, TXT_CONTROLSINGAMEMENUHINT,
                   input ? input->keyNames[plat::DIK_ESCAPE] : WString());
    addFixedKeyRow(*this, 0.0f, TXT_CONTROLSEMERGENCY, TXT_CONTROLSEMERGENCYHINT, text(TXT_CONTROLSEMERGENCYCOMBO));
    playerButton = menu_parts::addButton(*this, TXT_CONTROLS0, -2.0f * s);
    menu_parts::addBackButton(*this, TXT_BACK);
}

ContextControlsKeyboard::~ContextControlsKeyboard() = default;

void ContextControlsKeyboard::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    if (playerButton->takeClicked()) gameServices().pushScreen(new ContextKeyboardBindings());
}
