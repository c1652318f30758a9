// Commands a peer may not send, or may not send like this: each is refused (the message is
// marked malformed, so the host disconnects the sender) and changes nothing; a control row
// shows the same kind of command accepted when it is sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "FatalTrap.h"
#include "NetTestWorld.h"
#include "ReplicaGame.h"
#include "net/RoleRunningScope.h"
#include "object/QovBaseRpc.h"

namespace {

// Writes commands the way a peer would, including ones our roles never write.
struct Commands {
    Packet packet{Packet::FLAG_COMMANDS, -1};

    Commands& code(uint8_t c) {
        packet.doBits(c, 2);
        return *this;
    }
    Commands& cls(const RuntimeClass& record) {
        uint32_t index = static_cast<uint32_t>(record.classIndex);
        packet.doUInt(index);
        return *this;
    }
    Commands& uint(uint32_t v) {
        packet.doUInt(v);
        return *this;
    }
    Commands& sint(int32_t v) {
        packet.doInt(v);
        return *this;
    }
    Commands& half(float v) {
        packet.doHalf(v);
        return *this;
    }
    Commands& bit(bool v) {
        packet.doBool(v);
        return *this;
    }
};

// A server with the replica root and two objects, and a peer node whose messages it reads.
struct ServerSide {
    NetTestWorld world;
    ReplicaServer server;
    Node* peer = nullptr;
    ReplicaThing* thing = nullptr;

    ServerSide() {
        server.connection = new NetConnection(NetAddress(0x7F000001, 23016));
        server.bOwnsConnection = true;
        server.start();
        server.nodes.push_back(std::make_unique<Node>(&server));
        peer = server.nodes.back().get();
        thing = static_cast<ReplicaThing*>(server.root->firstChild);
    }
    bool accepts(Commands& c) {
        c.packet.rewindToRead();
        c.packet.peer = peer;
        const RoleRunningScope running(&server);
        server.handleMessage(&c.packet);
        return !c.packet.hasError();
    }
};

struct ServerRow {
    const char* what;
    bool accepted;
    std::function<void(Commands&, ServerSide&)> write;
};

const ServerRow kServerRows[] = {
    {"a request the server takes from clients", true,
     [](Commands& c, ServerSide& s) {
         c.code(3).cls(ReplicaRootRpcRequestBoost::classRecord).uint(1).uint(uint32_t(s.thing->objectUID));
     }},
    {"creation command", false,
     [](Commands& c, ServerSide& s) {
         c.code(0).cls(ReplicaThing::classRecord).uint(uint32_t(s.server.nextObjectUID));
     }},
    {"named creation", false, [](Commands& c, ServerSide&) { c.code(1).cls(ReplicaThing::classRecord).uint(900); }},
    {"state copy", false, [](Commands& c, ServerSide&) { c.code(2).uint(1).bit(false).uint(500); }},
    {"call not callable from clients", false,
     [](Commands& c, ServerSide&) { c.code(3).cls(QovBaseRpcDestroyChildren::classRecord).uint(1); }},
    {"network delete", false,
     [](Commands& c, ServerSide& s) {
         c.code(3).cls(NetRootRpcDelete::classRecord).uint(1).uint(uint32_t(s.thing->objectUID));
     }},
    {"reseeding", false,
     [](Commands& c, ServerSide&) { c.code(3).cls(NetRootRpcSeedRandom::classRecord).uint(1).uint(7); }},
    {"target of another class", false,
     [](Commands& c, ServerSide& s) {
         c.code(3).cls(ReplicaRootRpcRequestBoost::classRecord).uint(uint32_t(s.thing->objectUID)).uint(1);
     }},
    {"object argument of another class", false,
     [](Commands& c, ServerSide&) { c.code(3).cls(ReplicaRootRpcRequestBoost::classRecord).uint(1).uint(1); }},
    {"unknown target", false,
     [](Commands& c, ServerSide&) { c.code(3).cls(ReplicaRootRpcRequestBoost::classRecord).uint(9999).uint(0); }},
    {"no target", false,
     [](Commands& c, ServerSide&) { c.code(3).cls(ReplicaRootRpcRequestBoost::classRecord).uint(0).uint(0); }},
    {"call class that is an object class", false,
     [](Commands& c, ServerSide&) { c.code(3).cls(ReplicaThing::classRecord).uint(1); }},
    {"class index beyond the table", false, [](Commands& c, ServerSide&) { c.code(3).uint(100000).uint(1); }},
    {"the call base itself", false, [](Commands& c, ServerSide&) { c.code(3).cls(RPC::classRecord).uint(1); }},
    {"a good request followed by the same request naming a target of another class", false,
     [](Commands& c, ServerSide& s) {
         c.code(3).cls(ReplicaRootRpcRequestBoost::classRecord).uint(1).uint(uint32_t(s.thing->objectUID));
         c.code(3).cls(ReplicaRootRpcRequestBoost::classRecord).uint(uint32_t(s.thing->objectUID)).uint(1);
     }},
    {"a good request followed by a bad command", false,
     [](Commands& c, ServerSide& s) {
         c.code(3).cls(ReplicaRootRpcRequestBoost::classRecord).uint(1).uint(uint32_t(s.thing->objectUID));
         c.code(0).cls(ReplicaThing::classRecord).uint(uint32_t(s.server.nextObjectUID));
     }},
};

TEST(HostileCommands, ServerTakesFromClientsOnlyTheirRequests) {
    for (const ServerRow& row : kServerRows) {
        SCOPED_TRACE(row.what);
        ServerSide side;
        const size_t objects = side.server.objectMap.size();
        const int32_t next = side.server.nextObjectUID;
        const int32_t children = side.server.root->countChildren();
        const int32_t value = side.thing->value;
        Commands c;
        row.write(c, side);
        EXPECT_EQ(side.accepts(c), row.accepted);
        EXPECT_EQ(side.server.objectMap.size(), objects);
        EXPECT_EQ(side.server.nextObjectUID, next);
        EXPECT_EQ(side.server.root->countChildren(), children);
        EXPECT_EQ(side.server.random.mti, NetRandom::UNSEEDED);
        if (row.accepted) {
            EXPECT_EQ(side.thing->value, value + 1000);
        }
    }
}

// A client that has taken the initial state of a server with: root 1, P (child of the root),
// C (child of P) and B (child of the root).
struct ClientSide {
    NetTestWorld world;
    ReplicaServer server;
    ReplicaClient client;
    int32_t p = 0, c = 0, b = 0;

    ClientSide() {
        Packet initial(Packet::FLAG_COMMANDS, -1);
        {
            const RoleRunningScope running(&server);
            auto* root = new ReplicaRoot();
            server.registerObject(root, 1);
            auto* pt = new ReplicaThing();
            auto* ct = new ReplicaThing();
            auto* bt = new ReplicaThing();
            for (ReplicaThing* t : {pt, ct, bt}) server.registerObject(t, 0);
            root->addChild(pt);
            pt->addChild(ct);
            root->addChild(bt);
            p = pt->objectUID;
            c = ct->objectUID;
            b = bt->objectUID;
            server.sendAllObjects(&initial);
        }
        client.nodes.push_back(std::make_unique<Node>(&client));
        EXPECT_TRUE(accepts(initial));
    }
    bool accepts(Packet& message, Node* from = nullptr) {
        if (message.isWriting()) message.rewindToRead();
        message.peer = from ? from : client.nodes.front().get();
        const RoleRunningScope running(&client);
        client.handleMessage(&message);
        return !message.hasError();
    }
    QovBase* object(int32_t uid) { return client.findObject(uid); }
    // UID and parent of every registered object.
    std::vector<std::string> structure() {
        std::vector<std::string> lines;
        for (const auto& [uid, object] : client.objectMap) {
            const QovBase* parent = object->getParent();
            lines.push_back(std::to_string(uid) + "<" + std::to_string(parent ? parent->objectUID : 0));
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

struct ClientRow {
    const char* what;
    bool accepted;
    std::function<void(Commands&, ClientSide&)> write;
};

// A thing's state as the server writes it: children (none here), value, weight, owner, state.
void thingState(Commands& c, std::initializer_list<int32_t> children) {
    c.bit(children.size() > 0);
    if (children.size()) {
        for (int32_t uid : children) c.uint(uint32_t(uid));
        c.uint(0);
    }
    c.sint(0);
    float weight = 1.0f;
    c.packet.doFloat(weight);
    c.uint(0).sint(0).sint(0);
}

const ClientRow kClientRows[] = {
    {"a call on every side", true,
     [](Commands& c, ClientSide& s) {
         c.code(3).cls(ReplicaThingRpcGrow::classRecord).uint(uint32_t(s.b)).sint(1).half(2.0f);
     }},
    {"a call on every side followed by the same call naming an unknown object", false,
     [](Commands& c, ClientSide& s) {
         c.code(3).cls(ReplicaThingRpcGrow::classRecord).uint(uint32_t(s.b)).sint(1).half(2.0f);
         c.code(3).cls(ReplicaThingRpcGrow::classRecord).uint(4000).sint(1).half(2.0f);
     }},
    {"creation under the next UID", true,
     [](Commands& c, ClientSide& s) {
         c.code(0).cls(ReplicaThing::classRecord).uint(uint32_t(s.client.nextObjectUID));
     }},
    {"named creation after the initial state", false,
     [](Commands& c, ClientSide&) { c.code(1).cls(ReplicaThing::classRecord).uint(900); }},
    {"creation under another UID", false,
     [](Commands& c, ClientSide& s) {
         c.code(0).cls(ReplicaThing::classRecord).uint(uint32_t(s.client.nextObjectUID + 1));
     }},
    {"creation of a call class", false,
     [](Commands& c, ClientSide& s) {
         c.code(0).cls(ReplicaThingRpcGrow::classRecord).uint(uint32_t(s.client.nextObjectUID));
     }},
    {"creation of a class without factory", false,
     [](Commands& c, ClientSide& s) { c.code(0).cls(NetHost::classRecord).uint(uint32_t(s.client.nextObjectUID)); }},
    {"a child list moving an object to another parent", true,
     [](Commands& c, ClientSide& s) {
         c.code(2).uint(uint32_t(s.b));
         thingState(c, {s.c});
     }},
    {"a child list naming the root", false,
     [](Commands& c, ClientSide& s) {
         c.code(2).uint(uint32_t(s.b));
         thingState(c, {1});
     }},
    {"a child list naming an ancestor", false,
     [](Commands& c, ClientSide& s) {
         c.code(2).uint(uint32_t(s.c));
         thingState(c, {s.p});
     }},
    {"creation after a counter at the largest UID", false,
     [](Commands& c, ClientSide& s) {
         c.code(2).uint(1).bit(true).uint(uint32_t(s.p)).uint(uint32_t(s.b)).uint(0).uint(0x7FFFFFFF);
         c.code(0).cls(ReplicaThing::classRecord).uint(0x7FFFFFFF);
     }},
    {"a copy of an unknown object", false, [](Commands& c, ClientSide&) { c.code(2).uint(4000).bit(false); }},
    {"adding an ancestor as a child", false,
     [](Commands& c, ClientSide& s) {
         c.code(3).cls(QovBaseRpcAddChild::classRecord).uint(uint32_t(s.c)).uint(uint32_t(s.p));
     }},
    {"adding the root as a child", false,
     [](Commands& c, ClientSide& s) { c.code(3).cls(QovBaseRpcAddChild::classRecord).uint(uint32_t(s.b)).uint(1); }},
    {"removing an object that is not a child", false,
     [](Commands& c, ClientSide& s) {
         c.code(3).cls(QovBaseRpcRemoveChild::classRecord).uint(uint32_t(s.b)).uint(uint32_t(s.c));
     }},
    {"deleting the root", false,
     [](Commands& c, ClientSide&) { c.code(3).cls(NetRootRpcDelete::classRecord).uint(1).uint(1); }},
    {"a delete aimed at another object than the root", false,
     [](Commands& c, ClientSide& s) {
         c.code(3).cls(NetRootRpcDelete::classRecord).uint(uint32_t(s.b)).uint(uint32_t(s.b));
     }},
    {"a message cut inside a command", false,
     [](Commands& c, ClientSide&) { c.code(3).cls(ReplicaThingRpcGrow::classRecord); }},
    {"the call base itself, which has a factory", false,
     [](Commands& c, ClientSide&) { c.code(3).cls(RPC::classRecord).uint(1); }},
};

TEST(HostileCommands, ClientRefusesWhatWouldBreakItsGame) {
    for (const ClientRow& row : kClientRows) {
        SCOPED_TRACE(row.what);
        ClientSide side;
        const std::vector<std::string> before = side.structure();
        Commands c;
        row.write(c, side);
        EXPECT_EQ(side.accepts(c.packet), row.accepted);
        // A refused message ends the client's game (its server is disconnected), so only the
        // tree must have kept its shape: fields read before the refusal may have changed.
        if (!row.accepted) {
            EXPECT_EQ(side.structure(), before);
        }
    }
}

TEST(HostileCommands, ClientMovesChildrenDeletesSubtreesAndTakesOnlyItsServer) {
    {
        ClientSide moving;
        Commands move;
        move.code(2).uint(uint32_t(moving.b));
        thingState(move, {moving.c});
        ASSERT_TRUE(moving.accepts(move.packet));
        EXPECT_EQ(moving.object(moving.c)->getParent(), moving.object(moving.b));
        EXPECT_EQ(moving.object(moving.p)->countChildren(), 0) << "unlinked from its old parent";
    }
    ClientSide side;
    Commands del;
    del.code(3).cls(NetRootRpcDelete::classRecord).uint(1).uint(uint32_t(side.p));
    ASSERT_TRUE(side.accepts(del.packet));
    EXPECT_EQ(side.object(side.p), nullptr);
    EXPECT_EQ(side.object(side.c), nullptr) << "objects below it go with it";
    EXPECT_NE(side.object(side.b), nullptr);

    Node stranger(&side.client);
    Commands grow;
    grow.code(3).cls(ReplicaThingRpcGrow::classRecord).uint(uint32_t(side.b)).sint(5).half(1.0f);
    EXPECT_FALSE(side.accepts(grow.packet, &stranger));
    EXPECT_EQ(static_cast<ReplicaThing*>(side.object(side.b))->value, 0);
}

TEST(HostileCommands, AClientSendingACreationIsDisconnected) {
    NetTestWorld world;
    ReplicaServer server;
    server.connection = new NetConnection(NetAddress(0x7F000001, 23016));
    server.bOwnsConnection = true;
    server.start();
    static_cast<ReplicaRoot*>(server.root)->activeFrames = 0;
    ReplicaClient client;
    client.connection = new NetConnection(NetAddress(0x7F000001, 23016));
    client.bOwnsConnection = true;
    client.start(server.connection->address);
    double now = 0.0;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            now += 0.01;
            server.tick(now, 0.01);
            client.tick(now, 0.01);
            world.advance(0.01);
        }
    };
    frames(5);
    ASSERT_EQ(server.nodes.size(), 1u);
    const size_t objects = server.objectMap.size();

    Commands c;
    c.code(0).cls(ReplicaThing::classRecord).uint(uint32_t(server.nextObjectUID));
    client.sendToPeer(c.packet, client.nodes.front().get());
    frames(3);
    EXPECT_TRUE(server.nodes.empty());
    EXPECT_EQ(server.objectMap.size(), objects);
    EXPECT_EQ(client.quitReason, NetRole::QUIT_DISCONNECTED);
}

} // namespace

// A hostile server (the master server pairs strangers) could make its clients create objects
// until memory runs out: a message may create at most kMaxCreationsPerMessage objects and
// leave the client holding at most kMaxObjects; past either the client leaves the game.
TEST(HostileCommands, AServerCannotMakeItsClientCreateObjectsWithoutBound) {
    const auto creations = [](ClientSide& side, uint64_t n) {
        auto c = std::make_unique<Commands>();
        for (uint64_t i = 0; i < n; ++i)
            c->code(0).cls(ReplicaThing::classRecord).uint(uint32_t(side.client.nextObjectUID + int32_t(i)));
        return c;
    };
    {
        ClientSide side;
        auto most = creations(side, NetRole::kMaxCreationsPerMessage);
        EXPECT_TRUE(side.accepts(most->packet)) << "as many as one message may create";
        auto tooMany = creations(side, NetRole::kMaxCreationsPerMessage + 1);
        EXPECT_FALSE(side.accepts(tooMany->packet));
    }
    ClientSide side;
    bool refused = false;
    for (int message = 0; message < 8 && !refused; ++message) {
        auto some = creations(side, NetRole::kMaxCreationsPerMessage);
        refused = !side.accepts(some->packet);
        EXPECT_LE(side.client.objectMap.size(), NetRole::kMaxObjects + 1);
    }
    EXPECT_TRUE(refused) << "the client never holds more objects than the bound";
}
