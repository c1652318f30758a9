// A player who joins while the others' HUDs show a banner (the running wave's title, the
// planet's chapter and name) is shown it too, for the rest of its time.
#include <gtest/gtest.h>

#include <string>

#include "ShipFixture.h"
#include "hud/ContextHud.h"

namespace {

class JoinerBannerTest : public ShipFixture {
protected:
    static ContextHud* hudOf(NetRole& side) {
        GameController* game = side.root ? rootOf(side)->gameController.get() : nullptr;
        return game ? dynamic_cast<ContextHud*>(game->contextHud) : nullptr;
    }
    static std::string lines(ContextHud& hud) {
        return testUtf8(hud.messenger1.text) + " | " + testUtf8(hud.messenger2.text) + " | " +
               testUtf8(hud.messenger3.text);
    }
};

// Joins a frame after each wave's and planet's start over eight waves: the joiner's banner lines
// read as the host's as soon as his HUD shows the game, and they go when the host's go.
TEST_F(JoinerBannerTest, AJoinerSeesTheBannerTheOthersSee) {
    autopilot = true;
    startGame(NetHost::GAME_LAN, 5);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    int checked = 0;
    for (int round = 0; round < 8; ++round) {
        late.reset();
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_START, 4000));
        frames(2);
        ContextHud* host = hudOf(*client);
        ASSERT_NE(host, nullptr);
        ASSERT_FALSE(host->messenger1.text.empty()) << "the host's banner shows";
        late = join();
        const auto joinerIn = [this] {
            if (!late->root || late->bFirstMessage || !hudOf(*late)) return false;
            for (PlayerInfo* p : rootOf(*late)->players())
                if (p->playerId == late->hostUID) return true;
            return false;
        };
        for (int i = 0; i < 100 && !joinerIn(); ++i) frame();
        // The calls that follow the join's state have arrived.
        frames(2);
        if (host->messenger1.text.empty()) continue;
        ContextHud* joiner = hudOf(*late);
        ASSERT_NE(joiner, nullptr);
        EXPECT_EQ(lines(*joiner), lines(*host)) << "round " << round;
        ++checked;
        // Both go at about the same time.
        for (int i = 0; i < 200 && !host->messenger1.text.empty(); ++i) frame();
        frames(3);
        EXPECT_TRUE(joiner->messenger1.text.empty()) << "the joiner's banner goes with the host's";
    }
    EXPECT_GE(checked, 6);
}

} // namespace
