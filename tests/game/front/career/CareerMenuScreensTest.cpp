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
#include "gui/MenuButton.h"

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

} // namespace
