// The role's decision tables: when a call is sent and where it runs, delayed and immediate
// state changes on each side, the order of the initial state, the network tick's timing, and
// the role's own guards (the running role, its tick interval, its registry).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "FatalTrap.h"
#include "ReplicaGame.h"
#include "net/RoleRunningScope.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyRPC.h"
#include "wire/HalfFloat.h"

namespace {

enum class Side { Server, Client, None };
enum class CallKind { Both, Clients, ServerOnly, Request };

void makeCall(CallKind kind, ReplicaThing* thing) {
    switch (kind) {
    case CallKind::Both:
        ReplicaProbeBoth::call(thing, 1);
        break;
    case CallKind::Clients:
        ReplicaProbeClients::call(thing, 1);
        break;
    case CallKind::ServerOnly:
        ReplicaProbeServer::call(thing, 1);
        break;
    case CallKind::Request:
        ReplicaProbeRequest::call(thing, 1);
        break;
    }
}

const RuntimeClass* classOf(CallKind kind) {
    switch (kind) {
    case CallKind::Both:
        return &ReplicaProbeBoth::classRecord;
    case CallKind::Clients:
        return &ReplicaProbeClients::classRecord;
    case CallKind::ServerOnly:
        return &ReplicaProbeServer::classRecord;
    default:
        return &ReplicaProbeRequest::classRecord;
    }
}

std::unique_ptr<NetRole> makeRole(Side side) {
    if (side == Side::Server) return std::make_unique<ReplicaServer>();
    return std::make_unique<ReplicaClient>();
}

struct SendRow {
    const char* what;
    Side side;
    bool executesOnServer, executesOnClient; // the flags of the code making the call
    CallKind kind;
    bool sent, ran, fatal;
};

const SendRow kSendRows[] = {
    {"server, own code, both sides", Side::Server, false, false, CallKind::Both, true, true, false},
    {"server, inside a both-sides call", Side::Server, true, true, CallKind::Both, false, true, false},
    {"server, server-only code inside a call", Side::Server, true, false, CallKind::Both, true, true, false},
    {"client, inside a both-sides call", Side::Client, true, true, CallKind::Both, false, true, false},
    {"client, own code, both sides", Side::Client, false, false, CallKind::Both, false, false, true},
    {"client, own code, request", Side::Client, false, false, CallKind::Request, true, false, false},
    {"server, own code, request", Side::Server, false, false, CallKind::Request, false, true, false},
    {"server, own code, clients only", Side::Server, false, false, CallKind::Clients, true, false, false},
    {"client, own code, clients only", Side::Client, false, false, CallKind::Clients, false, true, false},
    {"client, inside a call, server only", Side::Client, true, true, CallKind::ServerOnly, false, false, false},
    {"client, own code, server only", Side::Client, false, false, CallKind::ServerOnly, false, false, true},
    {"client, client-only code inside a call, both", Side::Client, false, true, CallKind::Both, false, false, true},
};

TEST(NetRoleDecisions, WhenACallIsSentAndWhereItRuns) {
    for (const SendRow& row : kSendRows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<NetRole> role = makeRole(row.side);
        const RoleRunningScope running(role.get());
        auto* thing = new ReplicaThing();
        role->registerObject(thing, 0);
        role->bExecutesOnServer = row.executesOnServer;
        role->bExecutesOnClient = row.executesOnClient;
        if (row.fatal) {
            EXPECT_FATAL(makeCall(row.kind, thing),
                         u"Can't call 'ReplicaThing::" + classOf(row.kind)->getName() + u"' client-side.");
        } else {
            makeCall(row.kind, thing);
        }
        const auto index = static_cast<size_t>(classOf(row.kind)->classIndex);
        EXPECT_EQ(role->rpcCountCurrent[index], row.sent ? 1u : 0u);
        EXPECT_EQ(thing->probes, row.ran ? 1 : 0);
        // The flags are the caller's again, whatever happened inside.
        EXPECT_EQ(role->bExecutesOnServer, row.executesOnServer);
        EXPECT_EQ(role->bExecutesOnClient, row.executesOnClient);
    }
}

TEST(NetRoleDecisions, WithoutARoleACallRunsHere) {
    ReplicaThing thing;
    ReplicaProbeServer::call(&thing, 2);
    ReplicaProbeClients::call(&thing, 3);
    EXPECT_EQ(thing.probes, 5);
}

struct StateRow {
    const char* what;
    Side side;
    int32_t stateGoto; // before; state is 0
    double delay;
    int32_t state, gotoAfter;
    double left;
    int notified;
};

const StateRow kStateRows[] = {
    {"no delay, anywhere", Side::Client, 0, 0.0, 3, 3, 0.0, 1},
    {"no delay, already pending", Side::Server, 3, 0.0, 0, 3, 0.0, 0},
    {"delay on the server starts the timer", Side::Server, 0, 2.0, 0, 3, 2.0, 0},
    {"delay on a client only records the state", Side::Client, 0, 2.0, 0, 3, 0.0, 0},
    {"delay without a role times it here", Side::None, 0, 2.0, 0, 3, 2.0, 0},
    {"negative delay on the server switches", Side::Server, 0, -1.0, 3, 3, -1.0, 1},
    {"negative delay on a client only records", Side::Client, 0, -1.0, 0, 3, 0.0, 0},
    {"delay when already pending", Side::Server, 3, 2.0, 0, 3, 0.0, 0},
};

TEST(NetRoleDecisions, StateChangesOnEachSide) {
    for (const StateRow& row : kStateRows) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<NetRole> role = row.side == Side::None ? nullptr : makeRole(row.side);
        std::unique_ptr<RoleRunningScope> running;
        if (role) running = std::make_unique<RoleRunningScope>(role.get());
        ReplicaThing thing;
        thing.stateGoto = row.stateGoto;
        thing.timeInState = 5.0;
        thing.local_setState(3, row.delay);
        EXPECT_EQ(thing.state, row.state);
        EXPECT_EQ(thing.stateGoto, row.gotoAfter);
        EXPECT_EQ(thing.stateLeft, row.left);
        EXPECT_EQ(thing.stateChanges, row.notified);
        EXPECT_EQ(thing.timeInState, row.notified ? 0.0 : 5.0);
    }
    ReplicaThing twice;
    twice.local_setState(4, 0.0);
    twice.local_setState(4, 0.0);
    EXPECT_EQ(twice.stateChanges, 1);
}

TEST(NetRoleDecisions, ACallDescribesItsArgumentsForTheEditor) {
    ReplicaThing thing;
    PropertyRPC<ReplicaThingRpcGrow> action(u"grow", 0, &thing);
    ASSERT_EQ(action.countChildren(), 2);
    EXPECT_TRUE(static_cast<QovBase*>(action.firstChild)->isKindOf(&PropertyInt::classRecord));
    EXPECT_TRUE(static_cast<QovBase*>(action.lastChild)->isKindOf(&PropertyFloat::classRecord));
    std::get<0>(action.call.args) = 4;
    std::get<1>(action.call.args) = 2.0f;
    action.getRPC()->executeLocally();
    EXPECT_EQ(thing.value, 4);
    EXPECT_EQ(thing.weight, 2.0f);
}

TEST(NetRoleDecisions, TheSenderRunsACallWithTheValuesReceiversDecode) {
    ReplicaServer server;
    const RoleRunningScope running(&server);
    auto* thing = new ReplicaThing();
    server.registerObject(thing, 0);
    thing->setState(2, 0.1);
    EXPECT_EQ(thing->stateLeft, static_cast<double>(halfToFloat(floatToHalf(0.1f))));
    EXPECT_NE(thing->stateLeft, 0.1);
    thing->grow(0, 0.3f);
    EXPECT_EQ(thing->weight, halfToFloat(floatToHalf(0.3f)));
}

TEST(NetRoleDecisions, InitialStateListsEveryObjectByUidThenEveryState) {
    ReplicaServer server;
    Packet initial(Packet::FLAG_COMMANDS, -1);
    {
        const RoleRunningScope running(&server);
        auto* root = new ReplicaRoot();
        server.registerObject(root, 1);
        auto* five = new ReplicaThing();
        auto* three = new ReplicaThing();
        server.registerObject(five, 5);
        server.registerObject(three, 3);
        root->addChild(five);
        five->addChild(three);
        server.sendAllObjects(&initial);
    }
    initial.rewindToRead();

    ReplicaClient client;
    client.audit.bEnabled = true;
    client.nodes.push_back(std::make_unique<Node>(&client));
    initial.peer = client.nodes.front().get();
    postReplicateLog().clear();
    {
        const RoleRunningScope running(&client);
        client.handleMessage(&initial);
    }
    ASSERT_FALSE(initial.hasError());
    ASSERT_EQ(client.audit.recorded(), 3u);
    EXPECT_EQ(client.audit.at(0)->uid, 1);
    EXPECT_EQ(client.audit.at(1)->uid, 3);
    EXPECT_EQ(client.audit.at(2)->uid, 5);
    EXPECT_EQ(postReplicateLog(), (std::vector<int32_t>{1, 3, 5}));
    EXPECT_EQ(client.findObject(3)->getParent(), client.findObject(5));
    EXPECT_EQ(client.nextObjectUID, server.nextObjectUID);
    EXPECT_EQ(static_cast<ReplicaThing*>(client.findObject(5))->postReplicates2, 1);
}

TEST(NetRoleDecisions, NetworkTicksFollowTheRolesClock) {
    ReplicaServer server(NetHost::GAME_LAN, 0.25);
    auto* child = new ReplicaThing();
    server.BasicLink::addChild(child);
    std::vector<bool> due;
    for (int i = 0; i < 8; ++i) {
        server.tick(0.0, 0.125);
        due.push_back(server.bNetTickDue);
    }
    // Clock 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875, 1.0.
    EXPECT_EQ(due, (std::vector<bool>{true, true, false, true, false, true, false, true}));
    EXPECT_EQ(server.netTickCount, 5);
    EXPECT_DOUBLE_EQ(child->timeInState, 1.0) << "the tree ticks every frame";

    ReplicaServer stalled(NetHost::GAME_LAN, 0.05);
    stalled.tick(0.0, 0.01);
    stalled.tick(0.0, 10.0);
    EXPECT_EQ(stalled.netTickCount, 2);
    EXPECT_DOUBLE_EQ(stalled.nextNetTick, 10.01 + 0.05) << "no catching up after a stall";
}

TEST(NetRoleDecisions, RoleGuards) {
    EXPECT_FATAL(ReplicaServer(NetHost::GAME_LAN, 0.0), u"Assertion failed.");
    EXPECT_FATAL(ReplicaServer(NetHost::GAME_LAN, std::nan("")), u"Assertion failed.");

    ReplicaServer server;
    EXPECT_GE(server.nextObjectUID, 2);
    EXPECT_LE(server.nextObjectUID, 257);
    EXPECT_EQ(NetRole::running(), nullptr) << "a new role is not the running role";
    {
        const RoleRunningScope running(&server);
        EXPECT_EQ(NetRole::running(), &server);
        try {
            const RoleRunningScope inner(nullptr);
            QOV_ERROR(u"leaving by a fatal error");
        } catch (const FatalThrown&) {}
        EXPECT_EQ(NetRole::running(), &server) << "restored on the way out";

        auto* thing = new ReplicaThing();
        server.registerObject(thing, 0);
        EXPECT_FATAL(server.registerObject(thing, 0), u"Assertion failed.");
        auto* root = new ReplicaRoot();
        server.registerObject(root, 1);
        auto* second = new ReplicaRoot();
        try {
            server.registerObject(second, 1);
            ADD_FAILURE() << "a second root was taken";
        } catch (const FatalThrown& fatal) {
            EXPECT_EQ(testUtf8(fatal.report.statement), "root==NULL");
        }
        EXPECT_EQ(second->objectUID, -1) << "refused before anything changed";
        delete second;
        server.unregisterObject(nullptr);
        auto* loose = new ReplicaThing();
        EXPECT_FATAL(server.unregisterObject(loose), u"Assertion failed.");
        delete loose;
        // A registered object leaves through the root's network delete, on every side.
        const int32_t uid = thing->objectUID;
        thing->destroy();
        EXPECT_EQ(server.findObject(uid), nullptr);
        EXPECT_EQ(server.rpcCountCurrent[size_t(NetRootRpcDelete::classRecord.classIndex)], 1u);
    }
    EXPECT_EQ(NetRole::running(), nullptr);
}

// Packets resolve the UIDs they read through the role's table, which moves while it grows;
// UIDs far above the others are looked up apart from it.
TEST(NetRoleDecisions, PacketsFindObjectsByUidWhileTheTableGrows) {
    ReplicaServer server;
    const RoleRunningScope running(&server);
    std::vector<QovBase*> things;
    for (int i = 0; i < 3000; ++i) {
        things.push_back(new ReplicaThing());
        server.registerObject(things.back(), 0);
    }
    things.push_back(new ReplicaThing());
    server.registerObject(things.back(), 1 << 24);
    const int32_t gone = things[1]->objectUID;
    Packet p(Packet::FLAG_COMMANDS, -1);
    for (QovBase* thing : {things[0], things[2999], things[3000]}) p.doPointer2(thing);
    uint32_t goneUid = static_cast<uint32_t>(gone);
    p.doUInt(goneUid);
    server.unregisterObject(things[1]);
    delete things[1];
    p.rewindToRead();
    for (QovBase* expected : {things[0], things[2999], things[3000]}) {
        QovBase* read = nullptr;
        EXPECT_TRUE(p.doPointer2(read));
        EXPECT_EQ(read, expected);
    }
    QovBase* read = nullptr;
    EXPECT_FALSE(p.doPointer2(read));
    EXPECT_EQ(read, nullptr);
    EXPECT_TRUE(p.hasError()) << "an unregistered UID is no object";
}

TEST(NetRoleDecisions, DeletingARunningRoleLeavesNoRunningRole) {
    auto server = std::make_unique<ReplicaServer>();
    RunningRole::setRunning(server.get());
    server.reset();
    EXPECT_EQ(RunningRole::running(), nullptr);
    EXPECT_EQ(NetRole::running(), nullptr);
}

} // namespace
