// The in-game overlays in a solo game (server and client in one process): the pause overlay
// opened by the server, closed by Escape through the server on every side, an early Escape
// dropped, the close request repeated at each network tick, the chat box holding Escape and
// the story's skip keys, quitting from the pause overlay, and the story stack's numbers.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "hud/ContextHud.h"
#include "object/RuntimeClass.h"
#include "overlay/ContextChatEntry.h"
#include "overlay/OverlayComment.h"
#include "overlay/OverlayPause.h"
#include "overlay/OverlayStack.h"

namespace {

class ContextOverlayTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        startGame();
        frames(5);
    }
    MyRootObject* serverRoot() { return rootOf(*server); }
    MyRootObject* clientRoot() { return rootOf(*client); }
    void pause() {
        RoleRunningScope running(server);
        serverRoot()->server_onMenuKey();
    }
    OverlayPause* clientPause() { return dynamic_cast<OverlayPause*>(clientRoot()->contextOverlay.get()); }
    // Close requests the client sent in its last network tick.
    uint32_t closeRequestsSent() {
        return client->rpcCountLast[size_t(MyRootObjectRpcRequestCloseOverlay::classRecord.classIndex)];
    }
};

TEST_F(ContextOverlayTest, PauseStopsTheGameAndEscapeClosesItOnEverySideButNotWithinATenthOfASecond) {
    pause();
    frames(1);
    ASSERT_NE(serverRoot()->contextOverlay, nullptr);
    ASSERT_NE(clientPause(), nullptr);
    EXPECT_TRUE(clientGame()->bDisabled) << "the game stands still";
    const double gameTime = clientGame()->time;

    keysHit.insert(1); // Escape in the overlay's first tenth of a second
    frames(1);
    ASSERT_LE(clientPause()->timeInState, 0.1);
    frames(10);
    EXPECT_NE(clientPause(), nullptr) << "an early close is dropped";
    EXPECT_FALSE(clientPause()->bCloseRequested);
    EXPECT_EQ(clientGame()->time, gameTime);

    keysHit.insert(1);
    frames(5);
    EXPECT_EQ(serverRoot()->contextOverlay, nullptr);
    EXPECT_EQ(clientRoot()->contextOverlay, nullptr);
    frames(2);
    EXPECT_FALSE(clientGame()->bDisabled);
    EXPECT_GT(clientGame()->time, gameTime);
}

TEST_F(ContextOverlayTest, CloseRequestRepeatsAtEveryNetworkTickUntilTheServerCloses) {
    pause();
    frames(4);
    OverlayPause* overlay = clientPause();
    ASSERT_NE(overlay, nullptr);
    // The server holds the overlay open while it has other things to do: the client's
    // request goes out at every network tick, and waits in frames without one.
    QovBase* held = serverRoot()->contextOverlay;
    serverRoot()->contextOverlay = nullptr;
    overlay->resume();
    for (int tick = 0; tick < 3; ++tick) {
        frames(1);
        EXPECT_EQ(closeRequestsSent(), 1u) << "tick " << tick;
        EXPECT_TRUE(overlay->closing);
    }
    client->nextNetTick = client->time + 10.0;
    frames(1);
    EXPECT_TRUE(overlay->closing) << "no network tick: the request waits";
    client->nextNetTick = client->time;
    serverRoot()->contextOverlay = held;
    frames(3);
    EXPECT_EQ(clientRoot()->contextOverlay, nullptr);
}

TEST_F(ContextOverlayTest, ChatBoxHoldsEscapeAndTheStorysSkip) {
    pause();
    frames(4);
    ASSERT_NE(clientPause(), nullptr);
    clientRoot()->chatEntry = new ContextChatEntry();
    keysHit.insert(1);
    frames(3);
    EXPECT_NE(clientPause(), nullptr) << "Escape is the chat box's";
    EXPECT_FALSE(clientPause()->bCloseRequested);
    EXPECT_EQ(clientRoot()->chatEntry, nullptr) << "and it closed the box";

    // The story's skip keys are the chat box's too.
    config->keyBindings[GameConfigurationRecord::CONTROLSFIRE][0] = 57;
    // Only the scene added here: the story's own sequence stays out.
    const auto buildStory = OverlayStack::buildSequence;
    OverlayStack::buildSequence = [](OverlayStack&, int32_t) {};
    OverlayStack stack;
    stack.local_setStackId(1);
    auto* shown = new Context();
    stack.append(shown);
    clientRoot()->chatEntry = new ContextChatEntry();
    {
        RoleRunningScope running(client);
        keysHit.insert(57);
        stack.tickContents(0.0, kFrame);
        EXPECT_FALSE(shown->closing);
        EXPECT_EQ(stack.current(), shown);
        delete clientRoot()->chatEntry;
        clientRoot()->chatEntry = nullptr;
        stack.tickContents(0.0, kFrame);
        EXPECT_EQ(stack.current(), nullptr) << "skipped";
        stack.tickContents(0.0, kFrame);
        EXPECT_TRUE(stack.closing) << "an empty stack closes";
    }
    OverlayStack::buildSequence = buildStory;
    keysHit.clear();
}

TEST_F(ContextOverlayTest, QuittingFromThePauseOverlayEndsTheGameForThisPlayer) {
    pause();
    frames(2);
    ASSERT_NE(clientPause(), nullptr);
    EXPECT_EQ(client->quitReason, NetRole::QUIT_NONE);
    {
        RoleRunningScope running(client);
        clientPause()->quitGame();
    }
    EXPECT_EQ(client->quitReason, NetRole::QUIT_USER);
    EXPECT_EQ(server->quitReason, NetRole::QUIT_NONE);
    skipAudit = true;
}

TEST_F(ContextOverlayTest, StoryStackNumbersOutsideOneToThirteenAreRefused) {
    OverlayStack stack;
    {
        RoleRunningScope running(client);
        stack.local_setStackId(13);
        stack.netPostReplicate();
        EXPECT_TRUE(stack.bBuilt);
    }
    for (int32_t id : {14, -1}) {
        OverlayStack bad;
        RoleRunningScope running(client);
        bad.local_setStackId(id);
        bad.bBuilt = false;
        SCOPED_TRACE(id);
        EXPECT_FATAL(bad.netPostReplicate(), u"Unknown overlay stack");
    }
    {
        // Without its number (still on its way, or never sent by a faulty host) the stack waits,
        // shows nothing and does not close; the number's call builds it.
        OverlayStack waiting;
        RoleRunningScope running(client);
        waiting.tickContents(0.0, kFrame);
        waiting.tickContents(0.0, kFrame);
        EXPECT_FALSE(waiting.bBuilt);
        EXPECT_FALSE(waiting.closing);
        waiting.local_setStackId(13);
        EXPECT_TRUE(waiting.bBuilt);
    }
    OverlayStackRpcSetStackId fromPeer;
    std::get<0>(fromPeer.args) = 14;
    EXPECT_FALSE(fromPeer.isAcceptable()) << "a peer's number out of range drops the call";
    std::get<0>(fromPeer.args) = 1;
    EXPECT_TRUE(fromPeer.isAcceptable());
    OverlayStack server_;
    {
        RoleRunningScope running(server);
        server_.local_setStackId(14);
        server_.netPostReplicate();
        EXPECT_FALSE(server_.bBuilt) << "the server's copy is inert";
    }
}

TEST_F(ContextOverlayTest, CommentOverlayThanksThePlayerWhenItLeaves) {
    OverlayComment comment;
    RoleRunningScope running(client);
    comment.onDeactivate(true);
    auto* hud = dynamic_cast<ContextHud*>(clientGame()->contextHud);
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->messenger3.text, u"Thank you!");
    EXPECT_DOUBLE_EQ(hud->messenger3.timeLeft, 2.0);
}

} // namespace
