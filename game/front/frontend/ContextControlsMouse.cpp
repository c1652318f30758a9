#include "frontend/ContextControlsMouse.h"

#include "frontend/MenuScreenParts.h"
#include "gui/TextSpinBox.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextControlsMouse, ContextMenu, nullptr)

ContextControlsMouse::ContextControlsMouse() {
    const auto text = &GameServices::text;
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, text(TXT_DEVICE_MOUSE));
    const float s = float(itemSpacing);
    if (GameConfigurationRecord* config = gameServices().configuration()) {
        const struct {
            int32_t caption;
            float y;
        } rows[3] = {{TXT_CONTROLSFIRE, s}, {TXT_CONTROLSALTFIRE, 0.0f}, {TXT_CONTROLSMISSILE, -s}};
        for (int i = 0; i < 3; ++i) {
            auto* button =
                new TextSpinBox(0.0f, rows[i].y, 0.0f, &config->mouseButtons[i], 0, 2, TXT_ENUMCONTROLSMOUSEBUTTON0,
                                text(rows[i].caption), text(TXT_CONTROLSMOUSEBUTTONSHINT));
            button->setWidth(192);
            addItem(button);
        }
    }
    menu_parts::addBackButton(*this, TXT_BACK);
}
