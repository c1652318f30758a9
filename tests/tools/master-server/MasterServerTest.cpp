// The master server's behaviour in-process (registration, errors, matching, hosts with
// room, unregistering, time-outs, bounded tables, floods of bad datagrams) and once over
// real loopback sockets.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "FatalTrap.h"
#include "MasterServer.h"
#include "MasterServerEndpoint.h"
#include "NetTestWorld.h"
#include "ObjectFixture.h"
#include "net/MasterMessage.h"
#include "net/NetConnection.h"
#include "wire/Packet.h"

namespace {

struct Sent {
    NetAddress to;
    MasterMessage message;
};

NetAddress game(int i) { return NetAddress(0x0A000000u + static_cast<uint32_t>(i), static_cast<int32_t>(40000 + i)); }

MasterMessage heartbeat(bool reply, bool hosting = false, int32_t players = 0, int32_t maxPlayers = 4) {
    MasterMessage m;
    m.type = MasterMessage::HEARTBEAT;
    m.registrationId = 7;
    m.bReplyRequested = reply;
    m.bHosting = hosting;
    m.productTag = u"RaxVesperil";
    m.version = 5.05;
    m.players = players;
    m.maxPlayers = maxPlayers;
    return m;
}

class MasterServerFixture : public ::testing::Test {
protected:
    MasterServerSettings settings;
    std::unique_ptr<MasterServer> server;
    std::vector<Sent> sent;
    std::vector<WString> lines;
    const NetAddress self{0x7F000001, 23017};

    void start() {
        server = std::make_unique<MasterServer>(
            settings,
            [this](const Packet& d, const NetAddress& to) {
                Packet in(0, 256);
                in.loadForReading(d.data(), d.size());
                in.address = self;
                Sent s{to, {}};
                ASSERT_TRUE(s.message.readFromMaster(in, self)) << "the server sent something a game drops";
                sent.push_back(s);
            },
            [this](const WString& line) { lines.push_back(line); });
    }
    void SetUp() override { start(); }

    void deliver(MasterMessage m, const NetAddress& from, double now) {
        Packet p(0, 256);
        m.write(p);
        server->receive(p.data(), p.size(), from, now);
    }
    std::vector<Sent> take() { return std::exchange(sent, {}); }
};

} // namespace

TEST_F(MasterServerFixture, TwoWaitingPlayersAreRegisteredThenMatchedAcrossEachOther) {
    MasterMessage first = heartbeat(true);
    first.location[0] = 1.0f;
    first.location[2] = 0.0f;
    deliver(first, game(1), 10.0);
    deliver(heartbeat(true), game(2), 10.1);
    std::vector<Sent> out = take();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].to, game(1));
    EXPECT_EQ(out[0].message.type, MasterMessage::REGISTERED);
    EXPECT_EQ(out[0].message.heartbeatInterval, 5.0);
    EXPECT_EQ(out[1].to, game(2));

    // No MATCH until each side's REGISTERED has been out a moment (the game takes one
    // datagram per frame and drops a MATCH that comes before it saw REGISTERED).
    server->tick(10.2);
    EXPECT_TRUE(take().empty());
    server->tick(10.4);
    out = take();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].to, game(1)); // who waited longer hosts
    EXPECT_TRUE(out[0].message.bHostHere);
    EXPECT_EQ(out[0].message.peer, game(2));
    EXPECT_EQ(out[0].message.peerLocation[2], -1.0f);
    EXPECT_EQ(out[1].to, game(2));
    EXPECT_FALSE(out[1].message.bHostHere);
    EXPECT_EQ(out[1].message.peer, game(1));
    EXPECT_EQ(out[1].message.peerLocation[0], 1.0f);

    // Matched players are not matched again; heartbeats without the reply bit get no answer.
    deliver(heartbeat(false), game(2), 11.0);
    server->tick(12.0);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(server->counters().matches, 1u);
}

TEST_F(MasterServerFixture, RefusesOtherGamesAndOldVersionsOnlyWhenAskedToAnswer) {
    MasterMessage other = heartbeat(true);
    other.productTag = u"SomethingElse";
    MasterMessage old = heartbeat(true);
    old.version = 5.0;
    MasterMessage notANumber = heartbeat(true);
    notANumber.version = std::numeric_limits<double>::quiet_NaN();
    deliver(other, game(1), 1.0);
    deliver(old, game(2), 1.0);
    deliver(notANumber, game(3), 1.0);
    std::vector<Sent> out = take();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].message.type, MasterMessage::MASTER_ERROR);
    EXPECT_EQ(out[0].message.errorText, u"Incompatible game.");
    EXPECT_EQ(out[1].message.errorText, u"You need at least version 5.03 of the game.");
    EXPECT_EQ(out[2].message.type, MasterMessage::MASTER_ERROR);
    EXPECT_EQ(server->registrationCount(), 0u);

    other.bReplyRequested = false;
    deliver(other, game(4), 1.0);
    EXPECT_TRUE(take().empty());

    // Error texts outweigh the heartbeats they answer: only so many go to one address each
    // second (whatever its port), while other addresses still hear theirs.
    start();
    other.bReplyRequested = true;
    for (int i = 0; i < 5; ++i) deliver(other, NetAddress(0x0A000010, static_cast<int32_t>(40000 + i)), 7.5);
    EXPECT_EQ(take().size(), 2u);
    EXPECT_EQ(server->counters().errorsWithheld, 3u);
    deliver(other, game(20), 7.5);
    EXPECT_EQ(take().size(), 1u);
    deliver(other, NetAddress(0x0A000010, 40000), 8.0);
    EXPECT_EQ(take().size(), 1u);
}

// A flood of reply-requested heartbeats from made-up sources fills what it may of the table:
// a genuine game that asks during the flood hears that the server is full instead of
// silence and gets in when it asks again, games that answer keep their place and are
// matched, and the made-up registrations are gone two intervals after the flood.
TEST_F(MasterServerFixture, AForgedFloodLeavesRoomAndAnswersForGenuineGames) {
    settings.maxRegistrations = 64;
    start();
    deliver(heartbeat(true), game(1), 0.0);
    deliver(heartbeat(false), game(1), 0.5); // game 1 answers
    for (int i = 0; i < 20000; ++i)
        deliver(heartbeat(true), NetAddress(0x0B000000u + static_cast<uint32_t>(i), 50000), 1.0 + i * 1e-5);
    EXPECT_EQ(server->registrationCount(), 49u) << "three quarters of the table for the unanswered";
    take();
    deliver(heartbeat(true), game(2), 1.2);
    std::vector<Sent> out = take();
    ASSERT_EQ(out.size(), 1u) << "the genuine game is told, not left in silence";
    EXPECT_EQ(out[0].to, game(2));
    EXPECT_EQ(out[0].message.errorText, u"The master server is full. Please try again later.");
    deliver(heartbeat(true), game(2), 3.0);
    out = take();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].message.type, MasterMessage::REGISTERED) << "asking again, it is taken";

    // Both stay registered while the made-up registrations expire, and are matched.
    for (double t = 5.0; t < 12.0; t += 5.0)
        for (int g : {1, 2}) deliver(heartbeat(false), game(g), t);
    server->tick(11.5);
    EXPECT_EQ(server->registrationCount(), 2u) << "the made-up registrations expired";
    out = take();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].message.type, MasterMessage::MATCH);
    EXPECT_EQ(server->counters().matches, 1u);
}

TEST_F(MasterServerFixture, AFloodOfAnsweringSocketsFromOneMachineLeavesRoomForOthers) {
    settings.maxRegistrations = 64;
    start();
    // 2,000 sockets of one machine, each registering and answering like a game, twice over.
    const auto flooder = [](int i) { return NetAddress(0x0C000001u, static_cast<int32_t>(20000 + i)); };
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 2000; ++i) {
            const double t = 1.0 + round + i * 1e-4;
            deliver(heartbeat(true), flooder(i), t);
            deliver(heartbeat(false), flooder(i), t);
            deliver(heartbeat(true), flooder(i), t);
        }
    int32_t fromFlooder = 0;
    for (int i = 0; i < 2000; ++i)
        if (const MasterServer::Registration* r = server->find(flooder(i))) fromFlooder += r->bAnswered ? 1 : 0;
    EXPECT_EQ(fromFlooder, settings.maxRegistrationsPerAddress);
    EXPECT_EQ(server->registrationCount(), size_t(settings.maxRegistrationsPerAddress));
    std::vector<Sent> out = take();
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const Sent& s) {
        return s.message.errorText == u"The master server is full. Please try again later.";
    })) << "the flooding machine is told why";

    // Two genuine players register at once while the flood goes on, and are matched.
    deliver(heartbeat(true), game(1), 3.0);
    deliver(heartbeat(true), game(2), 3.0);
    for (int i = 0; i < 2000; ++i) deliver(heartbeat(true), flooder(i), 3.1);
    out = take();
    for (int g : {1, 2})
        EXPECT_TRUE(std::any_of(out.begin(), out.end(), [g](const Sent& s) {
            return s.to == game(g) && s.message.type == MasterMessage::REGISTERED;
        })) << "game " << g;
    server->tick(3.5);
    out = take();
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const Sent& s) {
        return s.to == game(1) && s.message.type == MasterMessage::MATCH && s.message.peer == game(2);
    })) << "the two players were ready first";

    // Once the flood's sockets leave or fall silent, the address may register again.
    MasterMessage unregister;
    unregister.type = MasterMessage::UNREGISTER;
    for (int i = 0; i < 2000; ++i) deliver(unregister, flooder(i), 4.0);
    deliver(heartbeat(true), flooder(5000), 4.0);
    deliver(heartbeat(false), flooder(5000), 4.5);
    ASSERT_NE(server->find(flooder(5000)), nullptr);
    EXPECT_TRUE(server->find(flooder(5000))->bAnswered);
}

TEST_F(MasterServerFixture, AHostWithRoomTakesWaitingPlayersUntilItsCountIsFull) {
    // A host of a running game reports 1 player of 3 (no reply requested).
    deliver(heartbeat(false, true, 1, 3), game(1), 1.0);
    // A full host is never used.
    deliver(heartbeat(false, true, 4, 4), game(9), 1.0);
    for (int i = 2; i <= 4; ++i) deliver(heartbeat(true), game(i), 1.0);
    take();
    server->tick(2.0);
    std::vector<Sent> out = take();
    // Two players fill the host (1 + 2 of 3); the third waits for someone.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].to, game(1));
    EXPECT_TRUE(out[0].message.bHostHere);
    EXPECT_EQ(out[0].message.peer, game(2));
    EXPECT_EQ(out[1].message.peer, game(1));
    EXPECT_EQ(out[2].to, game(1));
    EXPECT_EQ(out[2].message.peer, game(3));

    // Within a few seconds of a match the host's count does not yet include the players sent
    // to it; after that it is trusted again: 2 of 3 leaves room for one.
    deliver(heartbeat(false, true, 1, 3), game(1), 4.0);
    server->tick(4.0);
    EXPECT_TRUE(take().empty());
    deliver(heartbeat(false, true, 2, 3), game(1), 6.0);
    server->tick(6.0);
    out = take();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].to, game(1));
    EXPECT_EQ(out[0].message.peer, game(4));
    EXPECT_EQ(server->find(game(9))->pendingJoins, 0);
}

TEST_F(MasterServerFixture, ADoNotMatchRegistrationIsNeverPairedUntilItHosts) {
    MasterMessage alone = heartbeat(true);
    alone.bDoNotMatch = true;
    deliver(alone, game(1), 1.0);
    deliver(heartbeat(true), game(2), 1.0);
    take();
    server->tick(2.0);
    EXPECT_TRUE(take().empty());
    MasterMessage hosting = heartbeat(false, true, 1, 4);
    hosting.bDoNotMatch = true;
    deliver(hosting, game(1), 3.0);
    server->tick(3.0);
    std::vector<Sent> out = take();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].to, game(1));
    EXPECT_TRUE(out[0].message.bHostHere);
}

TEST_F(MasterServerFixture, UnregisterAndSilenceEndARegistration) {
    deliver(heartbeat(true), game(1), 0.0);
    deliver(heartbeat(true), game(2), 0.0);
    MasterMessage unregister;
    unregister.type = MasterMessage::UNREGISTER;
    deliver(unregister, game(1), 0.1);
    EXPECT_EQ(server->find(game(1)), nullptr);
    server->tick(1.0);
    take();
    EXPECT_EQ(server->counters().matches, 0u);

    // Heartbeats keep a registration; more than three intervals of silence end it.
    deliver(heartbeat(true), game(3), 1.0);
    for (double t = 2.0; t < 20.0; t += 5.0) deliver(heartbeat(false), game(2), t);
    server->tick(16.5); // game 3 silent since 1.0
    EXPECT_EQ(server->find(game(3)), nullptr);
    EXPECT_NE(server->find(game(2)), nullptr);
    EXPECT_EQ(server->counters().expired, 1u);
    server->tick(40.0);
    EXPECT_EQ(server->registrationCount(), 0u);
}

// A flood spread over 2,000 addresses whose sockets all answer (16 each, the most an address may
// hold) fills the whole table with answered registrations. A player who completes the exchange
// (asks again after hearing that the server is full) still gets in, in the place of one of the
// flood's, and is matched; the flood's addresses keep their share, and a player who has one
// registration is never displaced by them.
TEST_F(MasterServerFixture, ASpreadFloodOfAnsweringAddressesLeavesRoomForPlayersWhoAnswer) {
    const auto flooder = [](int address, int socket) {
        return NetAddress(0x0D000000u + static_cast<uint32_t>(address) * 7u, static_cast<int32_t>(30000 + socket));
    };
    const auto flood = [&](double from) {
        for (int socket = 0; socket < 16; ++socket)
            for (int address = 0; address < 2000; ++address) {
                const double t = from + (socket * 2000 + address) * 5e-5; // 20,000 datagrams a second
                deliver(heartbeat(true), flooder(address, socket), t);
                deliver(heartbeat(false), flooder(address, socket), t);
                deliver(heartbeat(true), flooder(address, socket), t); // refused ones ask again
            }
    };
    deliver(heartbeat(true), game(1), 0.0);
    deliver(heartbeat(false), game(1), 0.5);
    flood(1.0);
    EXPECT_EQ(server->registrationCount(), size_t(settings.maxRegistrations)) << "the flood filled the table";
    ASSERT_NE(server->find(game(1)), nullptr) << "the player registered before the flood kept its place";
    take();

    // During the flood: told that the server is full, then taken when it asks again.
    deliver(heartbeat(true), game(2), 2.7);
    std::vector<Sent> out = take();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].message.errorText, u"The master server is full. Please try again later.");
    deliver(heartbeat(true), game(2), 3.0);
    out = take();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].message.type, MasterMessage::REGISTERED) << "asking again, it is taken";
    EXPECT_EQ(server->registrationCount(), size_t(settings.maxRegistrations));
    EXPECT_GE(server->counters().displaced, 1u);

    // The flood goes on; both players stay and are matched with each other.
    flood(3.1);
    for (int g : {1, 2}) {
        ASSERT_NE(server->find(game(g)), nullptr) << "game " << g;
        deliver(heartbeat(false), game(g), 4.0);
    }
    take();
    server->tick(4.0);
    out = take();
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const Sent& s) {
        return s.message.type == MasterMessage::MATCH &&
               ((s.to == game(1) && s.message.peer == game(2)) || (s.to == game(2) && s.message.peer == game(1)));
    })) << "the two players are matched";
}

TEST_F(MasterServerFixture, TheTableIsBoundedAndAFullServerSaysSo) {
    settings.maxRegistrations = 3;
    start();
    for (int i = 1; i <= 4; ++i) deliver(heartbeat(true), game(i), 0.0);
    EXPECT_EQ(server->registrationCount(), 3u);
    const std::vector<Sent> out = take();
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[3].message.type, MasterMessage::MASTER_ERROR);
    EXPECT_EQ(out[3].message.errorText, u"The master server is full. Please try again later.");
    // Once one leaves, there is room again.
    MasterMessage unregister;
    unregister.type = MasterMessage::UNREGISTER;
    deliver(unregister, game(1), 0.1);
    deliver(heartbeat(true), game(4), 0.1);
    EXPECT_NE(server->find(game(4)), nullptr);
}

TEST_F(MasterServerFixture, AFloodOfBadDatagramsAndChurnChangesNothingForRealPlayers) {
    deliver(heartbeat(true), game(1), 0.0);
    std::mt19937 random(23);
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 50000; ++i) {
        bytes.resize(random() % 64);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        if (i % 2 == 0 && bytes.size() >= 5) bytes[0] = 0xFB, bytes[1] = 0xFC, bytes[2] = 0xFD, bytes[3] = 0xFE;
        server->receive(bytes.data(), static_cast<int32_t>(bytes.size()), game(1000 + i % 5000), 0.5);
    }
    // Hosting heartbeats that ask for a reply, impossible counts and unusable sources.
    deliver(heartbeat(true, true, 1, 4), game(7), 0.5);
    deliver(heartbeat(false, false, -1, 4), game(7), 0.5);
    deliver(heartbeat(false, true, 1, 1000), game(7), 0.5);
    deliver(heartbeat(true), NetAddress(0xFFFFFFFF, 40000), 0.5);
    deliver(heartbeat(true), NetAddress(0x0A000001, 0), 0.5);
    // Registrations that come and go, each leaving a queue entry behind the real player.
    MasterMessage unregister;
    unregister.type = MasterMessage::UNREGISTER;
    for (int i = 0; i < 20000; ++i) {
        deliver(heartbeat(true), game(10000 + i), 0.6);
        deliver(unregister, game(10000 + i), 0.6);
        if (i % 1000 == 0) server->tick(0.6 + i * 1e-4);
    }
    take();
    EXPECT_EQ(server->registrationCount(), 1u);
    EXPECT_GE(server->counters().dropped, 25000u);

    deliver(heartbeat(false), game(1), 5.0); // its next heartbeat, one interval later
    deliver(heartbeat(true), game(2), 10.0);
    server->tick(11.0);
    const std::vector<Sent> out = take();
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].to, game(1));
    EXPECT_EQ(out[1].message.peer, game(2));
    EXPECT_FALSE(lines.empty());
}

TEST_F(MasterServerFixture, ASourceThatKeepsAskingToRegisterHoldsUpNobodyElse) {
    // Each request moves the asker's earliest match a moment on; the players behind it are
    // ready long before that and are paired anyway.
    deliver(heartbeat(true), game(1), 0.0);
    deliver(heartbeat(true), game(2), 0.1);
    deliver(heartbeat(true), game(3), 0.1);
    for (double t = 0.2; t < 2.0; t += 0.2) {
        deliver(heartbeat(true), game(1), t);
        server->tick(t + 0.1);
    }
    take();
    EXPECT_EQ(server->counters().matches, 1u);
    ASSERT_NE(server->find(game(2)), nullptr);
    EXPECT_TRUE(server->find(game(2))->bMatched);
    EXPECT_TRUE(server->find(game(3))->bMatched);
    EXPECT_FALSE(server->find(game(1))->bMatched);
    // Once it stops asking, it is paired like anyone else.
    deliver(heartbeat(true), game(4), 2.0);
    server->tick(3.0);
    EXPECT_TRUE(server->find(game(1))->bMatched);
    EXPECT_TRUE(server->find(game(4))->bMatched);
}

TEST_F(MasterServerFixture, AFloodOfRegistrationsLogsAtMostTheLinesASecondAllowed) {
    settings.maxLogLinesPerSecond = 5;
    start();
    MasterMessage unregister;
    unregister.type = MasterMessage::UNREGISTER;
    for (int i = 0; i < 20; ++i) {
        deliver(heartbeat(true), game(100 + i), 1.5);
        deliver(unregister, game(100 + i), 1.5);
    }
    EXPECT_EQ(lines.size(), 5u);
    server->tick(2.0);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5], u"Left 35 log lines out, over 5 a second.");
    deliver(heartbeat(true), game(1), 2.5);
    EXPECT_EQ(lines.size(), 7u);
}

TEST(MasterServerLoopback, RegistersAndMatchesTwoGamesOverRealSockets) {
    ScopedObjectList objects;
    NetTestWorld world(false); // real sockets for 127.0.0.1
    MasterServerEndpoint endpoint;
    WString error;
    ASSERT_TRUE(endpoint.open(NetAddress(0x7F000001, 0), error)) << testUtf8(error);
    MasterServerSettings settings;
    settings.heartbeatInterval = 2.0;
    std::vector<WString> lines;
    MasterServer server(
        settings, [&](const Packet& d, const NetAddress& to) { endpoint.send(d, to); },
        [&](const WString& line) { lines.push_back(line); });
    const NetAddress master = endpoint.localAddress();

    NetConnection a(NetAddress(0x7F000001, 0)), b(NetAddress(0x7F000001, 0));
    auto send = [&](NetConnection& from, MasterMessage m) {
        Packet p(0, 256);
        m.write(p);
        from.sendRaw(p, master);
    };
    // Waits for the next datagram the game takes from the master server.
    auto next = [&](NetConnection& at, double now) {
        MasterMessage m;
        std::unique_ptr<Packet> owned;
        for (int i = 0; i < 2000; ++i) {
            endpoint.pump(server, now);
            if (Packet* d = at.receive(owned)) {
                if (m.readFromMaster(*d, master)) return m;
            }
        }
        ADD_FAILURE() << "nothing from the master server";
        return m;
    };
    send(a, heartbeat(true));
    EXPECT_EQ(next(a, 1.0).heartbeatInterval, 2.0);
    send(b, heartbeat(true));
    EXPECT_EQ(next(b, 1.0).type, MasterMessage::REGISTERED);

    const MasterMessage toA = next(a, 2.0);
    const MasterMessage toB = next(b, 2.0);
    EXPECT_EQ(toA.type, MasterMessage::MATCH);
    EXPECT_TRUE(toA.bHostHere);
    EXPECT_EQ(toA.peer, b.address);
    EXPECT_FALSE(toB.bHostHere);
    EXPECT_EQ(toB.peer, a.address);

    // The host's heartbeats carry its player count; its unregister ends the registration.
    send(a, heartbeat(false, true, 2, 4));
    MasterMessage unregister;
    unregister.type = MasterMessage::UNREGISTER;
    send(b, unregister);
    for (int i = 0; i < 2000 && server.counters().unregisters == 0; ++i) endpoint.pump(server, 3.0);
    ASSERT_NE(server.find(a.address), nullptr);
    EXPECT_EQ(server.find(a.address)->heartbeat.players, 2);
    EXPECT_EQ(server.find(b.address), nullptr);
}
