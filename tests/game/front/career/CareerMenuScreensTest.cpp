// The career menu's buttons over the loaded game object: each opens its screen, and closing
// that screen returns to the career menu.
#include <gtest/gtest.h>

#include <functional>

#include "LoadedFrontendFixture.h"
#include "career/ContextCareer.h"
#include "career/ContextCareerMedals.h"
#include "career/ContextCareerStatistics.h"
#include "career/ContextCareerUnlockables.h"
#include "career/ContextCustomization.h"
#include "career/ContextFlyMission.h"
#include "font/FontQuad.h"
#include "gui/MenuButton.h"
#include "gui/TextSpinBox.h"

namespace {

using CareerMenuScreensTest = LoadedFrontendFixture;

TEST_F(CareerMenuScreensTest, EachButtonOpensItsScreen) {
    global->profiles.createProfile(u"Tester");
    auto* career = open<ContextCareer>();
    ASSERT_NE(career, nullptr);
    const struct {
        MenuButton* button;
        std::function<bool(Context*)> isItsScreen;
    } cases[] = {
        {career->customizeButton, [](Context* c) { return dynamic_cast<ContextCustomization*>(c) != nullptr; }},
        {career->unlockablesButton, [](Context* c) { return dynamic_cast<ContextCareerUnlockables*>(c) != nullptr; }},
        {career->medalsButton, [](Context* c) { return dynamic_cast<ContextCareerMedals*>(c) != nullptr; }},
        {career->statisticsButton, [](Context* c) { return dynamic_cast<ContextCareerStatistics*>(c) != nullptr; }},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(c.button->bDisabled);
        click(c.button);
        frame();
        EXPECT_TRUE(c.isItsScreen(top())) << testUtf8(c.button->caption);
        top()->closing = true;
        frame();
        frame();
        EXPECT_EQ(top(), career);
    }
}

// With the game's own fonts, each kind of game on the mission start stands whole between its
// box's arrows (each 15 units inside the frame).
TEST_F(CareerMenuScreensTest, TheKindOfGameShowsWholeBetweenTheArrows) {
    global->profiles.createProfile(u"Tester");
    auto* screen = open<ContextFlyMission>();
    ASSERT_NE(screen, nullptr);
    TextSpinBox* box = screen->gameChoiceSpinBox;
    ASSERT_NE(box, nullptr);
    const float arrow = box->font->measureText(false, nullptr, 0, WString(1, u'\x0007')).width;
    for (int32_t choice = 0; choice < ContextFlyMission::GAME_CHOICE_COUNT; ++choice) {
        screen->gameChoice = choice;
        frame();
        const WString name = box->valueText();
        const float shown = box->font->measureText(false, nullptr, 0, name).width * box->captionFitScale(name);
        EXPECT_LE(shown, box->pSkin->width - 2.0f * (15.0f + arrow)) << testUtf8(name);
    }
}

} // namespace
