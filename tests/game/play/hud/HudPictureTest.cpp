// The HUD and the pause overlay of a solo game on the loaded stand-in data set, drawn through
// the OpenGL backend (SDL's off-screen driver, or x11 on the private virtual display of the
// drawing tests) and checked at sampled pixels: the HUD's panels at the screen's edge, then the
// pause overlay's panel over the game. With QOV_HUD_PICTURES naming a folder, both pictures are
// also written there as TGA files to look at. Skipped only where no GL driver can start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "GamePictureFixture.h"
#include "StorySkip.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "font/FontQuad.h"
#include "fx/GameResources.h"
#include "fx/SpeechBubble.h"
#include "gui/MessageViewer.h"
#include "overlay/OverlayPause.h"
#include "persistence/GameConfigurationRecord.h"
#include "persistence/ProfileData.h"
#include "player/PlayerObject.h"
#include "render/Quad.h"
#include "input/QovInput.h"
#include "services/GameServices.h"
#include "session/SoloSession.h"

namespace {

// The screens' clock of the session's frames (the engine's own frame loop does not run here).

constexpr uint32_t kHudWidth = 800;
constexpr uint32_t kHudHeight = 480;

class HudPictureTest : public GamePictureFixture {
protected:
    HudPictureTest() : GamePictureFixture(kHudWidth, kHudHeight, 0.02) {}

    void startSession() {
        // A desktop player: no touch buttons.
        qov->pQovInput->setInputMode(QovInput::INPUT_MOUSE);
        // The pointer rests in the middle of the screen, where the ship then stays.
        qov->pQovInput->mousePos = V3(float(kHudWidth / 2), float(kHudHeight / 2), 0.0f);
        installGame();
        gameHooks().createBackground = nullptr; // the HUD over a black field, not the starfield
        SoloSession::Options options;
        options.frameTime = 0.02;
        GamePictureFixture::startSession(options);
        if (HasFatalFailure()) return;
        // The planet's story and the mission overview, skipped as a player would.
        skipPlanetStory(*session);
    }

    // The client's picture of the game; written as NAME.tga when pictures are asked for.
    void draw(const char* name) { drawClient("QOV_HUD_PICTURES", name); }
    // The pixel at a point of the screen (origin in the middle, y up), RGB.
    uint32_t at(int x, int y) const { return picture.at(size_t(240 - y) * kHudWidth + size_t(400 + x)) & 0xFFFFFFu; }
    // The brightest channel of the box's pixels (x0 <= x < x1, y0 <= y < y1, as at()).
    int brightest(int x0, int y0, int x1, int y1) const {
        int best = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint32_t c = at(x, y);
                best = std::max({best, int(c >> 16), int((c >> 8) & 0xFF), int(c & 0xFF)});
            }
        return best;
    }

};

TEST_F(HudPictureTest, HudPanelsAndThePauseOverlayAreDrawnOverTheGame) {
    loadGame();
    startSession();
    if (HasFatalFailure()) return;
    auto* root = static_cast<MyRootObject*>(session->server()->root);
    {
        RoleRunningScope running(session->server());
        root->findSoloPlayerInfo()->addScore(123456);
    }
    session->run(100);
    draw("hud");
    // The top panel hangs from the top left corner; the other side stays empty.
    EXPECT_NE(at(-390, 230), 0u) << std::hex << at(-390, 230);
    EXPECT_EQ(at(390, 230), 0u) << "nothing on the other side";
    const uint32_t centre = at(-100, 60);

    {
        RoleRunningScope running(session->server());
        root->server_onMenuKey();
    }
    session->run(5);
    auto* clientRoot = static_cast<MyRootObject*>(session->client()->root);
    auto* pause = dynamic_cast<OverlayPause*>(clientRoot->contextOverlay.get());
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->resumeButton, nullptr) << "built where the game is shown";
    draw("pause");
    EXPECT_NE(at(-100, 60), centre) << "the overlay's panel covers the middle";
    // Its title, dark green 30 units below the panel's top edge, reads against the panel: the
    // contrast of its strokes to the panel beside it is at least 3.5 to 1.
    auto luminance = [](uint32_t rgb) {
        auto linear = [](uint32_t c) {
            const double v = double(c & 0xFF) / 255.0;
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
    };
    double ink = 0.0;
    for (int y = 110; y < 131; ++y)
        for (int x = -60; x < 61; ++x) ink = std::max(ink, luminance(at(x, y)));
    const double panel = luminance(at(-150, 120));
    EXPECT_GE((ink + 0.05) / (panel + 0.05), 3.5) << "the title's contrast to the panel, panel " << std::hex << at(-150, 120);
    EXPECT_NE(at(-390, 230), 0u) << "the game stays in sight";
}

// The score stands right-aligned 92 units from the screen's edge: a score of eight digits
// with its separators fits there, so a million's first digit stays on the screen.
TEST_F(HudPictureTest, AnEightDigitScoreFitsBesideTheScreensEdge) {
    loadGame();
    auto* font = findGameResource<FontQuad>(u"fontMedium");
    ASSERT_NE(font, nullptr);
    for (const char16_t* score : {u"1,052,000", u"9,999,999", u"99,999,999"})
        EXPECT_LE(font->measureText(false, nullptr, 0, score).width, 90.0f) << testUtf8(score);
}

// The scoreboard of a network game hangs its panel's bottom left corner 210 units in from the
// screen's right edge, 24 units below the top for the heading and each player; the names
// start 201 and the values end 1 unit from the edge: the panel reaches past the edge and holds the
// heading and four players' rows, its frame out of sight past the edge.
TEST_F(HudPictureTest, TheScoreboardsPanelHoldsItsRowsPastTheScreensEdge) {
    loadGame();
    auto* panel = findGameResource<Quad>(u"gui-game-scoreboard:0");
    ASSERT_NE(panel, nullptr);
    EXPECT_GE(std::fabs(panel->width), 210.0f + 16.0f);
    EXPECT_GE(panel->height, 24.0f * 5.0f);
}

// What the numbers at the bottom are: the bottom panel of the player's side carries a picture
// just before each of its four numbers (lives, missiles, power, food), and the top panel the
// heat gauge's trough beside the score, before the weapon has warmed up.
TEST_F(HudPictureTest, EveryHudNumberHasItsPictureAndTheHeatGaugeItsPlace) {
    loadGame();
    startSession();
    if (HasFatalFailure()) return;
    session->run(100);
    draw("hud-panels");
    // The solo player's panels are on the left: the bottom panel's corner lies 66 pixels beyond
    // the screen's edge, its numbers 92, 132, 172 and 212 pixels from that corner, 14 above the
    // bottom edge; the space before each number is the picture's.
    const int firstNumber = -(int(kHudWidth) / 2 + 66) + 92, numberY = -int(kHudHeight) / 2 + 14;
    for (int i = 0; i < 4; ++i) {
        const int x = firstNumber + 40 * i;
        EXPECT_GE(brightest(x - 14, numberY - 5, x - 3, numberY + 6), 0xA0) << "no picture before number " << i;
    }
    // The top panel: the score's box, then the heat gauge's trough centred 168 pixels in.
    const int gaugeX = -int(kHudWidth) / 2 + 168, gaugeY = int(kHudHeight) / 2 - 16;
    EXPECT_GE(brightest(gaugeX - 52, gaugeY - 3, gaugeX - 46, gaugeY + 3), 0x60) << "the trough's end";
    EXPECT_GE(brightest(gaugeX + 46, gaugeY - 3, gaugeX + 52, gaugeY + 3), 0x60) << "the trough's other end";
}

// The ship's speech bubble: a dark box that grows up and to the right of the ship, its green
// text wrapped inside it, readable against it, and none of it to the left of the ship.
// The heights of the bubble's lines of green text within the box of the picture (points as
// HudPictureTest::at() takes them), top first: runs of rows holding green pixels. Both lines of the bubbles' text reach from
// ascenders to descenders, so they are equally tall when every glyph row is drawn once.
std::vector<int> hudPicturesTextLineHeights(const std::vector<uint32_t>& picture, int x0, int y0, int x1, int y1) {
    std::vector<int> heights;
    int run = 0;
    for (int y = y1 - 1; y >= y0 - 1; --y) {
        bool green = false;
        for (int x = x0; y >= y0 && x < x1 && !green; ++x) {
            const uint32_t c = picture.at(size_t(int(kHudHeight) / 2 - y) * kHudWidth + size_t(int(kHudWidth) / 2 + x)) & 0xFFFFFFu;
            const int r = int(c >> 16), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
            green = g >= 0xB0 && g > r + 0x40 && g > b + 0x40;
        }
        if (green) ++run;
        else if (run > 0) heights.push_back(std::exchange(run, 0));
    }
    return heights;
}

// A player's profile as the name entry makes it: the ship takes its paint from there (an
// unused slot's paint is transparent).
void hudPicturesNewProfile() {
    ProfileData* profile = gameServices().currentProfile();
    ASSERT_NE(profile, nullptr);
    profile->setDefaults();
}

TEST_F(HudPictureTest, TheShipsSpeechBubbleHoldsItsGreenTextOnADarkBox) {
    loadGame();
    hudPicturesNewProfile();
    startSession();
    if (HasFatalFailure()) return;
    session->run(20);
    PlayerObject* ship = nullptr;
    {
        RoleRunningScope running(session->client());
        PlayerInfo* own = static_cast<MyRootObject*>(session->client()->root)->findLocalPlayerInfo();
        ASSERT_NE(own, nullptr);
        ship = dynamic_cast<PlayerObject*>(own->getShip());
        ASSERT_NE(ship, nullptr);
        ship->local_showSpeech(0, u"All systems ready. Let us show those birds the way home!", 5.0);
    }
    session->run(5);
    draw("bubble");
    const int shipX = int(std::lround(ship->position.x)), shipY = int(std::lround(ship->position.y));
    int text = 0, strayText = 0, fill = 0;
    // The ship's own green paint is no text: its picture is left out.
    const int shipReach = int(PlayerObject::kSpeechShipClearance);
    for (int y = shipY + shipReach; y < 230; ++y)
        for (int x = -390; x < 390; ++x) {
            const uint32_t c = at(x, y);
            const int r = int(c >> 16), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
            const bool green = g >= 0xB0 && g > r + 0x40 && g > b + 0x40;
            if (green) ++(x < shipX - 2 ? strayText : text);
            if (x > shipX && b > r + 8 && b >= 0x20 && b < 0x60 && g < 0x40) ++fill;
        }
    EXPECT_GT(text, 100) << "the text is drawn in green";
    EXPECT_EQ(strayText, 0) << "nothing of the text lies to the left of the ship";
    EXPECT_GT(fill, 2000) << "the text lies on the bubble's dark box";
    const std::vector<int> lines = hudPicturesTextLineHeights(picture, shipX, shipY + shipReach, 390, 230);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], lines[1]) << "every row of the letters drawn once";
    EXPECT_GE(brightest(shipX - 16, shipY - 16, shipX + 16, shipY + 16), 0x80) << "the ship is drawn under its bubble";
}

// A ship in each corner of the screen: its bubble stays inside the visible area (5 units from
// its edges) and off the ship, whose picture reaches 32 units from its centre. In the top
// corners the bubble, pushed down by the top edge, stands beside the ship, toward the middle.
// The top right one is drawn: its text whole on the screen, none of it right of the ship.
TEST_F(HudPictureTest, TheShipsSpeechBubbleStaysOnTheScreenAndOffTheShipInEachCorner) {
    loadGame();
    hudPicturesNewProfile();
    startSession();
    if (HasFatalFailure()) return;
    const auto key = [](int action) { return uint8_t(gameServices().configuration()->keyBindings[action][0]); };
    struct Corner {
        const char* name;
        int horizontal, vertical;
        float pointerX, pointerY;
        int frames; // enough for the way from the last corner
    };
    const float right = float(kHudWidth - 1), bottom = float(kHudHeight - 1);
    const Corner corners[] = {
        {"top left", GameConfigurationRecord::CONTROLSLEFT, GameConfigurationRecord::CONTROLSUP, 0.0f, 0.0f, 60},
        {"bottom left", GameConfigurationRecord::CONTROLSLEFT, GameConfigurationRecord::CONTROLSDOWN, 0.0f, bottom, 60},
        {"bottom right", GameConfigurationRecord::CONTROLSRIGHT, GameConfigurationRecord::CONTROLSDOWN, right, bottom, 120},
        {"top right", GameConfigurationRecord::CONTROLSRIGHT, GameConfigurationRecord::CONTROLSUP, right, 0.0f, 60},
    };
    const float* area = static_cast<MyRootObject*>(session->client()->root)->gameController->visibleArea;
    PlayerObject* ship = nullptr;
    for (const Corner& corner : corners) {
        SCOPED_TRACE(corner.name);
        // The pointer in the corner and the keys toward it, whichever the ship follows.
        const std::vector<uint8_t> keys = {key(corner.horizontal), key(corner.vertical)};
        session->setControls([&keys, &corner](int64_t) {
            SoloControls c;
            c.keysHeld = keys;
            c.pointerX = corner.pointerX;
            c.pointerY = corner.pointerY;
            return c;
        });
        session->run(corner.frames);
        session->setControls(nullptr);
        {
            RoleRunningScope running(session->client());
            PlayerInfo* own = static_cast<MyRootObject*>(session->client()->root)->findLocalPlayerInfo();
            ASSERT_NE(own, nullptr);
            ship = dynamic_cast<PlayerObject*>(own->getShip());
            ASSERT_NE(ship, nullptr);
            ship->local_showSpeech(0, u"All systems ready. Let us show those birds the way home!", 5.0);
        }
        session->run(5);
        const float centreX = (area[0] + area[2]) * 0.5f, centreY = (area[1] + area[3]) * 0.5f;
        ASSERT_GT(std::fabs(ship->position.x - centreX), (area[2] - area[0]) * 0.5f - 100.0f) << "the ship reached a side";
        ASSERT_GT(std::fabs(ship->position.y - centreY), (area[1] - area[3]) * 0.5f - 100.0f) << "the ship reached a side";
        SpeechBubble* bubble = ship->speechBubble();
        ASSERT_NE(bubble, nullptr);
        float box[4];
        bubble->box(box);
        EXPECT_GE(box[0], area[0] + PlayerObject::kSpeechEdgeMargin);
        EXPECT_LE(box[2], area[2] - PlayerObject::kSpeechEdgeMargin);
        EXPECT_LE(box[3], area[1] - PlayerObject::kSpeechEdgeMargin);
        EXPECT_GE(box[1], area[3] + PlayerObject::kSpeechEdgeMargin);
        const float clear = PlayerObject::kSpeechShipClearance;
        const bool apart = box[2] <= ship->position.x - clear || box[0] >= ship->position.x + clear ||
                           box[3] <= ship->position.y - clear || box[1] >= ship->position.y + clear;
        EXPECT_TRUE(apart) << "the bubble (" << box[0] << ", " << box[1] << ", " << box[2] << ", " << box[3]
                           << ") covers the ship at (" << ship->position.x << ", " << ship->position.y << ")";
    }
    SpeechBubble* bubble = ship->speechBubble();
    ASSERT_NE(bubble, nullptr);
    EXPECT_LT(bubble->scale.x, 0.0f) << "mirrored: it grows to the left";
    draw("bubble-corner");
    const int shipX = int(std::lround(ship->position.x));
    // The ship's model, made by its first drawing, is drawn where the ship is, not at the origin.
    EXPECT_LT(brightest(-24, -24, 24, 24), 0x20) << "nothing is drawn in the middle of the screen";
    int text = 0, strayText = 0;
    const int shipY = int(std::lround(ship->position.y)), shipReach = int(PlayerObject::kSpeechShipClearance);
    EXPECT_GE(brightest(shipX - 16, shipY - 16, shipX + 16, shipY + 16), 0x80) << "the ship is drawn in its corner";
    for (int y = -235; y < 235; ++y)
        for (int x = -395; x < 395; ++x) {
            if (std::abs(x - shipX) <= shipReach && std::abs(y - shipY) <= shipReach) continue; // the ship's paint
            const uint32_t c = at(x, y);
            const int r = int(c >> 16), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
            if (g >= 0xB0 && g > r + 0x40 && g > b + 0x40) ++(x > shipX + 2 ? strayText : text);
        }
    EXPECT_GT(text, 100) << "the text is drawn in green";
    EXPECT_EQ(strayText, 0) << "nothing of the text lies to the right of the ship";
    // The bubble stands on whole units here, pushed against the screen's top edge.
    const std::vector<int> lines = hudPicturesTextLineHeights(picture, -395, -235, shipX - shipReach, 235);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], lines[1]) << "every row of the letters drawn once";
}

// The bottom line of a player out of lives: the out-of-lives tip's two lines stand across the
// middle of the bottom edge and keep out of the corner beside them, where a network game's
// notices stand (MessageViewerTest: no notice's line is wider than that corner); the corner's
// bottom rows stay dark over the black field, so the tip covers no notice there.
TEST_F(HudPictureTest, TheOutOfLivesTipKeepsOutOfTheNoticesCorner) {
    loadGame();
    startSession();
    if (HasFatalFailure()) return;
    session->run(20);
    {
        RoleRunningScope running(session->client());
        GameController* game = static_cast<MyRootObject*>(session->client()->root)->gameController;
        ASSERT_NE(game, nullptr);
        game->local_setMessage(9, 0, 20.0f,
                               u"You have lost all your lives.\nPress fire to play along (your score won't increase).");
    }
    session->run(2);
    draw("bottom-line");
    const int corner = int(kHudWidth) / 2 - MessageViewer::kInGameCornerWidth;
    const int bottom = -int(kHudHeight) / 2 + 1; // the lowest row at() reads
    // The white letters' rows between x0 and x1 in the bottom band.
    auto textRows = [&](int x0, int x1) {
        int rows = 0;
        bool inText = false;
        for (int y = bottom + 40; y >= bottom; --y) {
            const bool lit = brightest(x0, y, x1, y + 1) >= 0xC0;
            if (lit && !inText) ++rows;
            inText = lit;
        }
        return rows;
    };
    EXPECT_EQ(textRows(-corner, corner), 2) << "the tip's two lines";
    EXPECT_EQ(textRows(corner, int(kHudWidth) / 2), 0) << "the tip reaches into the notices' corner";
}

} // namespace
