// Feeds arbitrary command streams to a server role and to a client role (before and after
// its initial state): whatever a peer sends, no command may crash a role, read out of bounds,
// end the program (a fatal error is not caught here: it aborts the run), corrupt the object
// tree or leak. Input: [mode][length][message]..., mode bit 0 the server, else a client; bit 1
// a client that has already taken a standard initial state.
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "net/Client.h"
#include "net/NetRoot.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "object/ObjectList.h"
#include "object/QovBasePointer.h"
#include "plat/Clock.h"
#include "plat/headless/FakeClock.h"

namespace {

class FuzzServer : public Server {
public:
    FuzzServer() : Server(GAME_LAN, 4, u"RaxVesperil", 5.05, u"host", 0.001) {}
    NetRoot* createRootObject() override { return new NetRoot(); }
};

class FuzzClient : public Client {
public:
    FuzzClient() : Client(GAME_LAN, u"RaxVesperil", 5.05, u"fuzz", 0.001) {}
};

// The object classes whose constructors need no engine; call classes are all allowed.
bool fuzzClasses(const RuntimeClass* cls) {
    return cls->isDerivedFrom(&RPC::classRecord) || cls == &QovBase::classRecord || cls == &NetRoot::classRecord ||
           cls == &QovBasePointer::classRecord;
}

// A server with a root and a small tree: root -> a -> b, root -> c.
void buildGame(NetRole& role) {
    const RoleRunningScope running(&role);
    auto* root = new NetRoot();
    role.registerObject(root, 1);
    QovBase* made[3];
    for (QovBase*& o : made) {
        o = new QovBase();
        role.registerObject(o, 0);
    }
    root->addChild(made[0]);
    made[0]->addChild(made[1]);
    root->addChild(made[2]);
}

void feed(NetRole& role, Node* from, const uint8_t* bytes, size_t n) {
    Packet message(Packet::FLAG_COMMANDS, static_cast<int32_t>(n));
    message.loadForReading(bytes, static_cast<int32_t>(n));
    message.peer = from;
    message.classFilter = &fuzzClasses;
    const RoleRunningScope running(&role);
    role.handleMessage(&message);
}

struct World {
    plat::FakeClock clock;
    ObjectList list;
    World() {
        plat::setClock(&clock);
        ObjectList::setCurrent(&list);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    if (size < 1) return 0;
    const uint8_t mode = data[0];
    FuzzServer server;
    FuzzClient client;
    buildGame(server);
    NetRole& role = (mode & 1) ? static_cast<NetRole&>(server) : static_cast<NetRole&>(client);
    role.nodes.push_back(std::make_unique<Node>(&role));
    Node* peer = role.nodes.back().get();
    if (!(mode & 1) && (mode & 2)) {
        Packet initial(Packet::FLAG_COMMANDS, -1);
        {
            const RoleRunningScope running(&server);
            server.sendAllObjects(&initial);
        }
        feed(client, peer, initial.data(), static_cast<size_t>(initial.size()));
        if (client.bFirstMessage) __builtin_trap(); // our own initial state must be taken
    }
    size_t at = 1;
    while (at < size) {
        const size_t length = data[at++];
        const size_t n = length < size - at ? length : size - at;
        feed(role, peer, data + at, n);
        at += n;
    }
    return 0;
}
