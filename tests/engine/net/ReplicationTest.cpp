// A server and clients in one process over the emulated localhost: the game built by
// creation commands and by calls on every side ends up identical on each side, also for a
// client that joins late, and the two sides create and draw in lockstep.
#include <gtest/gtest.h>

#include <memory>

#include "FatalTrap.h"
#include "LoopbackAddress.h"
#include "NetTestWorld.h"
#include "ReplicaGame.h"
#include "net/RoleRunningScope.h"

namespace {

constexpr double kReplicationFrame = 0.01;

class ReplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = std::make_unique<ReplicaServer>();
        server->connection = new NetConnection(kLocalhost);
        server->bOwnsConnection = true;
        server->audit.bEnabled = true;
        server->start();
    }

    std::unique_ptr<ReplicaClient> makeClient() {
        auto client = std::make_unique<ReplicaClient>();
        client->connection = new NetConnection(kLocalhost);
        client->bOwnsConnection = true;
        client->audit.bEnabled = true;
        client->start(server->connection->address);
        return client;
    }

    void frames(int n, std::initializer_list<NetRole*> roles) {
        for (int i = 0; i < n; ++i) {
            now += kReplicationFrame;
            for (NetRole* role : roles) role->tick(now, kReplicationFrame);
            world.advance(kReplicationFrame);
        }
    }

    ReplicaRoot* rootOf(NetRole& role) { return static_cast<ReplicaRoot*>(role.root); }

    NetTestWorld world;
    double now = 0.0;
    std::unique_ptr<ReplicaServer> server;
};

TEST_F(ReplicationTest, ServerAndClientsEndWithTheSameGame) {
    auto client = makeClient();
    frames(5, {server.get(), client.get()});
    ASSERT_EQ(server->nodes.size(), 1u);
    ASSERT_FALSE(client->bFirstMessage) << "the initial state arrived";

    // A request from the client's own code: sent to the server, not run on the client.
    frames(20, {server.get(), client.get()});
    auto* target = static_cast<ReplicaThing*>(client->root->firstChild);
    const int32_t before = target->value;
    {
        const RoleRunningScope clientCode(client.get());
        rootOf(*client)->requestBoost(target);
    }
    EXPECT_EQ(target->value, before);

    frames(80, {server.get(), client.get()});
    EXPECT_EQ(target->value, before + 1000);
    ASSERT_EQ(rootOf(*server)->boostSenders.size(), 1u);
    EXPECT_EQ(rootOf(*server)->boostSenders[0], server->nodes.front().get()) << "the call names its sender";
    EXPECT_EQ(rootOf(*client)->notices, std::vector<WString>{u"welcome"});
    EXPECT_TRUE(rootOf(*server)->notices.empty()) << "a clients-only call does not run on the server";

    const std::vector<std::string> serverDump = dumpRole(*server);
    EXPECT_GT(serverDump.size(), 30u);
    EXPECT_EQ(serverDump, dumpRole(*client));
    expectLockstep(*server, *client);
    EXPECT_GT(client->audit.draws(), 0u);

    // A client that joins now receives the game as it stands.
    auto late = makeClient();
    frames(10, {server.get(), client.get(), late.get()});
    ASSERT_EQ(server->nodes.size(), 2u);
    EXPECT_EQ(dumpRole(*late), serverDump);
    EXPECT_EQ(dumpRole(*client), serverDump);
    for (auto& entry : late->objectMap) {
        if (auto* thing = dynamic_cast<ReplicaThing*>(entry.second)) {
            EXPECT_EQ(thing->postReplicates, 1) << entry.first;
            EXPECT_EQ(thing->postReplicates2, 1) << entry.first;
        }
    }
}

// One call on every side may build tens of thousands of objects (a level's trigger with
// thousands of enemies): the client follows it. A network tick that built more than a client
// takes in one message is not sent: the server disconnects its clients, which leave at once
// instead of waiting for a message that never comes, and can tell their players why.
TEST_F(ReplicationTest, AHugeCallReachesTheClientAndOneBeyondItsBoundEndsTheGameAtOnce) {
    auto client = makeClient();
    frames(100, {server.get(), client.get()}); // the root's own waves are over
    ASSERT_EQ(server->nodes.size(), 1u);
    {
        const RoleRunningScope serverCode(server.get());
        rootOf(*server)->spawnWave(25000);
    }
    frames(10, {server.get(), client.get()});
    EXPECT_EQ(client->quitReason, NetRole::QUIT_NONE);
    EXPECT_EQ(client->objectMap.size(), server->objectMap.size());
    expectLockstep(*server, *client);

    {
        const RoleRunningScope serverCode(server.get());
        rootOf(*server)->spawnWave(int32_t(NetRole::kMaxCreationsPerMessage) + 1);
    }
    frames(3, {server.get(), client.get()});
    EXPECT_TRUE(server->nodes.empty());
    EXPECT_EQ(client->quitReason, NetRole::QUIT_TICK_TOO_LARGE);
    EXPECT_EQ(testUtf8(client->getQuitReasonText()),
              "The game has ended: it made more objects at once than a network game can carry.");
    EXPECT_EQ(client->objectMap.size() + NetRole::kMaxCreationsPerMessage + 1, server->objectMap.size())
        << "nothing of the refused tick was sent";
}

TEST_F(ReplicationTest, ClientLosingItsServerQuits) {
    auto client = makeClient();
    frames(5, {server.get(), client.get()});
    ASSERT_EQ(client->nodes.size(), 1u);
    server.reset();
    frames(1, {client.get()});
    EXPECT_EQ(client->quitReason, NetRole::QUIT_DISCONNECTED);
    EXPECT_EQ(testUtf8(client->getQuitReasonText()), "Disconnected from server.");
}

// A message of its server's that the client refuses (here a call of a class that does not
// exist) ends the connection from the client's side: the player is told that the host's game
// could not be taken, not that the server went.
TEST_F(ReplicationTest, AClientThatRefusesItsServersMessageSaysTheGameCouldNotBeTaken) {
    auto client = makeClient();
    frames(5, {server.get(), client.get()});
    ASSERT_EQ(server->nodes.size(), 1u);
    ASSERT_FALSE(client->bFirstMessage);
    Packet message(Packet::FLAG_COMMANDS, -1);
    uint8_t call = NetRole::CALL;
    message.doBits(call, 2);
    uint32_t noClass = 0xFFFFu;
    message.doUInt(noClass);
    server->sendToPeer(message, server->nodes.front().get());
    frames(3, {server.get(), client.get()});
    EXPECT_TRUE(client->nodes.empty());
    EXPECT_EQ(client->quitReason, NetRole::QUIT_GAME_REFUSED);
    EXPECT_EQ(testUtf8(client->getQuitReasonText()), "Incompatible game.");
}

} // namespace
