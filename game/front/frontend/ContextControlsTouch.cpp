#include "frontend/ContextControlsTouch.h"

#include "core/Qov.h"
#include "frontend/MenuScreenParts.h"
#include "frontend/WrappedText.h"
#include "graphics/QovGraphics.h"
#include "gui/TextSpinBox.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextControlsTouch, ContextMenu, nullptr)

ContextControlsTouch::ContextControlsTouch() {
    const auto text = &GameServices::text;
    menu_parts::useMenuBackground(*this);
    menu_parts::addTitle(*this, text(TXT_DEVICE_TOUCHSCREEN));
    descriptions = new QovBase();
    addChild(descriptions);
    if (GameConfigurationRecord* config = gameServices().configuration()) {
        controlMethodItem = new TextSpinBox(0.0f, 125.0f, 0.0f, &config->touchControlMethod, 0, 1,
                                            TXT_ENUMCONTROLMETHOD0, text(TXT_CONTROLMETHOD), WString());
        addItem(controlMethodItem);
        firingMethodItem = new TextSpinBox(0.0f, 0.0f, 0.0f, &config->touchFiringMethod, 0, 3, TXT_ENUMFIRINGMETHOD0,
                                           text(TXT_FIRINGMETHOD), WString());
        addItem(firingMethodItem);
        addItem(new TextSpinBox(0.0f, -125.0f, 0.0f, &config->touchSensitivity, 0, 4, TXT_IOS_ENUMSENSITIVITY0,
                                text(TXT_IOS_SENSITIVITY), WString()));
    }
    menu_parts::addBackButton(*this, TXT_BACK);
    updateDescriptions();
}

ContextControlsTouch::~ContextControlsTouch() = default;

void ContextControlsTouch::updateDescriptions() {
    descriptions->destroyChildren();
    const GameConfigurationRecord* config = gameServices().configuration();
    if (!config) return;
    const float width = qov && qov->pQovGraphics ? float(qov->pQovGraphics->screenWidth) : 800.0f;
    FontQuad* font = gameServices().font(FONT_SMALL);
    addCentredWrappedText(*descriptions, V3(0.0f, 95.0f, 0.0f),
                          GameServices::text(TXT_ENUMCONTROLMETHOD0DESC + config->touchControlMethod), font,
                          0xffffffffu, width);
    addCentredWrappedText(*descriptions, V3(0.0f, -30.0f, 0.0f),
                          GameServices::text(TXT_ENUMFIRINGMETHOD0DESC + config->touchFiringMethod), font, 0xffffffffu,
                          width);
}

void ContextControlsTouch::tickContents(double time, double dt) {
    ContextMenu::tickContents(time, dt);
    if (!controlMethodItem) return;
    if (controlMethodItem->takeClicked() || firingMethodItem->takeClicked()) updateDescriptions();
}
