// Feeds arbitrary datagrams to the master server and to the game's reader of master-server
// datagrams: nothing may crash, read out of bounds, end the program or leak, and everything
// the server sends must be a datagram a game takes. The input is a list of datagrams, each
// [flags][length][bytes]; flags choose one of a few sources, whether the heartbeat marker
// and type are put in front (so the field readers are reached without guessing them), and
// whether time passes before it.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FuzzSupport.h"
#include "MasterServer.h"
#include "net/MasterMessage.h"
#include "wire/Packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const NetAddress master(0x7F000001, 23017);
    MasterServerSettings settings;
    settings.maxRegistrations = 4;
    MasterServer server(
        settings,
        [&](const Packet& d, const NetAddress&) {
            Packet in(0, 0);
            in.loadForReading(d.data(), d.size());
            in.address = master;
            MasterMessage m;
            if (!m.readFromMaster(in, master)) std::abort();
        },
        nullptr);
    double now = 0.0;
    size_t at = 0;
    while (at + 2 <= size) {
        const uint8_t flags = data[at];
        const size_t length = data[at + 1];
        at += 2;
        const size_t n = length < size - at ? length : size - at;
        std::vector<uint8_t> datagram;
        if (flags & 8) datagram = {0xFB, 0xFC, 0xFD, 0xFE, 0x01};
        datagram.insert(datagram.end(), data + at, data + at + n);
        at += n;
        if (flags & 16) now += 0.3 * (flags >> 5);
        const NetAddress from(0x0A000000u + (flags & 7), 40000 + (flags & 3));

        server.receive(datagram.data(), static_cast<int32_t>(datagram.size()), from, now);
        server.tick(now);

        // The game's side: the same bytes as if they came from the master server.
        Packet in(0, 0);
        in.loadForReading(datagram.data(), static_cast<int32_t>(datagram.size()));
        in.address = master;
        MasterMessage m;
        if (m.readFromMaster(in, master) && m.type == MasterMessage::MATCH && !MasterMessage::isUsablePeer(m.peer))
            std::abort();
    }
    return 0;
}
