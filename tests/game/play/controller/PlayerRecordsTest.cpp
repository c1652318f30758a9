// A player's record is his: in a network game a player who leaves and comes back gets the
// record he left, with its score, lives and paint, also when a newcomer joined meanwhile, and
// two players who come back in the other order or at once each get their own; a newcomer
// starts as a player who joined at the game's start, never with another's counters (where no
// place is free, in a left player's place with a new player's counters); a left record earns
// nothing while its player is away. A player is known by what his client proves (his profile's key), not
// by his name: players of one profile name keep their own records through every leave and
// return, also when one's program ends without a word and comes back at once. The lockstep
// audit of every joiner is followed from his join on, and the session compares the host's
// client's with the server's.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LateJoinAudit.h"
#include "ShipFixture.h"
#include "io/MD5.h"
#include "language/Language.h"
#include "net/NetTexts.h"
#include "net/RoleRunningScope.h"

namespace {

// The secret a player's client proves him with: his profile's own (the test's label for him).
PlayerSecret secretOf(const WString& who) {
    const std::string utf8 = testUtf8(who);
    return md5Digest(0x504C4159u, utf8.data(), int32_t(utf8.size()));
}

// A player's client under the name he shows, with the secret of his profile, its audit followed.
class NamedPlayer : public Client {
public:
    NamedPlayer(const WString& name, const WString& who)
        : Client(NetHost::GAME_LAN, u"RaxVesperil", 5.05, name, 0.001) {
        audit.bEnabled = true;
        playerSecret = secretOf(who);
    }
};

// Each player's client paints his ship in colours of his own profile.
uint32_t paintOf(const PlayerSecret& secret) {
    uint32_t h = 2166136261u;
    for (uint8_t c : secret) h = (h ^ uint32_t(c)) * 16777619u;
    return 0xFF000000u | (h & 0x00FFFFFFu) | 1u;
}

class PlayerRecordsTest : public ShipFixture {
protected:
    void SetUp() override {
        ShipFixture::SetUp();
        // Refusals travel in the server's words: the compiled English ones here.
        previousTexts_ = setNetTextSource(
            [](int32_t id) { return Language::isValidTextId(id) ? Language::compiledSource().rows[0][id] : nullptr; });
        autopilot = true; // the waves end, with their awards
        gameHooks().paintRecord = [](const ProfileData*, bool, uint32_t(&words)[12]) {
            NetRole* role = NetRole::running();
            const uint32_t paint = paintOf(role ? role->playerSecret : PlayerSecret{});
            for (uint32_t& w : words) w = paint;
        };
    }
    void TearDown() override {
        // The players take in what the server sent, and their audits are compared to its end.
        double t = session ? session->time() : 0.0;
        for (int i = 0; i < 10 && server; ++i) {
            t += frameTime;
            for (auto& [name, player] : players_)
                if (player) player->tick(t, frameTime);
        }
        for (auto& [name, player] : players_) {
            if (!player || !server) continue;
            EXPECT_TRUE(audits_.finish(*player, *server)) << testUtf8(name) << ": " << audits_.difference(*player);
        }
        players_.clear();
        others_.clear();
        ShipFixture::TearDown();
        setNetTextSource(previousTexts_);
    }

    struct Counters {
        int32_t score, lives, food, missiles, nextExtraLifeScore, extraLifeInterval;
        bool bOutOfLives;
        static Counters of(const PlayerInfo& p) {
            return {p.score, p.lives, p.food, p.missiles, p.nextExtraLifeScore, p.extraLifeInterval, p.bOutOfLives};
        }
        bool operator==(const Counters&) const = default;
    };

    void start() {
        auditSink = [this](char side, const LockstepAudit::Entry& entry) { audits_.take(side, entry); };
        // The host's own client proves its player as every client does.
        sessionClient = [](bool) -> Client* {
            auto* host = new Client(NetHost::GAME_LAN, u"RaxVesperil", 5.05, u"Player", 0.001);
            host->playerSecret = secretOf(u"host");
            return host;
        };
        // The first datagrams from every address, as the server got them.
        serverTap = [this](const Packet& datagram) {
            std::vector<std::vector<uint8_t>>& sent = sentTo(datagram.address);
            if (sent.size() < kDatagramsKept) sent.emplace_back(datagram.data(), datagram.data() + datagram.size());
        };
        startGame(NetHost::GAME_LAN);
        server->setOwnPlayer(secretOf(u"host"));
        server->ownClientAddress = client->connection->address;
        static_cast<PlayServer*>(server)->beforeJoin = [this](Server& s, Node* peer) { audits_.serverJoins(s, peer->nodeUID); };
        // The host's record before the game has begun: a new player's counters.
        PlayerInfo* host = recordOf(*server, client->hostUID);
        ASSERT_NE(host, nullptr);
        fresh_ = Counters::of(*host);
        ASSERT_EQ(fresh_.score, 0);
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    }

    // The player `who` (the label of his profile) joins (again), showing his name (`who`'s by
    // default).
    void joinAs(const WString& who, const WString& name = WString()) {
        connect(who, name);
        run(30);
        ASSERT_FALSE(player(who)->bFirstMessage) << testUtf8(who) << " is in";
    }
    // The players join in this order, showing the names given (their own where none is), and
    // each is given his points and lives.
    struct Joining {
        const char16_t* who;
        const char16_t* name;
        int32_t points, lives;
    };
    void joinWithCounters(std::initializer_list<Joining> joining) {
        for (const Joining& j : joining) joinAs(j.who, j.name ? WString(j.name) : WString());
        for (const Joining& j : joining) give(j.who, j.points, j.lives);
        run(10);
    }
    // His client asks to join; the frames are the test's.
    void connect(const WString& who, const WString& name = WString()) {
        auto made = std::make_unique<NamedPlayer>(name.empty() ? who : name, who);
        connectToServer(*made);
        players_.emplace_back(who, std::move(made));
    }
    // The player leaves (his client says so to the server), and frames go by unless at once.
    void leave(const WString& who, bool atOnce = false) {
        // (His audit agreed with the server's at every frame until now.)
        for (auto& [n, p] : players_)
            if (n == who && p) {
                taken_.erase(p.get());
                p.reset();
            }
        if (!atOnce) run(5);
    }
    // The player's program ends without a word (it crashed, or its machine went): the server
    // still counts him in the game.
    void vanish(const WString& who) {
        NamedPlayer* gone = player(who);
        ASSERT_NE(gone, nullptr);
        delete gone->connection;
        gone->connection = nullptr;
        leave(who, true);
    }
    NamedPlayer* player(const WString& who) {
        for (auto& [n, p] : players_)
            if (n == who && p) return p.get();
        return nullptr;
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
            for (auto& other : others_) other->tick(session->time(), frameTime);
            for (auto& [name, player] : players_) {
                if (!player) continue;
                player->tick(session->time(), frameTime);
                ASSERT_TRUE(audits_.compare(*player)) << testUtf8(name) << ": " << audits_.difference(*player);
                // The counters of the record the server gave him, as he took it (he may earn
                // points at once).
                if (PlayerInfo* record = player->hostUID ? recordOf(*server, player->hostUID) : nullptr)
                    if (!taken_.count(player.get())) taken_[player.get()] = {record->objectUID, Counters::of(*record)};
            }
        }
    }
    // The record the player of that name took at his last join, and its counters then.
    struct Taken {
        int32_t uid;
        Counters counters;
    };

    static PlayerInfo* recordOf(NetRole& side, uint32_t playerId) {
        for (PlayerInfo* p : rootOf(side)->players(true))
            if (p->playerId == playerId) return p;
        return nullptr;
    }
    // Every side that is in the game: the server, the host's client and every player's client.
    std::vector<NetRole*> sides() {
        std::vector<NetRole*> all{server, client};
        for (auto& [name, player] : players_)
            if (player) all.push_back(player.get());
        return all;
    }
    // The server's record of the player (who is in the game).
    PlayerInfo* serverRecordOf(const WString& who) { return recordOf(*server, player(who)->hostUID); }
    void give(const WString& who, int32_t points, int32_t lives) {
        const RoleRunningScope running(server);
        PlayerInfo* record = serverRecordOf(who);
        ASSERT_NE(record, nullptr);
        record->addScore(points);
        record->setLives(lives);
    }

    // Each side's record of that number holds these counters and shows that name (`who`'s by
    // default); for a player in the game it is his, with his paint and a ship.
    void expectRecord(int32_t uid, const Counters* counters, const WString& who, bool inGame,
                      const WString& shown = WString()) {
        const WString name = shown.empty() ? who : shown;
        const auto* serverRecord = byUid<PlayerInfo>(*server, uid);
        ASSERT_NE(serverRecord, nullptr) << testUtf8(who) << "'s record";
        for (NetRole* side : sides()) {
            SCOPED_TRACE(testUtf8(side->playerName));
            auto* record = byUid<PlayerInfo>(*side, uid);
            ASSERT_NE(record, nullptr) << testUtf8(who) << "'s record";
            EXPECT_EQ(testUtf8(record->name), testUtf8(name));
            // The key the player proved stays with the server.
            if (side != server) {
                EXPECT_FALSE(isPlayerToken(record->ownerToken));
            }
            // The same counters on every side; those given where asked for.
            EXPECT_TRUE(Counters::of(*record) == Counters::of(*serverRecord));
            if (counters) {
                EXPECT_TRUE(Counters::of(*record) == *counters)
                    << testUtf8(name) << ": score " << record->score << ", lives " << record->lives;
            }
            if (!inGame) {
                EXPECT_TRUE(record->isDummy());
                EXPECT_EQ(record->getShip(), nullptr);
                continue;
            }
            EXPECT_EQ(record->playerId, player(who)->hostUID);
            EXPECT_NE(record->getShip(), nullptr);
            EXPECT_TRUE(record->bPaintColoursKnown);
            EXPECT_EQ(record->paintColours.words[0], paintOf(secretOf(who))) << "his own paint";
        }
    }

    Taken taken(const WString& who) { return taken_.at(player(who)); }

    // Another program of the player `who` (his profile's secret) asks to join; the test ticks it
    // but follows no audit of it. It is refused or in after the frames.
    Client* anotherProgramOf(const WString& who) {
        auto made = std::make_unique<NamedPlayer>(who, who);
        connectToServer(*made);
        others_.push_back(std::move(made));
        run(30);
        return others_.back().get();
    }

    // The datagrams the server got from that address so far (the first kDatagramsKept).
    std::vector<std::vector<uint8_t>> sentFrom(const NetAddress& address) { return sentTo(address); }
    std::vector<std::vector<uint8_t>>& sentTo(const NetAddress& address) {
        for (auto& [from, sent] : wire_)
            if (from == address) return sent;
        return wire_.emplace_back(address, std::vector<std::vector<uint8_t>>{}).second;
    }
    // A peer at an address of its own sends these datagrams to the server as they were, then
    // again spoken for the peer the server's ACCEPT made of it (its own identifier in place
    // of the sender's); frames go by between them. Returns the refusals it got.
    std::vector<WString> replayFromElsewhere(const std::vector<std::vector<uint8_t>>& datagrams) {
        NetConnection thief(NetAddress(0x7F000001, 0));
        const NetAddress to(0x7F000001, server->connection->address.hostPort());
        std::vector<WString> refusals;
        uint32_t given = 0;
        const auto listen = [&] {
            std::unique_ptr<Packet> owned;
            while (Packet* in = thief.receive(owned)) {
                uint32_t marker = 0, type = 0;
                in->doRawU32(marker);
                in->doRawU32(type);
                if (marker != NetHost::kConnectionMarker) continue;
                WString text;
                if (type == NetHost::MSG_REFUSE) {
                    in->doUString(text);
                    refusals.push_back(text);
                } else if (type == NetHost::MSG_ACCEPT) {
                    double version = 0.0;
                    uint32_t serverUID = 0;
                    in->doUString(text, NetHost::kMaxNameLength);
                    in->doDouble(version);
                    in->doRawU32(serverUID);
                    in->doRawU32(given);
                }
            }
        };
        for (bool respoken : {false, true})
            for (const std::vector<uint8_t>& sent : datagrams) {
                std::vector<uint8_t> bytes = sent;
                const bool sequenced = bytes.size() >= 4 && !(bytes[0] == 0xFB && bytes[1] == 0xFC);
                if (respoken && sequenced && given)
                    for (int i = 0; i < 4; ++i) bytes[size_t(i)] = uint8_t(given >> (8 * i));
                QovNetwork::instance()->pushEmulatedPacket(bytes.data(), int32_t(bytes.size()), thief.address, to);
                run(1);
                listen();
            }
        run(10);
        listen();
        return refusals;
    }
    // The player whose client has that host identifier is in the game with that record, and
    // no other peer on the server is known by the key he proved.
    void expectStillIn(Client& side, int32_t recordUid) {
        EXPECT_EQ(side.quitReason, NetRole::QUIT_NONE);
        Node* node = server->findNodeByUID(side.hostUID);
        ASSERT_NE(node, nullptr) << "his connection is there";
        EXPECT_TRUE(node->bAnswered);
        EXPECT_EQ(std::count_if(server->nodes.begin(), server->nodes.end(),
                                [&](const std::unique_ptr<Node>& n) { return n->playerToken == node->playerToken; }),
                  1);
        PlayerInfo* record = recordOf(*server, side.hostUID);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->objectUID, recordUid) << "his own record";
        EXPECT_EQ(record->ownerToken, node->playerToken);
    }

    NetTextSource previousTexts_;
    static constexpr size_t kDatagramsKept = 40;
    std::vector<std::pair<NetAddress, std::vector<std::vector<uint8_t>>>> wire_;
    std::vector<std::unique_ptr<Client>> others_;
    LateJoinAudit audits_;
    std::map<const NamedPlayer*, Taken> taken_;
    std::vector<std::pair<WString, std::unique_ptr<NamedPlayer>>> players_;
    Counters fresh_{}; // a record as a player who joins at the game's start finds it
};

TEST_F(PlayerRecordsTest, APlayerWhoComesBackAfterANewcomerJoinedGetsHisOwnRecordAndTheNewcomerANewOne) {
    start();
    if (HasFatalFailure()) return;
    joinAs(u"Ada");
    give(u"Ada", 28600, 3);
    run(10);
    const int32_t adaUid = taken(u"Ada").uid;
    const Counters ada = Counters::of(*serverRecordOf(u"Ada"));
    ASSERT_GE(ada.score, 28600);

    leave(u"Ada");
    expectRecord(adaUid, &ada, u"Ada", false);
    // A newcomer joins before Ada comes back: a place of his own, a new player's counters.
    joinAs(u"Bea");
    const int32_t beaUid = taken(u"Bea").uid;
    EXPECT_NE(beaUid, adaUid) << "not Ada's record";
    EXPECT_TRUE(taken(u"Bea").counters == fresh_) << "a new player's counters, score " << taken(u"Bea").counters.score;
    expectRecord(beaUid, nullptr, u"Bea", true);
    expectRecord(adaUid, &ada, u"Ada", false);

    // A wave ends with its awards while Ada is away: her record earns nothing.
    const size_t seen = serverStates.size();
    const auto waveEnded = [&] {
        return std::count(serverStates.begin() + long(seen), serverStates.end(), GameController::STATE_WAVE_END) > 0;
    };
    for (int i = 0; i < 4000 && !waveEnded(); ++i) run(1);
    ASSERT_TRUE(waveEnded());
    run(40);
    expectRecord(adaUid, &ada, u"Ada", false);

    joinAs(u"Ada");
    EXPECT_EQ(taken(u"Ada").uid, adaUid) << "her own record";
    EXPECT_TRUE(taken(u"Ada").counters == ada) << "with her counters";
    expectRecord(adaUid, nullptr, u"Ada", true);
    expectRecord(beaUid, nullptr, u"Bea", true);
    EXPECT_EQ(rootOf(*server)->countPlayers(), 3);
}

TEST_F(PlayerRecordsTest, TwoPlayersWhoLeaveAndComeBackInTheOtherOrderEachGetTheirOwn) {
    start();
    if (HasFatalFailure()) return;
    joinWithCounters({{u"Ada", nullptr, 3114070, 2}, {u"Bea", nullptr, 436950, 4}});
    const int32_t adaUid = taken(u"Ada").uid;
    const int32_t beaUid = taken(u"Bea").uid;
    Counters ada = Counters::of(*serverRecordOf(u"Ada"));
    Counters bea = Counters::of(*serverRecordOf(u"Bea"));
    // Each back in her own record, with her counters, and both held.
    const auto expectBothBack = [&] {
        EXPECT_EQ(taken(u"Ada").uid, adaUid);
        EXPECT_EQ(taken(u"Bea").uid, beaUid);
        EXPECT_TRUE(taken(u"Ada").counters == ada);
        EXPECT_TRUE(taken(u"Bea").counters == bea);
        expectRecord(adaUid, nullptr, u"Ada", true);
        expectRecord(beaUid, nullptr, u"Bea", true);
    };

    leave(u"Ada");
    leave(u"Bea");
    // Bea first, then Ada.
    joinAs(u"Bea");
    joinAs(u"Ada");
    expectBothBack();

    // Both leave, and come back in the same frame.
    ada = Counters::of(*serverRecordOf(u"Ada"));
    bea = Counters::of(*serverRecordOf(u"Bea"));
    leave(u"Ada");
    leave(u"Bea");
    connect(u"Bea");
    connect(u"Ada");
    run(30);
    expectBothBack();
    EXPECT_EQ(rootOf(*server)->countPlayers(), 3);
}

// Four places (the server's players): with every place held or kept for a player who left, a
// newcomer takes the place of the player who left first, with a new player's counters; the
// other who left still finds his own.
TEST_F(PlayerRecordsTest, WhereNoPlaceIsFreeANewcomerTakesThePlaceOfThePlayerWhoLeftFirstWithNewCounters) {
    start();
    if (HasFatalFailure()) return;
    joinAs(u"Ada");
    joinAs(u"Bea");
    joinAs(u"Cid");
    give(u"Ada", 5000, 2);
    give(u"Bea", 6000, 4);
    run(10);
    const int32_t adaUid = taken(u"Ada").uid;
    const Counters ada = Counters::of(*serverRecordOf(u"Ada"));
    leave(u"Bea");
    leave(u"Ada");
    joinAs(u"Dan");
    EXPECT_EQ(rootOf(*server)->players(true).size(), 4u) << "no fifth place";
    EXPECT_TRUE(taken(u"Dan").counters == fresh_) << "a new player's counters, score " << taken(u"Dan").counters.score;
    expectRecord(taken(u"Dan").uid, nullptr, u"Dan", true);
    for (NetRole* side : sides()) {
        int beas = 0;
        for (PlayerInfo* p : rootOf(*side)->players(true)) beas += p->name == u"Bea";
        EXPECT_EQ(beas, 0) << "Bea's place went to Dan, without her counters";
    }
    expectRecord(adaUid, &ada, u"Ada", false);
    joinAs(u"Ada");
    EXPECT_EQ(taken(u"Ada").uid, adaUid);
    EXPECT_TRUE(taken(u"Ada").counters == ada);
    expectRecord(adaUid, nullptr, u"Ada", true);
}

// Three players of one profile name ("Pilot"), each with a profile of his own: the server names
// them by their order of joining, and those names pass from one to another as they leave and
// come back; each still gets his own record every time, and shows his earlier name again where
// nobody else bears it.
TEST_F(PlayerRecordsTest, PlayersOfOneProfileNameEachGetTheirOwnRecordWhateverNameTheServerGaveThem) {
    start();
    if (HasFatalFailure()) return;
    joinWithCounters({{u"first", u"Pilot", 58000, 5}, {u"second", u"Pilot", 6700, 1}});
    const int32_t firstUid = taken(u"first").uid;
    const int32_t secondUid = taken(u"second").uid;
    Counters first = Counters::of(*serverRecordOf(u"first"));
    Counters second = Counters::of(*serverRecordOf(u"second"));
    expectRecord(firstUid, &first, u"first", true, u"Pilot");
    expectRecord(secondUid, &second, u"second", true, u"Pilot-1");
    // Both back in their own records with their own counters, paint and names.
    const auto expectBothBack = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(taken(u"first").uid, firstUid);
        EXPECT_EQ(taken(u"second").uid, secondUid);
        EXPECT_TRUE(taken(u"first").counters == first) << "score " << taken(u"first").counters.score;
        EXPECT_TRUE(taken(u"second").counters == second) << "score " << taken(u"second").counters.score;
        expectRecord(firstUid, nullptr, u"first", true, u"Pilot");
        expectRecord(secondUid, nullptr, u"second", true, u"Pilot-1");
        EXPECT_EQ(rootOf(*server)->countPlayers(), 3);
    };

    // Both leave; the second comes back first (the server names him "Pilot" at first).
    leave(u"first");
    leave(u"second");
    joinAs(u"second", u"Pilot");
    joinAs(u"first", u"Pilot");
    expectBothBack("back in the other order");

    // Both leave, and come back in the same frame.
    first = Counters::of(*serverRecordOf(u"first"));
    second = Counters::of(*serverRecordOf(u"second"));
    leave(u"first");
    leave(u"second");
    connect(u"second", u"Pilot");
    connect(u"first", u"Pilot");
    run(30);
    expectBothBack("back at once");

    // The first leaves and a newcomer of the same name joins before he comes back: the freed
    // name "Pilot" is the newcomer's now, with a new player's counters.
    first = Counters::of(*serverRecordOf(u"first"));
    leave(u"first");
    joinAs(u"newcomer", u"Pilot");
    const int32_t newcomerUid = taken(u"newcomer").uid;
    EXPECT_NE(newcomerUid, firstUid);
    EXPECT_NE(newcomerUid, secondUid);
    EXPECT_TRUE(taken(u"newcomer").counters == fresh_) << "score " << taken(u"newcomer").counters.score;
    expectRecord(newcomerUid, nullptr, u"newcomer", true, u"Pilot");
    expectRecord(firstUid, &first, u"first", false, u"Pilot");
    joinAs(u"first", u"Pilot");
    EXPECT_EQ(taken(u"first").uid, firstUid);
    EXPECT_TRUE(taken(u"first").counters == first) << "score " << taken(u"first").counters.score;
    expectRecord(firstUid, nullptr, u"first", true, u"Pilot-2");
    expectRecord(newcomerUid, nullptr, u"newcomer", true, u"Pilot");
    EXPECT_EQ(rootOf(*server)->countPlayers(), 4);

    // The second leaves and comes back at once.
    second = Counters::of(*serverRecordOf(u"second"));
    leave(u"second", true);
    joinAs(u"second", u"Pilot");
    EXPECT_EQ(taken(u"second").uid, secondUid);
    EXPECT_TRUE(taken(u"second").counters == second) << "score " << taken(u"second").counters.score;
    expectRecord(secondUid, nullptr, u"second", true, u"Pilot-1");

    // The first's program ends without a word and, started again with his profile, joins the
    // full game once his old connection has gone silent, before the server has dropped it: his
    // old connection goes, his record is his.
    first = Counters::of(*serverRecordOf(u"first"));
    vanish(u"first");
    run(40);
    joinAs(u"first", u"Pilot");
    EXPECT_EQ(taken(u"first").uid, firstUid);
    EXPECT_TRUE(taken(u"first").counters == first) << "score " << taken(u"first").counters.score;
    expectRecord(firstUid, nullptr, u"first", true, u"Pilot-2");
    expectRecord(newcomerUid, nullptr, u"newcomer", true, u"Pilot");
    expectRecord(secondUid, nullptr, u"second", true, u"Pilot-1");
    EXPECT_EQ(rootOf(*server)->countPlayers(), 4);
    EXPECT_EQ(server->countNodes(), 4) << "the old connection is gone";
}

// Whatever a player's client sent while joining, copied and sent again from another address
// (as it was, or spoken for the peer the server makes of the copier), proves nothing: the
// copier gets neither the player's place nor his record and never puts him out; the same at
// his return, and for the host's own client.
TEST_F(PlayerRecordsTest, ACopyOfWhatAPlayersClientSentProvesNothingFromAnotherAddress) {
    start();
    if (HasFatalFailure()) return;
    const int32_t hostRecord = recordOf(*server, client->hostUID)->objectUID;
    joinAs(u"Ada");
    give(u"Ada", 58000, 3);
    run(10);
    const int32_t adaUid = taken(u"Ada").uid;
    const int32_t players = rootOf(*server)->countPlayers();

    const std::vector<WString> refused = replayFromElsewhere(sentFrom(player(u"Ada")->connection->address));
    EXPECT_EQ(refused, std::vector<WString>{u"Incompatible game."}) << "its copied proof fails";
    expectStillIn(*player(u"Ada"), adaUid);
    replayFromElsewhere(sentFrom(client->connection->address));
    expectStillIn(*client, hostRecord);
    EXPECT_EQ(rootOf(*server)->countPlayers(), players);
    EXPECT_EQ(server->countNodes(), 2);

    // Her return: a copy of that proves nothing either, and her record stays hers.
    const Counters ada = Counters::of(*serverRecordOf(u"Ada"));
    leave(u"Ada");
    joinAs(u"Ada");
    ASSERT_EQ(taken(u"Ada").uid, adaUid);
    EXPECT_TRUE(taken(u"Ada").counters == ada);
    replayFromElsewhere(sentFrom(player(u"Ada")->connection->address));
    expectStillIn(*player(u"Ada"), adaUid);
    expectStillIn(*client, hostRecord);
    expectRecord(adaUid, nullptr, u"Ada", true);
    EXPECT_EQ(rootOf(*server)->countPlayers(), players);
}

// A second program of a player in the game (two windows, a copied user-data folder) is refused
// in words that say why, and the first plays on with his place and record; the host's player
// is in his game from its start. Only a program gone silent gives way to its player's join.
TEST_F(PlayerRecordsTest, ASecondProgramOfAPlayingPlayerIsRefusedAndOneGoneSilentGivesWay) {
    start();
    if (HasFatalFailure()) return;
    const int32_t hostRecord = recordOf(*server, client->hostUID)->objectUID;
    joinAs(u"Ada");
    give(u"Ada", 5563961, 2);
    run(10);
    const int32_t adaUid = taken(u"Ada").uid;
    const Counters ada = Counters::of(*serverRecordOf(u"Ada"));

    for (const char16_t* who : {u"Ada", u"host"}) {
        SCOPED_TRACE(testUtf8(who));
        Client* second = anotherProgramOf(who);
        EXPECT_EQ(second->quitReason, NetRole::QUIT_JOIN_REFUSED);
        EXPECT_EQ(testUtf8(second->getQuitReasonText()), "This player is already in the game.");
        EXPECT_TRUE(second->nodes.empty());
        expectStillIn(*player(u"Ada"), adaUid);
        expectStillIn(*client, hostRecord);
        EXPECT_EQ(server->countNodes(), 2);
    }
    // The host's client is his even when it has been silent a while (a long stall).
    server->findNodeByUID(client->hostUID)->timeLastReceived -= 3.0;
    EXPECT_EQ(anotherProgramOf(u"host")->quitReason, NetRole::QUIT_JOIN_REFUSED);
    expectStillIn(*client, hostRecord);

    // Ada's program ends without a word; once it has gone silent, her next program is her.
    const Counters before = Counters::of(*serverRecordOf(u"Ada"));
    EXPECT_GE(before.score, ada.score);
    vanish(u"Ada");
    run(40);
    joinAs(u"Ada");
    EXPECT_EQ(taken(u"Ada").uid, adaUid);
    EXPECT_TRUE(taken(u"Ada").counters == before) << "score " << taken(u"Ada").counters.score;
    expectRecord(adaUid, nullptr, u"Ada", true);
    EXPECT_EQ(server->countNodes(), 2) << "the silent connection is gone";
}

// Where no place is free a newcomer takes the left record that holds least: newcomers who come
// and go, in any order, until every place has been taken, never cost an away player his score.
// Rows: newcomers joining (+) and leaving (-) while Ada is away, in four places.
class PlacesTable : public PlayerRecordsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PlacesTable, APlayerAwayComesBackToHisOwnRecordWhateverNewcomersCameAndWent) {
    autopilot = false; // the newcomers earn nothing
    start();
    if (HasFatalFailure()) return;
    joinAs(u"Ada");
    give(u"Ada", 58000, 3);
    run(10);
    const int32_t adaUid = taken(u"Ada").uid;
    const Counters ada = Counters::of(*serverRecordOf(u"Ada"));
    leave(u"Ada");
    const std::string events = GetParam();
    for (size_t i = 0; i + 1 < events.size(); i += 3) {
        const WString who(1, char16_t(events[i + 1]));
        if (events[i] == '+')
            joinAs(who);
        else
            leave(who);
        if (HasFatalFailure()) return;
        ASSERT_LE(rootOf(*server)->players(true).size(), 4u);
        expectRecord(adaUid, &ada, u"Ada", false);
    }
    joinAs(u"Ada");
    EXPECT_EQ(taken(u"Ada").uid, adaUid);
    EXPECT_TRUE(taken(u"Ada").counters == ada) << "score " << taken(u"Ada").counters.score;
    expectRecord(adaUid, nullptr, u"Ada", true);
}

INSTANTIATE_TEST_SUITE_P(NewcomersInEveryOrder, PlacesTable,
                         ::testing::Values("+B -B +C -C +D -D +E -E", "+B +C -B +D -C -D +E", "+B +C -C -B +D +E",
                                           "+B -B +C +D -C -D +E -E +F"));

} // namespace
