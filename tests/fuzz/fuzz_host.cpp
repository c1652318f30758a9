// Feeds arbitrary datagrams to a connected server and client over the emulated localhost:
// whatever arrives, no datagram may crash a host, read out of bounds, end the program or
// leak. The input is a list of datagrams, each [flags][length][bytes]; flags choose the
// receiver, the source port, whether the known peer's identifier is put in front (so the
// sequenced path is reached without guessing it) and whether time passes before it.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "config/MemoryIniFile.h"
#include "files/MemoryBlock.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "net/NetIdSource.h"
#include "net/QovNetwork.h"
#include "object/ObjectList.h"
#include "plat/Clock.h"
#include "plat/headless/FakeClock.h"

namespace {

uint32_t idState = 0;
uint32_t repeatableId() {
    const uint32_t x1 = idState * 214013u + 2531011u;
    const uint32_t x2 = x1 * 214013u + 2531011u;
    idState = x2;
    return (x2 & 0xFFFF0000u) | (x1 >> 16);
}

class FuzzHost : public NetHost {
public:
    FuzzHost(bool server) : NetHost(GAME_LAN, server, u"RaxVesperil", 5.05, u"fuzz") {
        connection = new NetConnection(NetAddress(0x7F000001, 23016));
        bOwnsConnection = true;
        maxNodes = server ? 2 : 1;
    }
    void handleMessage(Packet* message) override {
        // Read the message as a role would: a few fields, stopping at the first error.
        uint32_t value = 0;
        for (int i = 0; i < 4 && !message->hasError(); ++i) message->doUInt(value);
    }
};

struct World {
    plat::FakeClock clock;
    ObjectList list;
    MemoryIniFile config{MemoryBlock()};
    std::unique_ptr<QovNetwork> network;
    World() {
        plat::setClock(&clock);
        ObjectList::setCurrent(&list);
        setNetIdSource(&repeatableId);
        network = std::make_unique<QovNetwork>(config, nullptr);
    }
};

// The hosts' receive buffers are large (a whole datagram's worth each); made once per
// process and emptied between inputs, so that the fuzzing time goes to the datagram reader
// rather than to clearing fresh buffers.
struct Hosts {
    FuzzHost server{true};
    FuzzHost client{false};
    // Back to the state right after construction: no peers, nothing queued or waiting.
    void reset(World& world) {
        server.removeAllNodes();
        client.removeAllNodes();
        for (FuzzHost* host : {&server, &client}) {
            host->inQready.clear();
            host->connection->inQsimulated.clear();
        }
        client.hostUID = 0;
        client.serverAddress = NetAddress();
        world.network->emulatedQueue.clear();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static World world;
    static Hosts hosts;
    idState = 0;
    hosts.reset(world);
    {
        FuzzHost& server = hosts.server;
        FuzzHost& client = hosts.client;
        client.sendConnect(server.connection->address);
        server.service();
        client.service();
        if (server.nodes.size() != 1 || client.nodes.size() != 1) std::abort();

        size_t at = 0;
        while (at + 2 <= size) {
            const uint8_t flags = data[at];
            const size_t length = data[at + 1];
            at += 2;
            const size_t n = length < size - at ? length : size - at;
            const bool toClient = flags & 4;
            FuzzHost& receiver = toClient ? client : server;
            FuzzHost& sender = toClient ? server : client;
            std::vector<uint8_t> datagram;
            if (flags & 1) {
                const uint32_t uid = sender.hostUID;
                datagram = {uint8_t(uid), uint8_t(uid >> 8), uint8_t(uid >> 16), uint8_t(uid >> 24)};
            }
            datagram.insert(datagram.end(), data + at, data + at + n);
            at += n;
            NetAddress from = sender.connection->address;
            if (flags & 2) from.setHostPort(uint16_t(from.hostPort() + 100));
            if (flags & 8) world.clock.advanceSeconds(0.3);
            world.network->pushEmulatedPacket(datagram.data(), static_cast<int32_t>(datagram.size()), from,
                                              receiver.connection->address);
            receiver.service();
            if (flags & 16) sender.service();
            if (flags & 32) {
                Packet reply;
                uint32_t word = flags;
                reply.doUInt(word);
                receiver.sendToAll(reply);
            }
        }
    }
    world.network->emulatedQueue.clear();
    return 0;
}
