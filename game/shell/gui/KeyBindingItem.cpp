#include "gui/KeyBindingItem.h"

#include "input/QovInput.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "plat/KeyCodes.h"
#include "screens/ContextKeyCapture.h"
#include "services/GameServices.h"

KeyBindingItem::KeyBindingItem(float x, float y, float z, int32_t* keyCode, const WString& caption,
                               const WString& description)
    : MenuItem(x, y, z, caption, description), keyCode(keyCode) {}

KeyBindingItem::~KeyBindingItem() = default;

bool KeyBindingItem::isRefusedCode(int32_t code) {
    return code <= 0 || code == plat::DIK_ESCAPE || code >= QovInput::kKeyCodeCount;
}

void KeyBindingItem::tick(double time, double dt) {
    MenuItem::tick(time, dt);
    QovInput* input = QovInput::installed();
    if (bHovered && !bDisabled && input && input->isAnyPointerPressed())
        gameServices().pushScreen(
            new ContextKeyCapture(this, &pendingCode, caption, GameServices::text(TXT_CONTROLSHINT)));
    if (pendingCode == 0) return;
    // A refused code (Escape cancels the capture) leaves the binding as it was.
    if (!isRefusedCode(pendingCode)) {
        if (GameConfigurationRecord* settings = gameServices().configuration()) settings->clearBinding(pendingCode);
        *keyCode = pendingCode;
    }
    pendingCode = 0;
}

void KeyBindingItem::renderContent(const V3& position) {
    QovInput* input = QovInput::installed();
    const int32_t code = *keyCode;
    if (!input || code < 0 || code >= QovInput::kKeyCodeCount) return;
    const WString& name = input->keyNames[code];
    const float fit = captionFitScale(name);
    drawValueText(position, V3(scale.x * fit, scale.y * fit, scale.z * fit), name);
}
