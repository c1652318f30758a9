// The server and client roles around the game: starting, connection requests, the emergency
// exit, the engine's frame step and drawing counters, and the statistics display's lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "FatalTrap.h"
#include "LoopbackAddress.h"
#include "NetTestWorld.h"
#include "ReplicaGame.h"
#include "net/RoleRunningScope.h"
#include "object/QovBaseRpc.h"

namespace {

int countQueuedTo(NetTestWorld& world, const NetAddress& to) {
    return static_cast<int>(std::count_if(world.network->emulatedQueue.begin(), world.network->emulatedQueue.end(),
                                          [&to](const auto& record) { return record->to == to; }));
}

TEST(ServerClient, StartingWithoutAConnectionIsFatal) {
    ReplicaServer server;
    EXPECT_FATAL(server.start(), u"Assertion failed.");
    ReplicaClient client;
    EXPECT_FATAL(client.start(kLocalhost), u"Assertion failed.");
    EXPECT_EQ(server.root, nullptr);
}

// The owner's time (the screen that ticks the client) times the requests, whatever the role's
// own frame step: the first at the first tick after 0, then one at the first tick more than a
// second after the last.
struct ConnectRequestRow {
    double ownerStep;
    int ticks;
    std::vector<int> requestTicks;
};

TEST(ServerClient, AClientAsksOnceASecondOfItsOwnersTimeUntilAccepted) {
    const ConnectRequestRow rows[] = {
        {0.25, 12, {1, 6, 11}},  // at 0.25, 1.5 and 2.75
        {0.05, 60, {1, 22, 43}}, // at 0.05, 1.1 and 2.15
    };
    NetTestWorld world;
    const NetAddress nobody(0x7F000001, 40000);
    for (int32_t gameType : {int32_t(NetHost::GAME_LAN), int32_t(NetHost::GAME_PLAYBACK)}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message() << gameType << " every " << row.ownerStep);
            world.network->emulatedQueue.clear();
            ReplicaClient client(gameType);
            client.fixedFrameStep = 0.05; // the engine's frame step
            client.connection = new NetConnection(kLocalhost);
            client.bOwnsConnection = true;
            client.start(nobody);
            client.tick(0.0, 0.05); // an owner's time of 0 is not later than the first request time
            std::vector<int> requestTicks;
            for (int i = 1; i <= row.ticks; ++i) {
                const int before = countQueuedTo(world, nobody);
                client.tick(row.ownerStep * i, 0.05);
                if (countQueuedTo(world, nobody) > before) requestTicks.push_back(i);
            }
            EXPECT_EQ(requestTicks, gameType == NetHost::GAME_PLAYBACK ? std::vector<int>{} : row.requestTicks);
        }
    }
}

bool emergencyPressed = false;

TEST(ServerClient, EmergencyExitAndEngineSources) {
    NetTestWorld world;
    ReplicaClient client;
    Client::setEmergencyKeySource([] { return emergencyPressed; });
    client.tick(0.0, 0.01);
    EXPECT_EQ(client.quitReason, 0);
    emergencyPressed = true;
    client.tick(0.0, 0.01);
    EXPECT_EQ(client.quitReason, NetRole::QUIT_EMERGENCY);
    EXPECT_EQ(testUtf8(client.getQuitReasonText()), "Emergency exit requested.");
    emergencyPressed = false;
    Client::setEmergencyKeySource(nullptr);

    // The engine's frame step replaces the tick's own; drawing counters are reported as the
    // rise during the tick.
    static int32_t counter = 0;
    NetRole::setFrameStepSource([](double) { return 0.5; });
    NetRole::setDrawCounterSource([](int32_t(&c)[NetRole::kDrawCounters]) {
        for (int i = 0; i < NetRole::kDrawCounters; ++i) c[i] = counter * (i + 1);
    });
    ReplicaServer server;
    counter = 10;
    server.tick(0.0, 0.01);
    EXPECT_EQ(server.time, 0.5);
    EXPECT_EQ(server.tickStatistics[2], 0);
    NetRole::setFrameStepSource(nullptr);
    NetRole::setDrawCounterSource(nullptr);
    EXPECT_EQ(testUtf8(NetRole(NetHost::GAME_LAN, true, u"g", 5.05, u"p", 0.1).getQuitReasonText()),
              "Quit for an unknown reason.");
}

std::vector<std::string> texts(NetRole& role) {
    std::vector<std::string> lines;
    for (const NetRole::StatisticsLine& line : role.getStatisticsLines()) lines.push_back(testUtf8(line.text));
    return lines;
}

TEST(ServerClient, StatisticsLines) {
    NetTestWorld world;
    ReplicaServer server;
    server.connection = new NetConnection(kLocalhost);
    server.bOwnsConnection = true;
    server.start();
    static_cast<ReplicaRoot*>(server.root)->activeFrames = 0;
    std::vector<std::string> lines = texts(server);
    const auto nodes = std::find(lines.begin(), lines.end(), "--- 0 NODES ---");
    ASSERT_NE(nodes, lines.end());
    EXPECT_EQ(*(nodes + 1), "  -- inQready 0");
    EXPECT_EQ(lines.back(), "OUTGOING RPCs") << "no class sent anything";
    EXPECT_EQ(lines.front(), "QOV (tick/render)");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "--- SERVER objectMap (3) ---"), lines.end());
    EXPECT_EQ(server.getStatisticsLines().front().gap, 20);

    {
        const RoleRunningScope running(&server);
        auto* thing = static_cast<ReplicaThing*>(server.root->firstChild);
        ReplicaProbeBoth::call(thing, 1);
        ReplicaProbeBoth::call(thing, 1);
    }
    server.tick(0.0, 0.01);
    lines = texts(server);
    // In class index order: the probe's class name sorts before the start's child calls.
    const auto outgoing = std::find(lines.begin(), lines.end(), "OUTGOING RPCs");
    ASSERT_EQ(lines.end() - outgoing, 3);
    EXPECT_EQ(*(outgoing + 1), "2 x " + testUtf8(ReplicaProbeBoth::classRecord.getName()));
    EXPECT_EQ(*(outgoing + 2), "2 x " + testUtf8(QovBaseRpcAddChild::classRecord.getName()));
    // The connection's command counters hold the calls the tick sent.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "RPC: 4 "), lines.end());
}

} // namespace
