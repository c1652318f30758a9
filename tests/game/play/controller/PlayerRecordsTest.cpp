// A player's record is his: in a network game a player who leaves and comes back gets the
// record he left, with its score, lives and paint, also when a newcomer joined meanwhile, and
// two players who come back in the other order each get their own; a newcomer starts as a
// player who joined at the game's start, never with another's counters (where no place is free,
// in a left player's place with a new player's counters); a left record earns nothing while its
// player is away. The lockstep audit of every joiner is followed from his join on, and the
// session compares the host's client's with the server's.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LateJoinAudit.h"
#include "ShipFixture.h"
#include "net/RoleRunningScope.h"

namespace {

// A player's client under his own name, its audit followed.
class NamedPlayer : public Client {
public:
    explicit NamedPlayer(const WString& name) : Client(NetHost::GAME_LAN, u"RaxVesperil", 5.05, name, 0.001) {
        audit.bEnabled = true;
    }
};

// Each player's client paints his ship in colours of his own name.
uint32_t paintOfName(const WString& name) {
    uint32_t h = 2166136261u;
    for (char16_t c : name) h = (h ^ uint32_t(c)) * 16777619u;
    return 0xFF000000u | (h & 0x00FFFFFFu) | 1u;
}

class PlayerRecordsTest : public ShipFixture {
protected:
    void SetUp() override {
        ShipFixture::SetUp();
        autopilot = true; // the waves end, with their awards
        gameHooks().paintRecord = [](const ProfileData*, bool, uint32_t(&words)[12]) {
            NetRole* role = NetRole::running();
            const uint32_t paint = paintOfName(role ? role->playerName : WString());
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
        ShipFixture::TearDown();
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
        startGame(NetHost::GAME_LAN);
        static_cast<PlayServer*>(server)->beforeJoin = [this](Server& s, Node* peer) { audits_.serverJoins(s, peer->nodeUID); };
        // The host's record before the game has begun: a new player's counters.
        PlayerInfo* host = recordOf(*server, client->hostUID);
        ASSERT_NE(host, nullptr);
        fresh_ = Counters::of(*host);
        ASSERT_EQ(fresh_.score, 0);
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    }

    // The player of that name joins (again).
    void joinAs(const WString& name) {
        auto player = std::make_unique<NamedPlayer>(name);
        connectToServer(*player);
        players_.emplace_back(name, std::move(player));
        run(30);
        ASSERT_FALSE(playerNamed(name)->bFirstMessage) << testUtf8(name) << " is in";
    }
    // The player of that name leaves.
    void leave(const WString& name) {
        // (His audit agreed with the server's at every frame until now.)
        for (auto& [n, player] : players_)
            if (n == name && player) {
                taken_.erase(player.get());
                player.reset();
            }
        run(5);
    }
    NamedPlayer* playerNamed(const WString& name) {
        for (auto& [n, player] : players_)
            if (n == name && player) return player.get();
        return nullptr;
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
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
    // The server's record of the player of that name (who is in the game).
    PlayerInfo* serverRecordOf(const WString& name) { return recordOf(*server, playerNamed(name)->hostUID); }
    void give(const WString& name, int32_t points, int32_t lives) {
        const RoleRunningScope running(server);
        PlayerInfo* record = serverRecordOf(name);
        ASSERT_NE(record, nullptr);
        record->addScore(points);
        record->setLives(lives);
    }

    // Each side's record of that number holds these counters (and, for a player in the game, is
    // his, with his paint and a ship).
    void expectRecord(int32_t uid, const Counters* counters, const WString& name, bool inGame) {
        const auto* serverRecord = byUid<PlayerInfo>(*server, uid);
        ASSERT_NE(serverRecord, nullptr) << testUtf8(name) << "'s record";
        for (NetRole* side : sides()) {
            SCOPED_TRACE(testUtf8(side->playerName));
            auto* record = byUid<PlayerInfo>(*side, uid);
            ASSERT_NE(record, nullptr) << testUtf8(name) << "'s record";
            EXPECT_EQ(testUtf8(record->name), testUtf8(name));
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
            EXPECT_EQ(record->playerId, playerNamed(name)->hostUID);
            EXPECT_NE(record->getShip(), nullptr);
            EXPECT_TRUE(record->bPaintColoursKnown);
            EXPECT_EQ(record->paintColours.words[0], paintOfName(name)) << "his own paint";
        }
    }

    Taken taken(const WString& name) { return taken_.at(playerNamed(name)); }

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
    joinAs(u"Ada");
    joinAs(u"Bea");
    give(u"Ada", 3114070, 2);
    give(u"Bea", 436950, 4);
    run(10);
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
    for (const char16_t* name : {u"Bea", u"Ada"}) {
        auto player = std::make_unique<NamedPlayer>(name);
        connectToServer(*player);
        players_.emplace_back(name, std::move(player));
    }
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

} // namespace
