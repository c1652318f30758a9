// The medals screen's pages, its camera moves and its two states.
#include "career/ContextCareerMedals.h"

#include "camera/BlendingCamera.h"
#include "camera/EasingCamera.h"
#include "career/MedalItem.h"
#include "frontend/MenuScreenParts.h"
#include "gui/MenuButton.h"
#include "language/TextIds.h"
#include "persistence/ProfileData.h"
#include "screen/ContextBlender.h"
#include "services/GameServices.h"
#include "text/TextRenderable.h"

const ContextCareerMedals::Placement ContextCareerMedals::kPlacements[kMedalsPerPage] = {
    {ProfileData::MEDALWIN, 0, 120, true},
    {ProfileData::MEDALWAVE40MULTIKILL, -320, -100, false},
    {ProfileData::MEDALWAVE90COINS, -250, -100, false},
    {ProfileData::MEDALWAVE90ACCURACY, 160, 150, false},
    {ProfileData::MEDALWAVE90FOOD, 280, -130, false},
    {ProfileData::MEDALPLANET90KILLRATIO, -260, 50, false},
    {ProfileData::MEDALPLANETNODEATHS, 275, 30, false},
    {ProfileData::MEDALPLANETNOSATELLITES, -310, 190, false},
    {ProfileData::MEDALPLANETNOPOWERUPS, -140, 170, false},
    {ProfileData::MEDALPLANETNOMISSILES, 310, 200, false},
    {ProfileData::MEDALGAMENOSATELLITES, -130, -60, false},
    {ProfileData::MEDALGAMENOMISSILES, 130, -50, false},
    {ProfileData::MEDALGAMENODEATHS, 0, -90, false},
};

namespace {

// The width of the screen as the menu's layout gives it (cornerX = W / 2 + spacing / 2 - margin).
float screenWidthOf(const ContextMenu& menu) {
    return float(2 * (menu.cornerX - menu.itemSpacing / 2 + menu.marginX));
}

void moveCamera(ContextBlender* pages, float x, float y, float z) {
    pages->blendingCamera()->addChild(new EasingCamera(x, y, z));
}

} // namespace

ContextCareerMedals::ContextCareerMedals() {
    menu_parts::useMenuBackground(*this);
    const float w = screenWidthOf(*this);
    pages = new ContextBlender();
    addChild(pages);
    moveCamera(pages, 0.0f, 0.0f, -1.5f * w);

    const ProfileData* profile = gameServices().currentProfile();
    for (int32_t d = 0; d < ProfileData::DIFFICULTY_COUNT; ++d) {
        const float originX = float(d - 1) * w;
        for (const Placement& p : kPlacements) {
            const int32_t count = profile ? profile->medals[d][p.medal] : 0;
            auto* medal = new MedalItem(p.medal, p.trophy ? d : 0, originX, 0.0f, 0.0f, p.x, p.y, 0.0f, count);
            pages->addChild(medal);
            registerNavigableItem(medal);
        }
    }

    TextRenderable* title = menu_parts::addTitle(*this, TXT_CAREERMEDALS);
    const int32_t titleWidth = int32_t(0.35f * w);
    title->fitToWidth(titleWidth, true);

    const auto text = &GameServices::text;
    backButton = new MenuButton(float(80 - cornerX), float(-cornerY), 0.0f, text(TXT_BACK), WString());
    backButton->setWidth(160);
    addItem(backButton);
    const int32_t captions[3] = {TXT_ENUMDIFFICULTY0, TXT_ENUMDIFFICULTY1, TXT_ENUMDIFFICULTY2};
    for (int32_t d = 0; d < 3; ++d) {
        difficultyButtons[d] = new MenuButton(float(d - 1) * 0.33f * w, float(2 * itemSpacing - cornerY), 0.0f,
                                              text(captions[d]), WString());
        addItem(difficultyButtons[d]);
    }
    gotoState(STATE_OVERVIEW, 0.0);
}

ContextCareerMedals::~ContextCareerMedals() = default;

void ContextCareerMedals::tickContents(double time, double dt) {
    for (MenuButton* button : difficultyButtons) button->bHidden = state != STATE_OVERVIEW;
    ContextMenu::tickContents(time, dt);
    const float w = screenWidthOf(*this);
    for (int32_t d = 0; d < 3; ++d) {
        if (!difficultyButtons[d]->takeClicked()) continue;
        moveCamera(pages, float(d - 1) * w, 0.0f, -0.5f * w);
        gotoState(STATE_PAGE, 0.0);
    }
    if (backButton->takeClicked()) {
        if (state == STATE_PAGE) {
            moveCamera(pages, 0.0f, 0.0f, -1.5f * w);
            gotoState(STATE_OVERVIEW, 1.0);
        } else if (state == STATE_OVERVIEW) {
            closing = true;
        }
    }
}
