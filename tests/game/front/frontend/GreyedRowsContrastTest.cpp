// The greyed rows of the menus read against what they are drawn on, drawn through the OpenGL
// backend on the loaded stand-in data: the fly-mission screen's disabled choices, the keyboard
// screen's rows of fixed keys and the mission overview's "???" rows. Each row's text is drawn
// with and without it; its contrast is that of its brightest pixel to the same pixel without
// it (the WCAG ratio of relative luminances). A greyed row reaches 3 to 1 and stays well below
// a row that can be chosen, so that it still looks greyed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GamePictureFixture.h"
#include "career/ContextFlyMission.h"
#include "frontend/ContextControlsKeyboard.h"
#include "gui/MenuItem.h"
#include "language/TextIds.h"
#include "persistence/ProfileData.h"
#include "services/GameServices.h"
#include "story/OverlayEndStatistics.h"
#include "text/TextRenderable.h"

namespace {

class GreyedRowsContrastTest : public GamePictureFixture {
protected:
    GreyedRowsContrastTest() : GamePictureFixture(800, 480, 0.02) {}

    static double luminance(uint32_t rgb) {
        auto linear = [](uint32_t c) {
            const double v = double(c & 0xFF) / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
    }

    // Pushes a screen and lets it settle (its wipe open, its items' colours set).
    template <class Screen> Screen* open(Screen* screen) {
        manager().pushContext(screen);
        tick(60);
        EXPECT_EQ(top(), screen);
        return screen;
    }

    // The contrast of what `show(true)` adds to the picture of the screens: its brightest pixel
    // against the same pixel without it (1 when it adds nothing).
    double contrastOf(const std::function<void(bool)>& show) {
        show(false);
        drawScreens();
        const std::vector<uint32_t> without = picture;
        show(true);
        drawScreens();
        double best = 1.0;
        for (size_t i = 0; i < picture.size(); ++i) {
            if (((picture[i] ^ without[i]) & 0xFFFFFFu) == 0) continue;
            const double a = luminance(picture[i]), b = luminance(without[i]);
            best = std::max(best, (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05));
        }
        return best;
    }
    // The caption of a menu item (and the marks and values drawn in its colour).
    double contrastOf(MenuItem* item) {
        const uint32_t colour = item->captionColour;
        return contrastOf([item, colour](bool shown) { item->captionColour = shown ? colour : colour & 0xFFFFFFu; });
    }
    double contrastOf(TextRenderable* text) {
        return contrastOf([text](bool shown) { text->bHidden = !shown; });
    }

    static std::vector<MenuItem*> itemsOf(QovBase& screen, bool disabled) {
        std::vector<MenuItem*> out;
        for (BasicLink* c = screen.firstChild; c; c = c->next)
            if (auto* item = dynamic_cast<MenuItem*>(c); item && !item->bHidden && item->bDisabled == disabled)
                out.push_back(item);
        return out;
    }

    // Each greyed row reads at 3 to 1 at least, and at most at half the contrast of the row that
    // can be chosen.
    void expectGreyed(double greyed, double chosen, const std::string& what) {
        EXPECT_GE(greyed, 3.0) << what;
        EXPECT_LE(greyed, chosen / 2.0) << what << " looks no greyer than a row that can be chosen ("
                                               << chosen << ")";
    }
};

TEST_F(GreyedRowsContrastTest, TheFlyMissionScreensDisabledChoices) {
    loadGame();
    ProfileData* profile = gameServices().currentProfile();
    ASSERT_NE(profile, nullptr);
    // No saved game (Continue mission greyed), the first planet only (its chapter greyed) and
    // the hardest difficulty not bought (greyed).
    profile->bWaveSaveExists = profile->bPlanetSaveExists = false;
    profile->highestPlanet = 0;
    auto* screen = open(new ContextFlyMission());
    const std::vector<MenuItem*> enabled = itemsOf(*screen, false);
    const std::vector<MenuItem*> disabled = itemsOf(*screen, true);
    ASSERT_FALSE(enabled.empty());
    ASSERT_GE(disabled.size(), 2u);
    double chosen = 0.0;
    for (MenuItem* item : enabled) chosen = std::max(chosen, contrastOf(item));
    for (MenuItem* item : disabled) expectGreyed(contrastOf(item), chosen, testUtf8(item->caption));
}

TEST_F(GreyedRowsContrastTest, TheKeyboardScreensRowsOfFixedKeys) {
    loadGame();
    auto* screen = open(new ContextControlsKeyboard());
    const std::vector<MenuItem*> enabled = itemsOf(*screen, false);
    const std::vector<MenuItem*> disabled = itemsOf(*screen, true);
    ASSERT_FALSE(enabled.empty());
    ASSERT_FALSE(disabled.empty());
    double chosen = 0.0;
    for (MenuItem* item : enabled) chosen = std::max(chosen, contrastOf(item));
    for (MenuItem* item : disabled) {
        expectGreyed(contrastOf(item), chosen, testUtf8(item->caption));
        // The fixed key shown over the row is greyed alike.
        for (BasicLink* c = screen->firstChild; c; c = c->next)
            if (auto* key = dynamic_cast<TextRenderable*>(c); key && key->position.y == item->position.y)
                expectGreyed(contrastOf(key), chosen, testUtf8(key->text) + " over " + testUtf8(item->caption));
    }
}

TEST_F(GreyedRowsContrastTest, TheMissionOverviewsRowsNotFound) {
    loadGame();
    OverlayEndStatistics::Records records;
    records.progress = 0.1f;
    records.current[OverlayEndStatistics::kWeaponBase + 10] = 1;
    // In the game the page's overlay stack owns it; pushed here alone, the screens' manager
    // deletes it at the end.
    auto* page = new OverlayEndStatistics(false, records);
    page->deleteOnPop = true;
    open(page);
    const WString questionMarks = GameServices::text(TXT_MISSIONPROGRESSQUESTIONMARKS);
    std::vector<TextRenderable*> unknown, found;
    for (BasicLink* c = page->firstChild; c; c = c->next) {
        auto* text = dynamic_cast<TextRenderable*>(c);
        if (!text) continue;
        if (text->text == questionMarks) unknown.push_back(text);
        if (text->text == GameServices::text(TXT_WEAPONNAME0 + 10)) found.push_back(text);
    }
    ASSERT_FALSE(unknown.empty());
    ASSERT_FALSE(found.empty());
    double chosen = 0.0;
    for (TextRenderable* text : found) chosen = std::max(chosen, contrastOf(text));
    for (size_t i = 0; i < unknown.size(); ++i) expectGreyed(contrastOf(unknown[i]), chosen, "??? row " + std::to_string(i));
}

} // namespace
