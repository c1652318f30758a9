#include "frontend/ContextSelectCountry.h"

#include "font/FontQuad.h"
#include "frontend/CountrySelector.h"
#include "frontend/CountryTable.h"
#include "frontend/MenuScreenParts.h"
#include "frontend/WizardPage.h"
#include "global/Global.h"
#include "gui/MenuButton.h"
#include "gui/MessageViewer.h"
#include "input/QovInput.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "render/Skin.h"
#include "resource/ResourceManager.h"
#include "scene/WorldMap.h"
#include "services/GameServices.h"

QOV_RUNTIME_CLASS(ContextSelectCountry, ContextMenu, nullptr)

namespace {


WString countryText(int32_t id) { return GameServices::text(id); }

} // namespace

ContextSelectCountry::ContextSelectCountry() {
    menu_parts::useMenuBackground(*this); // no title
    const float ey = float(cornerY);
    countrySelector = new CountrySelector(0.0f, ey, 0.0f, &theGlobal->config.countryIndex, countryText(TXT_SELECTYOURCOUNTRY),
                                          countryText(TXT_SELECTYOURCOUNTRYHINT));
    addItem(countrySelector);

    worldMap = new WorldMap(0.0f, 0.0f, 0.0f, 0.8f, 0);
    placePushpin();
    addChild(worldMap);

    crosshair = new Renderable();
    crosshair->setSkin(ResourceManager::findInstalled<Skin>(true, u"crosshair:0"));
    crosshair->bHidden = true;
    addChild(crosshair);

    auto* hints = new MessageViewer();
    hints->font = theGlobal->fontSmall;
    const float L = float(hints->font->fontHeight);
    hints->lineStep = -L;
    hints->position = V3(0.0f, 2.0f * L - ey, 0.0f);
    hints->addMessage(countryText(TXT_WORLDMAPHINT1));
    hints->addMessage(countryText(TXT_WORLDMAPHINT2));
    addChild(hints);

    wizard_page::addCancelButton(*this);
    finishButton = wizard_page::addNextButton(*this, TXT_FINISH);
}

ContextSelectCountry::~ContextSelectCountry() = default;

void ContextSelectCountry::placePushpin() {
    const float* place = theGlobal->config.mapPosition;
    worldMap->placePushpin(place[0], place[1], place[2]);
}

void ContextSelectCountry::tickContents(double time, double dt) {
    GameConfigurationRecord& config = theGlobal->config;
    // Within about 0.81 degrees of latitude 0, longitude 0 the place counts as not chosen.
    finishButton->bDisabled = -config.mapPosition[2] > 0.9999f;
    ContextMenu::tickContents(time, dt);

    const bool over = worldMap->isPointInside(mouse.x, mouse.y, 0.0f);
    showMousePointer = !over;
    crosshair->setPosition(mouse.x, mouse.y, 0.0f);
    crosshair->bHidden = !over;

    QovInput* input = QovInput::installed();
    if (over && input && input->isAnyPointerPressed()) {
        V3 p;
        worldMap->world2local(&p, mouse.x, mouse.y, 0.0f);
        const float w = worldMap->pSkin->width, h = worldMap->pSkin->height;
        placeVector((p.y / (h / 2.0f)) * kAnglePi / 2.0f, (p.x / (w / 2.0f)) * kAnglePi, config.mapPosition);
        placePushpin();
    }
    if (countrySelector->takeClicked()) placePushpin();
    if (finishButton->takeClicked()) {
        config.bCountryChosen = true;
        closing = true;
    }
}
