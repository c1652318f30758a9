// A host that sends a state its joiner refuses (a player's missiles below 0, as a faulty or
// hostile host would), joined at moments of a planet's story and of a wave: the joiner leaves
// with "Incompatible game.", nothing of the refused state runs on his side (a fatal error of the
// game's own invariants throws in tests, and ends the test), and the host plays on. Then the
// state cut short at points all over it: each cut is refused whole, the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "language/Language.h"
#include "net/NetTexts.h"
#include "overlay/OverlayStack.h"
#include "wire/Packet.h"

namespace {

struct JoinMoment {
    const char* name;
    bool bStory;  // during planet 1's story (else in the first wave)
    int frames;   // frames after the story showed on the host, or after the wave began
};
void PrintTo(const JoinMoment& m, std::ostream* out) { *out << m.name; }

class RefusedStateBase : public PlayFixture {
protected:
    // The texts the roles tell: the compiled English ones, as on an English machine.
    void SetUp() override {
        PlayFixture::SetUp();
        previousTexts_ = setNetTextSource(
            [](int32_t id) { return Language::isValidTextId(id) ? Language::compiledSource().rows[0][id] : nullptr; });
    }
    void TearDown() override {
        PlayFixture::TearDown();
        setNetTextSource(previousTexts_);
    }

    static OverlayStack* storyOf(NetRole& side) {
        return side.root ? dynamic_cast<OverlayStack*>(rootOf(side)->contextOverlay.get()) : nullptr;
    }

    // The game on the host at the moment; false when it never came.
    bool reach(const JoinMoment& m) {
        session.reset();
        stories = m.bStory;
        invincibleShips = true;
        startGame(NetHost::GAME_LAN, 0);
        if (HasFatalFailure()) return false;
        if (m.bStory) {
            for (int i = 0; i < 300 && !(storyOf(*client) && storyOf(*client)->bBuilt); ++i) frame();
            if (!storyOf(*client)) return false;
        } else if (!runUntilState(GameController::STATE_WAVE_RUNNING, 600)) {
            return false;
        }
        frames(m.frames);
        return true;
    }

    // The host's own player's record on the server.
    PlayerInfo* hostRecord() {
        for (PlayerInfo* p : rootOf(*server)->players()) return p;
        return nullptr;
    }

    // The next joiner is sent the host's record with missiles below 0; the server's own record is
    // as it was again right after.
    void sendRefusedStateAtNextJoin() {
        auto* playServer = static_cast<PlayServer*>(server);
        playServer->beforeJoin = [this](Server&, Node*) {
            held_ = hostRecord()->missiles;
            hostRecord()->missiles = -1;
        };
        playServer->afterJoin = [this](Server&, Node*) { hostRecord()->missiles = held_; };
    }

    // Frames until the joiner has left (or the limit).
    void untilLeft(Client& joiner, int limit = 200) {
        for (int i = 0; i < limit && joiner.quitReason == NetRole::QUIT_NONE; ++i) {
            session->frame();
            joiner.tick(session->time(), frameTime);
        }
    }

    void expectLeftAsIncompatible(Client& joiner) {
        EXPECT_EQ(joiner.quitReason, NetRole::QUIT_GAME_REFUSED);
        EXPECT_EQ(testUtf8(joiner.getQuitReasonText()), "Incompatible game.");
        EXPECT_TRUE(joiner.bGameRefused);
        EXPECT_TRUE(joiner.nodes.empty());
        // Whatever the refused state left behind never runs: later frames on the joiner's side
        // tick and draw nothing of it.
        for (int i = 0; i < 120; ++i) {
            session->frame();
            joiner.tick(session->time(), frameTime);
            const RoleRunningScope running(&joiner);
            joiner.render();
        }
        EXPECT_EQ(server->nodes.size(), 1u) << "the host keeps only his own client";
        EXPECT_EQ(client->quitReason, NetRole::QUIT_NONE) << "the host plays on";
    }

    int32_t held_ = 0;
    NetTextSource previousTexts_ = nullptr;
};

class RefusedStateMomentTest : public RefusedStateBase, public ::testing::WithParamInterface<JoinMoment> {};

TEST_P(RefusedStateMomentTest, TheJoinerLeavesAsIncompatibleAndTheHostPlaysOn) {
    ASSERT_TRUE(reach(GetParam()));
    sendRefusedStateAtNextJoin();
    late = join();
    untilLeft(*late);
    expectLeftAsIncompatible(*late);
    // The game goes on for the host.
    if (GetParam().bStory) {
        ASSERT_NE(storyOf(*server), nullptr) << "the host's story goes on";
        {
            const RoleRunningScope running(server);
            rootOf(*server)->setContextOverlay(nullptr);
        }
        EXPECT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 600)) << "the host's story ends, his game goes on";
    } else {
        EXPECT_EQ(serverGame()->state, GameController::STATE_WAVE_RUNNING);
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, RefusedStateMomentTest,
                         ::testing::Values(JoinMoment{"Story0", true, 0}, JoinMoment{"Story3", true, 3},
                                           JoinMoment{"Story20", true, 20}, JoinMoment{"Story90", true, 90},
                                           JoinMoment{"Wave0", false, 0}, JoinMoment{"Wave30", false, 30},
                                           JoinMoment{"Wave200", false, 200}),
                         [](const ::testing::TestParamInfo<JoinMoment>& info) { return std::string(info.param.name); });

// A joiner that gets the game's state cut short after `cut` bytes (its first message only).
class CutStateClient : public PlayClient {
public:
    CutStateClient(int32_t gameType, int32_t cutAt) : PlayClient(gameType), cut(cutAt) {}
    void handleMessage(Packet* message) override {
        if (!bFirstMessage || message->peer != (nodes.empty() ? nullptr : nodes.front().get())) {
            PlayClient::handleMessage(message);
            return;
        }
        length = message->getLength();
        Packet shorter(message->flags, -1);
        std::vector<uint8_t> bytes(message->data(), message->data() + std::min(cut, length));
        if (!bytes.empty()) shorter.doBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
        shorter.rewindToRead();
        shorter.peer = message->peer;
        PlayClient::handleMessage(&shorter);
        if (shorter.hasError()) message->setError();
    }
    int32_t cut;
    int32_t length = 0;
};

// The state cut at points all over it, joined during the story and in a wave: whatever a cut
// leaves of it (objects named but never described, one described half), it is refused whole.
TEST_F(RefusedStateBase, AStateCutShortAnywhereIsRefusedWhole) {
    for (const JoinMoment& m : {JoinMoment{"Story20", true, 20}, JoinMoment{"Wave30", false, 30}}) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(reach(m));
        // The whole state's length, from a joiner that takes it all.
        int32_t length = 0;
        {
            CutStateClient whole(session->options().gameType, INT32_MAX);
            connectToServer(whole);
            for (int i = 0; i < 100 && whole.bFirstMessage; ++i) {
                session->frame();
                whole.tick(session->time(), frameTime);
            }
            ASSERT_FALSE(whole.bFirstMessage);
            length = whole.length;
        }
        ASSERT_GT(length, 100);
        session->run(5);
        constexpr int kCuts = 16;
        for (int k = 0; k < kCuts; ++k) {
            const int32_t cut = k == 0 ? 1 : length * k / kCuts + k;
            SCOPED_TRACE("cut after " + std::to_string(cut) + " of " + std::to_string(length) + " bytes");
            CutStateClient joiner(session->options().gameType, cut);
            connectToServer(joiner);
            untilLeft(joiner);
            expectLeftAsIncompatible(joiner);
        }
    }
}

} // namespace
