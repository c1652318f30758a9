// Byte layouts of the master-server messages and the probe, and what the readers refuse:
// datagrams from anyone but the master server, short or unknown ones, and MATCHes that name
// a peer nobody can be sent to.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "net/MasterMessage.h"
#include "wire/Packet.h"

namespace {
using Bytes = std::vector<uint8_t>;

std::string packetHex(const Packet& p) {
    std::string s;
    char part[4];
    for (int32_t i = 0; i < p.size(); ++i) {
        std::snprintf(part, sizeof part, s.empty() ? "%02X" : " %02X", p.data()[i]);
        s += part;
    }
    return s;
}

Bytes written(MasterMessage m) {
    Packet p;
    m.write(p);
    return Bytes(p.data(), p.data() + p.size());
}

std::string hexOf(MasterMessage m) {
    Packet p;
    m.write(p);
    return packetHex(p);
}

// A heartbeat with the game's default settings.
MasterMessage defaultHeartbeat() {
    MasterMessage m;
    m.type = MasterMessage::HEARTBEAT;
    m.registrationId = 0x44332211;
    m.bReplyRequested = true;
    m.language = MasterMessage::languageByte(-2);
    m.productTag = u"RaxVesperil";
    m.version = MasterMessage::versionNumber(u"5.05zvd");
    return m;
}

const NetAddress kMaster(0x7F000001, 23017);

// A received datagram: these bytes from that source.
struct ReceivedDatagram {
    Packet packet;
    ReceivedDatagram(const Bytes& b, const NetAddress& from) {
        packet.loadForReading(b.data(), static_cast<int32_t>(b.size()));
        packet.address = from;
    }
};

MasterMessage match(const NetAddress& peer, bool host = true) {
    MasterMessage m;
    m.type = MasterMessage::MATCH;
    m.bHostHere = host;
    m.peer = peer;
    m.peerLocation[2] = -1.0f;
    return m;
}

} // namespace

TEST(MasterMessage, HeartbeatWithTheDefaultSettingsIs37Bytes) {
    EXPECT_EQ(hexOf(defaultHeartbeat()), "FB FC FD FE 01 11 22 33 44 02 00 0B 08 3B 22 0C 3F 29 2A 3F 28 33 36 "
                                         "9A 99 A1 40 00 00 00 00 00 BC 02 00 04 00");

    // Bit 3 (friends game) is written after the version but lands in the bit byte at offset 9.
    MasterMessage friends = defaultHeartbeat();
    friends.bFriendsGame = true;
    EXPECT_EQ(written(friends)[9], 0x0A);

    // A hosting heartbeat: bit 0 only, and the players field carries the server's peers.
    MasterMessage hosting = defaultHeartbeat();
    hosting.bReplyRequested = false;
    hosting.bHosting = true;
    hosting.players = 2;
    hosting.language = MasterMessage::languageByte(3);
    hosting.masterServerText = u"abc";
    const Bytes b = written(hosting);
    ASSERT_EQ(b.size(), 40u);
    EXPECT_EQ(b[9], 0x01);
    EXPECT_EQ(b[10], 3);
    EXPECT_EQ(b[34], 2); // players
    EXPECT_EQ(Bytes(b.end() - 4, b.end()), (Bytes{3, 'a' ^ 0x5A, 'b' ^ 0x5A, 'c' ^ 0x5A}));

    // Every field comes back as written.
    ReceivedDatagram r(b, NetAddress(0x0A000001, 4000));
    MasterMessage got;
    ASSERT_TRUE(got.readFromGame(r.packet));
    EXPECT_EQ(got.type, MasterMessage::HEARTBEAT);
    EXPECT_EQ(got.registrationId, 0x44332211u);
    EXPECT_TRUE(got.bHosting);
    EXPECT_FALSE(got.bReplyRequested);
    EXPECT_EQ(got.productTag, u"RaxVesperil");
    EXPECT_FLOAT_EQ(static_cast<float>(got.version), 5.05f);
    EXPECT_EQ(got.location[2], -1.0f);
    EXPECT_EQ(got.players, 2);
    EXPECT_EQ(got.maxPlayers, 4);
    EXPECT_EQ(got.masterServerText, u"abc");
}

TEST(MasterMessage, ShortMessagesAndTheProbeHaveTheirExactBytes) {
    MasterMessage unregister;
    unregister.type = MasterMessage::UNREGISTER;
    EXPECT_EQ(hexOf(unregister), "FB FC FD FE 04");

    Packet probe;
    MasterMessage::writeProbe(probe);
    EXPECT_EQ(packetHex(probe), "FB FC FD FE");

    MasterMessage registered;
    registered.type = MasterMessage::REGISTERED;
    registered.heartbeatInterval = 5.05;
    EXPECT_EQ(hexOf(registered), "02 9A 99 A1 40");

    MasterMessage error;
    error.type = MasterMessage::MASTER_ERROR;
    EXPECT_EQ(hexOf(error), "00 00");
    error.errorText = u"No";
    EXPECT_EQ(hexOf(error), "00 02 14 35");

    EXPECT_EQ(hexOf(match(NetAddress(0x7F000001, 40000))), "03 01 01 00 00 7F 40 9C 00 00 00 00 00 BC");
    EXPECT_EQ(written(match(NetAddress(0x7F000001, 40000), false))[1], 0x00);
}

TEST(MasterMessage, TheGameTakesOnlyWholeMessagesFromTheMasterServer) {
    MasterMessage registered;
    registered.type = MasterMessage::REGISTERED;
    registered.heartbeatInterval = 3.0;
    MasterMessage error;
    error.type = MasterMessage::MASTER_ERROR;
    error.errorText = u"Incompatible game.";
    const MasterMessage matched = match(NetAddress(0x0A000002, 23016));

    for (const MasterMessage& m : {registered, error, matched}) {
        const Bytes b = written(m);
        {
            ReceivedDatagram r(b, kMaster);
            MasterMessage got;
            ASSERT_TRUE(got.readFromMaster(r.packet, kMaster)) << m.type;
            EXPECT_EQ(got.type, m.type);
            EXPECT_EQ(got.errorText, m.errorText);
            EXPECT_EQ(got.heartbeatInterval, m.heartbeatInterval);
            EXPECT_EQ(got.peer, m.peer);
            EXPECT_EQ(got.bHostHere, m.bHostHere);
        }
        // The same bytes from another port or address, or with no master server configured.
        for (const NetAddress& from : {NetAddress(0x7F000001, 23018), NetAddress(0x7F000002, 23017)}) {
            ReceivedDatagram r(b, from);
            EXPECT_FALSE(MasterMessage().readFromMaster(r.packet, kMaster));
        }
        ReceivedDatagram unset(b, NetAddress());
        EXPECT_FALSE(MasterMessage().readFromMaster(unset.packet, NetAddress()));
        // Every shorter datagram is dropped; bytes after the last field are ignored.
        for (size_t n = 0; n < b.size(); ++n) {
            ReceivedDatagram r(Bytes(b.begin(), b.begin() + static_cast<long>(n)), kMaster);
            EXPECT_FALSE(MasterMessage().readFromMaster(r.packet, kMaster)) << m.type << " cut to " << n;
        }
        Bytes longer = b;
        longer.push_back(0x77);
        ReceivedDatagram r(longer, kMaster);
        EXPECT_TRUE(MasterMessage().readFromMaster(r.packet, kMaster));
    }

    // Types the game never takes from the master server.
    for (const Bytes& b : {Bytes{0x01}, Bytes{0x04}, Bytes{0x05}, Bytes{0x41}, Bytes{0xFB, 0xFC, 0xFD, 0xFE}}) {
        ReceivedDatagram r(b, kMaster);
        EXPECT_FALSE(MasterMessage().readFromMaster(r.packet, kMaster));
    }
    Packet empty;
    empty.loadForReading(nullptr, 0);
    EXPECT_EQ(MasterMessage::readMessageType(empty), 0);
    EXPECT_TRUE(empty.hasError());
}

TEST(MasterMessage, AMatchNamingNoUsablePeerIsIgnored) {
    struct Case {
        uint32_t address;
        uint16_t port;
        bool usable;
    } cases[] = {
        {0x00000000, 40000, false},                                                   // 0.0.0.0
        {0x7F000001, 0, false},                                                       // port 0
        {0xFFFFFFFF, 23016, false},                                                   // the limited broadcast
        {0xC0A801FF, 23016, false},                                                   // a subnet's broadcast
        {0xE0000001, 23016, false},                                                   // 224.0.0.1
        {0xEFFFFFFF, 23016, false},                                                   // 239.255.255.255
        {0x7F000001, 40000, true},  {0x0A000001, 1, true}, {0xDFFFFFFE, 65535, true}, // 223.255.255.254
        {0xF0000001, 23016, true},                                                    // above the multicast block
    };
    for (const Case& c : cases) {
        const NetAddress peer(c.address, c.port);
        ReceivedDatagram r(written(match(peer)), kMaster);
        MasterMessage got;
        EXPECT_EQ(got.readFromMaster(r.packet, kMaster), c.usable)
            << testing::PrintToString(c.address) << ":" << c.port;
        EXPECT_EQ(MasterMessage::isUsablePeer(peer), c.usable);
    }
}

TEST(MasterMessage, TheMasterServerTakesWholeHeartbeatsAndUnregisterOnly) {
    const Bytes heartbeat = written(defaultHeartbeat());
    for (size_t n = 0; n < heartbeat.size(); ++n) {
        ReceivedDatagram r(Bytes(heartbeat.begin(), heartbeat.begin() + static_cast<long>(n)), kMaster);
        EXPECT_FALSE(MasterMessage().readFromGame(r.packet)) << "cut to " << n;
    }
    MasterMessage unregister;
    unregister.type = MasterMessage::UNREGISTER;
    ReceivedDatagram u(written(unregister), kMaster);
    MasterMessage got;
    ASSERT_TRUE(got.readFromGame(u.packet));
    EXPECT_EQ(got.type, MasterMessage::UNREGISTER);

    // No marker, a wrong marker, or a type the master server does not take.
    for (const Bytes& b : {Bytes{0x01}, Bytes{0xFB, 0xFC, 0xFD, 0xFF, 0x04}, Bytes{0xFB, 0xFC, 0xFD, 0xFE, 0x02},
                           Bytes{0xFB, 0xFC, 0xFD, 0xFE, 0x03}, Bytes{0xFB, 0xFC, 0xFD, 0xFE, 0x00}}) {
        ReceivedDatagram r(b, kMaster);
        EXPECT_FALSE(MasterMessage().readFromGame(r.packet));
    }

    // Texts over the readers' limits are refused; writers cut them to the limits.
    MasterMessage longTag = defaultHeartbeat();
    longTag.productTag = WString(40, u'x');
    Packet p;
    uint32_t marker = MasterMessage::MARKER;
    p.doRawU32(marker);
    int32_t type = MasterMessage::HEARTBEAT;
    p.doInt(type);
    p.doRawU32(longTag.registrationId);
    uint8_t bits = 0, language = 0;
    p.doBits(bits, 3);
    p.doBytes(&language, 1);
    p.doUString(longTag.productTag); // 40 characters, more than a reader takes
    {
        ReceivedDatagram r(Bytes(p.data(), p.data() + p.size()), kMaster);
        EXPECT_FALSE(MasterMessage().readFromGame(r.packet));
    }
    MasterMessage longText = defaultHeartbeat();
    longText.masterServerText = WString(20, u'y');
    ReceivedDatagram r(written(longText), kMaster);
    ASSERT_TRUE(got.readFromGame(r.packet));
    EXPECT_EQ(got.masterServerText, WString(15, u'y'));
}

TEST(MasterMessage, VersionNumberAndLanguageByte) {
    EXPECT_DOUBLE_EQ(MasterMessage::versionNumber(u"5.05zvd"), 5.05);
    EXPECT_DOUBLE_EQ(MasterMessage::versionNumber(u" 6"), 6.0);
    EXPECT_EQ(MasterMessage::versionNumber(u"zvd"), 0.0);
    EXPECT_EQ(MasterMessage::versionNumber(u""), 0.0);
    EXPECT_EQ(MasterMessage::languageByte(-2), 0);
    EXPECT_EQ(MasterMessage::languageByte(-1), 0);
    EXPECT_EQ(MasterMessage::languageByte(5), 5);
}
