// The bottom line of a network game's screen as its player sees it, drawn through the OpenGL
// backend on the loaded stand-in data: the match-making screen's client draws the game with its
// HUD, then its list of notices in the bottom corner. A player out of lives reads the HUD's tip
// across the middle of the bottom edge while the notices of the connection and of the joins
// stand beside it: neither covers the other, whatever a notice says. With
// QOV_HUD_PICTURES naming a folder, the pictures are also written there as TGA files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "GamePictureFixture.h"
#include "StorySkip.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "gui/MessageViewer.h"
#include "input/QovInput.h"
#include "language/TextIds.h"
#include "net/RoleRunningScope.h"
#include "netgame/ClientListener.h"
#include "session/SoloSession.h"

namespace {

constexpr uint32_t kBottomLineWidth = 800;
constexpr uint32_t kBottomLineHeight = 480;
// The band of the bottom edge that the tip and the notices share (rows from the bottom).
constexpr int kBottomBand = 80;

// The pixels where one picture differs from another in the bottom band: their bounding box
// (columns and rows of the picture) and the runs of rows that hold any.
struct DrawnPart {
    int left = int(kBottomLineWidth), right = -1, top = int(kBottomLineHeight), bottom = -1;
    int rowRuns = 0;
    bool empty() const { return right < 0; }
    bool overlaps(const DrawnPart& other) const {
        return !empty() && !other.empty() && left <= other.right && other.left <= right && top <= other.bottom &&
               other.top <= bottom;
    }
};

DrawnPart partDrawnOver(const std::vector<uint32_t>& with, const std::vector<uint32_t>& without) {
    DrawnPart part;
    bool inRun = false;
    for (int y = int(kBottomLineHeight) - kBottomBand; y < int(kBottomLineHeight); ++y) {
        bool any = false;
        for (int x = 0; x < int(kBottomLineWidth); ++x) {
            const size_t i = size_t(y) * kBottomLineWidth + size_t(x);
            if (((with[i] ^ without[i]) & 0xFFFFFFu) == 0) continue;
            any = true;
            part.left = std::min(part.left, x);
            part.right = std::max(part.right, x);
            part.top = std::min(part.top, y);
            part.bottom = std::max(part.bottom, y);
        }
        if (any && !inRun) ++part.rowRuns;
        inRun = any;
    }
    return part;
}

std::ostream& operator<<(std::ostream& out, const DrawnPart& p) {
    return out << "columns " << p.left << ".." << p.right << ", rows " << p.top << ".." << p.bottom;
}

class NetGameBottomLinePictureTest : public GamePictureFixture {
protected:
    NetGameBottomLinePictureTest() : GamePictureFixture(kBottomLineWidth, kBottomLineHeight, 0.02) {}

    // An in-house game whose client is the match-making screen's (without its screen), joined
    // by a player of that name; its planet's story skipped.
    void startInHouseGame(const WString& playerName) {
        qov->pQovInput->setInputMode(QovInput::INPUT_MOUSE);
        qov->pQovInput->mousePos = V3(float(kBottomLineWidth / 2), float(kBottomLineHeight / 2), 0.0f);
        installGame();
        gameHooks().createBackground = nullptr; // the bottom line over a black field
        SoloSession::Options options;
        options.gameType = NetHost::GAME_LAN;
        options.frameTime = 0.02;
        SoloSession::RoleMakers roles;
        roles.client = [playerName](bool) -> Client* {
            return new ClientListener(NetHost::GAME_LAN, nullptr, u"RaxVesperil", 5.05, playerName);
        };
        startSession(options, std::move(roles));
        if (HasFatalFailure()) return;
        skipPlanetStory(*session);
    }

    ClientListener& listener() { return *static_cast<ClientListener*>(session->client()); }
    // The HUD's bottom line on the client: the out-of-lives tip, or nothing.
    void showTip(bool shown) {
        RoleRunningScope running(session->client());
        GameController* game = static_cast<MyRootObject*>(session->client()->root)->gameController;
        ASSERT_NE(game, nullptr);
        game->local_setMessage(9, shown ? TXT_TIPZOMBIE : 0, shown ? 20.0f : 0.0f, WString());
    }
    std::vector<uint32_t> drawn(const std::string& name) {
        drawClient("QOV_HUD_PICTURES", name);
        return picture;
    }
};

TEST_F(NetGameBottomLinePictureTest, TheNoticesAndTheOutOfLivesTipStandSideBySide) {
    loadGame();
    // A name of one long word, as wide as the names the name entry takes: its notice cannot
    // be wrapped between words.
    startInHouseGame(u"Featherstonehaugh-Cholmondeley");
    if (HasFatalFailure()) return;
    session->run(10);
    const std::vector<WString> lines(listener().messageViewer->lines.begin(), listener().messageViewer->lines.end());
    ASSERT_GE(lines.size(), 2u) << "the connection's and the join's notices";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const WString& l) { return l.find(u"Featherstonehaugh") != WString::npos; }));

    listener().messageViewer->bHidden = true;
    const std::vector<uint32_t> neither = drawn("bottom-line-neither");
    showTip(true);
    const std::vector<uint32_t> tipOnly = drawn("bottom-line-tip");
    listener().messageViewer->bHidden = false;
    const std::vector<uint32_t> both = drawn("bottom-line-both");
    showTip(false);
    const std::vector<uint32_t> noticesOnly = drawn("bottom-line-notices");
    if (HasFatalFailure()) return;

    const DrawnPart tip = partDrawnOver(tipOnly, neither);
    const DrawnPart notices = partDrawnOver(noticesOnly, neither);
    EXPECT_EQ(tip.rowRuns, 2) << "the tip's two lines: " << tip;
    EXPECT_EQ(notices.rowRuns, int(lines.size())) << "every notice's line: " << notices;
    EXPECT_FALSE(tip.overlaps(notices)) << "the tip at " << tip << ", the notices at " << notices;
    // Together, each is drawn whole: the picture of both is the tip's where the tip is and the
    // notices' where they are.
    int covered = 0;
    for (const auto& [part, alone] : {std::pair{tip, &tipOnly}, std::pair{notices, &noticesOnly}})
        for (int y = part.top; y <= part.bottom; ++y)
            for (int x = part.left; x <= part.right; ++x) {
                const size_t i = size_t(y) * kBottomLineWidth + size_t(x);
                covered += ((both[i] ^ (*alone)[i]) & 0xFFFFFFu) != 0;
            }
    EXPECT_EQ(covered, 0) << "pixels of one drawn over the other";
}

} // namespace
