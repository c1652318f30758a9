// Playing together in one process: a network game's server, its player's client and a second
// player who joins late, leaves and comes back. A player who leaves takes his ship out of the
// game and every side is told; when he comes back he takes his record over again with its
// counters and a new ship in his own paint (PlayerRecordsTest: newcomers between); a pause ends when its player leaves; a ship out of lives flies
// along, fires and is told how. Every case keeps the lockstep audit of the server and the
// first client.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShipFixture.h"
#include "fx/GameText.h"
#include "hud/ContextHud.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "net/NetTexts.h"
#include "net/RoleRunningScope.h"
#include "player/SpaceshipModel.h"

namespace {

// A player's client that keeps what its screen's notice list shows (the match-making screen's
// client shows them in its corner).
class NoticeListClient : public Client {
public:
    explicit NoticeListClient(const WString& name) : Client(NetHost::GAME_LAN, u"RaxVesperil", 5.05, name, 0.001) {}
    bool showNotice(const WString& text) override {
        notices.push_back(testUtf8(text));
        return true;
    }
    std::vector<std::string> notices;
};

class PlayingTogetherTest : public ShipFixture {
protected:
    void SetUp() override {
        ShipFixture::SetUp();
        invincibleShips = true;
    }

    // A network game with the session's player, then the late player in it.
    void startTogether() {
        startGame(NetHost::GAME_LAN);
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
        late = join();
        frames(20);
        ASSERT_FALSE(late->bFirstMessage);
    }

    // The record of the player that a client serves, as a side holds it (null: none).
    static PlayerInfo* recordOf(NetRole& side, uint32_t playerId) {
        for (PlayerInfo* p : rootOf(side)->players(true))
            if (p->playerId == playerId) return p;
        return nullptr;
    }
    static PlayerInfo* byUidRecord(NetRole& side, int32_t uid) { return byUid<PlayerInfo>(side, uid); }
    static std::vector<std::string> messages(NetRole& side) {
        std::vector<std::string> out;
        for (const WString& line : rootOf(side)->systemMessages) out.push_back(testUtf8(line));
        return out;
    }
    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    static ContextHud* hudOf(GameController* game) { return static_cast<ContextHud*>(game->contextHud); }
};

TEST_F(PlayingTogetherTest, ALeavingPlayersShipLeavesTheGameAndEveryoneIsTold) {
    startTogether();
    const uint32_t lateId = late->hostUID;
    PlayerInfo* record = recordOf(*server, lateId);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->getShip(), nullptr);
    const int32_t recordUid = record->objectUID;
    const int32_t shipUid = record->getShip()->objectUID;
    ASSERT_NE(byUid<PlayerObject>(*client, shipUid), nullptr) << "the other screen shows his ship";
    EXPECT_TRUE(has(messages(*client), "Player 'Pilot' joined."));

    late.reset();
    frames(3);
    for (NetRole* side : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        PlayerInfo* left = byUidRecord(*side, recordUid);
        ASSERT_NE(left, nullptr) << "the record stays for him to come back to";
        EXPECT_TRUE(left->isDummy());
        EXPECT_EQ(left->getShip(), nullptr);
        EXPECT_EQ(byUid<PlayerObject>(*side, shipUid), nullptr) << "no ship of his on any side";
        EXPECT_EQ(rootOf(*side)->countPlayers(), 1);
    }
    EXPECT_TRUE(has(messages(*client), "Player 'Pilot' has left the game."));
}

TEST_F(PlayingTogetherTest, ARejoiningPlayerGetsHisRecordBackWithANewShipInHisOwnPaint) {
    profile->extrasEnabled[ProfileData::UNLOCKABLESPACESHIP_GOLD] = 1;
    startTogether();
    PlayerInfo* record = recordOf(*server, late->hostUID);
    ASSERT_NE(record, nullptr);
    const int32_t recordUid = record->objectUID;
    {
        const RoleRunningScope running(server);
        record->addScore(7600);
        record->setLives(3);
    }
    frames(5);
    const ShipPaintColours paint = record->paintColours;
    ASSERT_TRUE(record->bPaintColoursKnown);

    late.reset();
    frames(40);
    late = join();
    frames(30);
    ASSERT_FALSE(late->bFirstMessage);
    for (NetRole* side : {static_cast<NetRole*>(server), static_cast<NetRole*>(client), static_cast<NetRole*>(late.get())}) {
        PlayerInfo* back = byUidRecord(*side, recordUid);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->playerId, late->hostUID) << "his old record";
        EXPECT_EQ(back->score, 7600);
        EXPECT_EQ(back->lives, 3);
        EXPECT_FALSE(back->bOutOfLives);
        auto* ship = dynamic_cast<PlayerObject*>(back->getShip());
        ASSERT_NE(ship, nullptr) << "a new ship";
        EXPECT_EQ(ship->state, PlayerObject::STATE_FLYING);
        // His paint on every screen, his own too.
        EXPECT_TRUE(back->bPaintColoursKnown);
        EXPECT_NE(back->paintStamp, 0u);
        EXPECT_TRUE(std::equal(std::begin(back->paintColours.words), std::end(back->paintColours.words),
                               std::begin(paint.words)));
    }
    EXPECT_TRUE(has(messages(*client), "Player 'Pilot' has left the game."));
    EXPECT_EQ(messages(*client).back(), "Player 'Pilot' joined.");
    EXPECT_EQ(rootOf(*server)->countPlayers(), 2);
}

TEST_F(PlayingTogetherTest, ARecordOutOfLivesComesBackWithAShipThatFliesAlong) {
    startTogether();
    PlayerInfo* record = recordOf(*server, late->hostUID);
    ASSERT_NE(record, nullptr);
    const int32_t recordUid = record->objectUID;
    {
        const RoleRunningScope running(server);
        record->setLives(0);
    }
    frames(3);
    late.reset();
    frames(10);
    late = join();
    frames(30);
    for (NetRole* side : {static_cast<NetRole*>(server), static_cast<NetRole*>(client), static_cast<NetRole*>(late.get())}) {
        PlayerInfo* back = byUidRecord(*side, recordUid);
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(back->bOutOfLives);
        auto* ship = dynamic_cast<PlayerObject*>(back->getShip());
        ASSERT_NE(ship, nullptr);
        EXPECT_EQ(ship->state, PlayerObject::STATE_ZOMBIE);
    }
    EXPECT_EQ(hudOf(rootOf(*late)->gameController)->messenger9.text, gameText(TXT_TIPZOMBIE));
}

TEST_F(PlayingTogetherTest, APauseEndsWhenThePlayerWhoPausedLeaves) {
    startTogether();
    // The late player hits Escape: the game pauses for everyone.
    recordOf(*late, late->hostUID)->pendingKeyCode = MyRootObject::kEscapeKey;
    frames(3);
    ASSERT_NE(rootOf(*server)->contextOverlay, nullptr);
    EXPECT_EQ(rootOf(*server)->pausedBy(), late->hostUID);
    EXPECT_NE(rootOf(*client)->contextOverlay, nullptr);
    EXPECT_TRUE(serverGame()->bDisabled);

    late.reset();
    frames(3);
    EXPECT_EQ(rootOf(*server)->contextOverlay, nullptr) << "nobody is left to resume it";
    EXPECT_EQ(rootOf(*client)->contextOverlay, nullptr);
    frames(1);
    EXPECT_FALSE(serverGame()->bDisabled);
    EXPECT_FALSE(clientGame()->bDisabled);

    // A pause of the player who stays outlasts another's leaving.
    late = join();
    frames(20);
    recordOf(*client, client->hostUID)->pendingKeyCode = MyRootObject::kEscapeKey;
    frames(3);
    ASSERT_NE(rootOf(*server)->contextOverlay, nullptr);
    EXPECT_EQ(rootOf(*server)->pausedBy(), client->hostUID);
    late.reset();
    frames(3);
    EXPECT_NE(rootOf(*server)->contextOverlay, nullptr);
}

TEST_F(PlayingTogetherTest, AShipOutOfLivesFliesAlongFiresForNothingAndIsToldSo) {
    startTogether();
    PlayerInfo* mine = recordOf(*server, client->hostUID);
    auto* ship = dynamic_cast<PlayerObject*>(mine->getShip());
    ASSERT_NE(ship, nullptr);
    {
        const RoleRunningScope running(server);
        mine->setLives(1);
        rootOf(*server)->bInvincibleShips = false;
        ship->damage(nullptr, PlayerObject::kCrashDamage, 1, false, 0.0f, 0.0f, 0.0f, nullptr);
        rootOf(*server)->bInvincibleShips = true;
    }
    frames(int(PlayerObject::kZombieDelay / frameTime) + 3);
    ASSERT_TRUE(mine->bOutOfLives);
    ASSERT_EQ(ship->state, PlayerObject::STATE_ZOMBIE);
    auto* seen = byUid<PlayerObject>(*client, ship->objectUID);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->state, PlayerObject::STATE_ZOMBIE);
    EXPECT_FALSE(seen->bHidden);
    EXPECT_EQ(serverGame()->state, GameController::STATE_WAVE_RUNNING) << "the other player plays on";
    // His own screen alone tells him what is left to do.
    EXPECT_EQ(hudOf(clientGame())->messenger9.text, gameText(TXT_TIPZOMBIE));
    EXPECT_NE(hudOf(rootOf(*late)->gameController)->messenger9.text, gameText(TXT_TIPZOMBIE));

    // Fire plays along: the weapon fires (and heats), the score stays.
    const int32_t score = mine->score;
    ASSERT_EQ(ship->heatReserve, PlayerObject::kHeatFull);
    hold({plat::DIK_SPACE});
    frames(30);
    hold({});
    EXPECT_LT(ship->heatReserve, PlayerObject::kHeatFull);
    frames(30);
    EXPECT_EQ(mine->score, score);
    EXPECT_EQ(recordOf(*client, client->hostUID)->score, score);
}

// A lost game tells every player that it is over: the player whose ship ran out of lives first
// and the one who left and came back too. The host's program ends its server as soon as its own
// client has read the end, so another client may find the game's last message and the server's
// goodbye in one go: the goodbye says why, and a reason the game gave first stands.
TEST_F(PlayingTogetherTest, EveryPlayerOfALostGameIsToldItIsOver) {
    startTogether();
    late.reset();
    frames(20);
    late = join();
    frames(30);
    ASSERT_FALSE(late->bFirstMessage);
    for (Client* player : {static_cast<Client*>(client), static_cast<Client*>(late.get())}) {
        {
            const RoleRunningScope running(server);
            recordOf(*server, player->hostUID)->setLives(0);
        }
        frames(40);
    }
    // The session's client (the host's) reads the end as it comes; the late one has not
    // taken in the server's last message when the host ends the server.
    const auto finished = [this] {
        return std::find(serverStates.begin(), serverStates.end(), GameController::STATE_FINISHED) != serverStates.end();
    };
    for (int i = 0; i < 4000 && !finished(); ++i) {
        session->frame();
        if (!finished()) late->tick(session->time(), frameTime);
    }
    ASSERT_TRUE(finished());
    double t = session->time();
    for (int i = 0; i < 10 && client->quitReason == NetRole::QUIT_NONE; ++i) client->tick(t += frameTime, frameTime);
    ASSERT_EQ(client->quitReason, NetRole::QUIT_GAMEOVER);
    {
        const RoleRunningScope running(server);
        server->disconnectAll();
    }
    t += frameTime;
    late->tick(t, frameTime);
    client->tick(t, frameTime);
    // What each player's match-making screen reads, in English.
    const NetTextSource before = setNetTextSource(
        [](int32_t id) { return Language::isValidTextId(id) ? Language::compiledSource().rows[0][id] : nullptr; });
    for (Client* player : {static_cast<Client*>(client), static_cast<Client*>(late.get())}) {
        EXPECT_EQ(player->quitReason, NetRole::QUIT_GAMEOVER) << testUtf8(player->playerName);
        EXPECT_EQ(testUtf8(player->getQuitReasonText()), "Game over.") << testUtf8(player->playerName);
    }
    setNetTextSource(before);
    skipAudit = true; // the server has ended: nothing more to compare
}

// Every player is told of every join on his screen's notice list, once: the players in the
// game of the newcomer, and the newcomer of each player already there. Here a guest ("Bob")
// reaches the server before the host's own client, as he can when he connects at once; later
// two players join in one frame.
TEST_F(PlayingTogetherTest, EveryPlayerIsToldOfEveryJoinOnce) {
    NoticeListClient* bob = nullptr;
    sessionClient = [&bob](bool) { return bob = new NoticeListClient(u"Bob"); };
    startGame(NetHost::GAME_LAN);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
    NoticeListClient host(u"Host"), carol(u"Carol"), dave(u"Dave");
    std::vector<NoticeListClient*> joined;
    const auto run = [&](int n) {
        for (int i = 0; i < n; ++i) {
            frame();
            for (NoticeListClient* c : joined) c->tick(session->time(), frameTime);
        }
    };
    connectToServer(host);
    joined.push_back(&host);
    run(20);
    ASSERT_FALSE(host.bFirstMessage);
    connectToServer(carol);
    connectToServer(dave);
    joined.push_back(&carol);
    joined.push_back(&dave);
    run(20);
    ASSERT_FALSE(dave.bFirstMessage);
    ASSERT_EQ(rootOf(*server)->countPlayers(), 4);
    for (NoticeListClient* screen : {bob, &host, &carol, &dave}) {
        SCOPED_TRACE(testUtf8(screen->playerName));
        for (const char* name : {"Bob", "Host", "Carol", "Dave"}) {
            if (testUtf8(screen->playerName) == name) continue;
            const std::string line = std::string("Player '") + name + "' joined.";
            EXPECT_EQ(std::count(screen->notices.begin(), screen->notices.end(), line), 1) << line;
        }
    }
}

} // namespace
