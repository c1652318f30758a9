// What the match-making screen takes from master-server datagrams: the heartbeat interval
// kept within its bounds, and a MATCH reaching a running game read only as far as it needs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "net/MasterMessage.h"
#include "netgame/MasterInbox.h"
#include "wire/Packet.h"

namespace {

const NetAddress kInboxMaster(0x7F000001, 23017);

std::vector<uint8_t> inboxBytesOf(MasterMessage message) {
    Packet out(0, 64);
    message.write(out);
    return std::vector<uint8_t>(out.data(), out.data() + out.size());
}

TEST(MasterInbox, KeepsTheHeartbeatIntervalWithinItsBounds) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double sent, taken;
    } cases[] = {{2.5, 2.5}, {0.0, 1.0}, {-3.0, 1.0}, {1e9, 600.0}, {inf, 600.0}, {std::nan(""), 600.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        MasterMessage registered;
        registered.type = MasterMessage::REGISTERED;
        registered.heartbeatInterval = c.sent;
        const std::vector<uint8_t> bytes = inboxBytesOf(registered);
        Packet in(0, 0);
        in.loadForReading(bytes.data(), int32_t(bytes.size()));
        in.address = kInboxMaster;
        const MasterInbox::Reply reply = MasterInbox::readWhileSearching(in, kInboxMaster, 1);
        ASSERT_EQ(reply.kind, MasterInbox::REGISTERED);
        EXPECT_EQ(reply.heartbeatInterval, c.taken);
    }
}

TEST(MasterInbox, AMatchInARunningGameIsReadAsFarAsItMatters) {
    // A client's MATCH needs no peer; a host's must name a usable one.
    const struct {
        std::vector<uint8_t> bytes;
        MasterInbox::Kind kind;
        bool hostHere;
    } cases[] = {
        {{0x03, 0x00}, MasterInbox::MATCH, false},
        {{0x03, 0x01, 0x01, 0x00, 0x00, 0x7F, 0x40, 0x9C}, MasterInbox::MATCH, true},
        {{0x03, 0x01, 0xFF, 0xFF, 0xFF, 0xFF, 0x40, 0x9C}, MasterInbox::IGNORED, false},
        {{0x03, 0x01, 0x01, 0x00, 0x00, 0x7F, 0x00, 0x00}, MasterInbox::IGNORED, false},
        {{0x03, 0x01, 0x01, 0x00, 0x00}, MasterInbox::IGNORED, false},
        {{0x02, 0x00, 0x00, 0xA0, 0x40}, MasterInbox::IGNORED, false},
        {{}, MasterInbox::IGNORED, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        Packet in(0, 0);
        in.loadForReading(c.bytes.data(), int32_t(c.bytes.size()));
        const MasterInbox::Reply reply = MasterInbox::readInGame(in);
        EXPECT_EQ(reply.kind, c.kind);
        EXPECT_EQ(reply.bHostHere, c.hostHere);
        if (c.hostHere) {
            EXPECT_EQ(reply.peer, NetAddress(0x7F000001, 40000));
        }
    }
}

} // namespace
