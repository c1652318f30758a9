// The match-making screen: a game in this process from construction to play and to its end,
// registration against a silent master server, a master server played by the test (replies a
// state does not take, matches naming unusable peers, a click and a match in one frame, the
// host's heartbeats, a match reaching the running game, errors, Try again), the master server
// the player names in the settings, and ports that cannot be opened.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "NetManagerFixture.h"
#include "base/Text.h"
#include "config/MemoryIniFile.h"
#include "core/Qov.h"
#include "global/Global.h"
#include "gui/MenuButton.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "netgame/ClientListener.h"
#include "net/RoleRunningScope.h"
#include "plat/KeyCodes.h"
#include "screens/ContextMessageBox.h"

namespace {

int highscoreScreens = 0;
Context* countHighscores() {
    ++highscoreScreens;
    return new Context();
}

class ContextNetManagerTest : public NetManagerFixture {
protected:
    // The server's game makes more objects in its network tick than a client takes.
    void overflowTheServersTick() {
        const RoleRunningScope serverCode(manager->server);
        static_cast<ReplicaRoot*>(manager->server->root)->spawnWave(int32_t(NetRole::kMaxCreationsPerMessage) + 1);
    }
    // Whether a hosting heartbeat with this player count reaches the master server within
    // two seconds (heartbeats already received are skipped).
    bool hostReports(int32_t players) {
        masterInbox();
        for (int i = 0; i < 40; ++i) {
            frame();
            for (const auto& bytes : masterInbox()) {
                MasterMessage heartbeat;
                if (readHeartbeat(bytes, heartbeat) && heartbeat.bHosting && heartbeat.players == players) return true;
            }
        }
        return false;
    }
};

TEST_F(ContextNetManagerTest, ALocalGameReachesPlayAndEndsByItsQuitReason) {
    struct Case {
        int32_t gameType;
        int32_t quitReason;
        int expectedHighscoreScreens;
    } cases[] = {
        {NetHost::GAME_LOCAL, NetRole::QUIT_GAMEOVER, 1},
        {NetHost::GAME_LOCAL, NetRole::QUIT_USER, 0},
        {NetHost::GAME_LOCAL2, NetRole::QUIT_GAMEOVER, 0},
    };
    ContextNetManager::highscoresMaker = countHighscores;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameType * 10 + c.quitReason);
        highscoreScreens = 0;
        open(c.gameType);
        // Construction already made the roles and waits for the own client.
        EXPECT_EQ(manager->state, ContextNetManager::WAITING_FOR_LOCAL_CONNECT);
        ASSERT_NE(manager->server, nullptr);
        ASSERT_NE(manager->client, nullptr);
        EXPECT_EQ(manager->secondClient != nullptr, c.gameType == NetHost::GAME_LOCAL2);
        EXPECT_EQ(manager->server->maxNodes, c.gameType == NetHost::GAME_LOCAL2 ? 2 : 1);
        EXPECT_EQ(manager->client->tickInterval, 0.001);

        // Play begins in the frame in which the client has heard from its server (until then
        // the server may still refuse it).
        int frames = 0;
        while (manager->state != ContextNetManager::PLAY && frames < 40) {
            frame();
            ++frames;
            if (manager->state != ContextNetManager::PLAY && manager->client->countNodes() > 0) {
                EXPECT_EQ(manager->client->nodes.front()->sequenceIn, 0);
            }
        }
        ASSERT_EQ(manager->state, ContextNetManager::PLAY);
        frame();
        EXPECT_FALSE(manager->showMousePointer);
        for (int i = 0; i < 150; ++i) frame();
        EXPECT_EQ(dumpRole(*manager->server), dumpRole(*manager->client)) << "the client mirrors the test game";
        EXPECT_TRUE(manager->client->messageViewer->lines.empty())
            << "the host's own client is told nothing of connecting to the server beside it";
        // The buttons are not read while the own client is connected.
        manager->cancelButton->bClicked = true;
        frame();
        EXPECT_FALSE(manager->closing);
        EXPECT_EQ(lines(), (std::vector<std::string>{"Waiting for our local client to connect.", "Play!"}));

        manager->client->quitReason = c.quitReason;
        frame();
        EXPECT_EQ(manager->state, ContextNetManager::STOP);
        EXPECT_TRUE(manager->closing);
        EXPECT_EQ(manager->server, nullptr);
        EXPECT_EQ(manager->client, nullptr);
        EXPECT_EQ(highscoreScreens, c.expectedHighscoreScreens);
        EXPECT_EQ(lines().back(), "Stop.");
        delete manager;
        manager = nullptr;
    }
}

// A level can make more objects in one network tick than a client takes: the server ends the
// game of its clients, and a game on this machine tells its player why in a box over the menu
// it goes back to, instead of closing without a word.
TEST_F(ContextNetManagerTest, ALocalGameItsServerEndsForATooLargeTickSaysWhy) {
    std::vector<WString> boxes;
    services.onPush = [&boxes](Context* screen) {
        if (auto* box = dynamic_cast<ContextMessageBox*>(screen)) boxes.push_back(box->message);
        delete screen;
    };
    open(NetHost::GAME_LOCAL);
    ASSERT_TRUE(runUntilState(ContextNetManager::PLAY));
    // The server sends the game once it has heard its client's first datagram.
    for (int i = 0; i < 20 && !manager->client->root; ++i) frame();
    ASSERT_NE(manager->client->root, nullptr);
    overflowTheServersTick();
    ASSERT_TRUE(runUntilState(ContextNetManager::STOP, 2.0));
    EXPECT_TRUE(manager->closing);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], NetRole::kTickTooLargeText);
    EXPECT_TRUE(hasLine(testUtf8(NetRole::kTickTooLargeText)));
}

TEST_F(ContextNetManagerTest, ASilentMasterServerGetsThreeAttemptsThreeSecondsApart) {
    startMaster();
    open(NetHost::GAME_INTERNET);
    ASSERT_EQ(manager->state, ContextNetManager::REGISTERING);
    std::vector<std::pair<double, std::string>> seen;
    size_t heartbeats = 0, unregisters = 0;
    double t = 0.0;
    for (; t < 12.0 && manager->state != ContextNetManager::STOP; t += 0.05) {
        const size_t before = manager->messageViewer->lines.size();
        frame();
        for (size_t i = before; i < manager->messageViewer->lines.size(); ++i)
            seen.emplace_back(t + 0.05, testUtf8(manager->messageViewer->lines[i]));
        for (const auto& bytes : masterInbox()) {
            if (bytes == std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 0x04}) {
                ++unregisters;
                continue;
            }
            MasterMessage heartbeat;
            ASSERT_TRUE(readHeartbeat(bytes, heartbeat));
            EXPECT_TRUE(heartbeat.bReplyRequested);
            EXPECT_FALSE(heartbeat.bHosting);
            EXPECT_EQ(heartbeat.registrationId, manager->registrationId);
            if (heartbeats++ == 0) {
                // Default settings: 37 bytes, reply bit alone in the bit byte.
                EXPECT_EQ(bytes.size(), 37u);
                EXPECT_EQ(bytes[9], 0x02);
            }
        }
    }
    EXPECT_EQ(manager->state, ContextNetManager::STOP);
    // The first heartbeat went out with the construction, two more on the first two expiries.
    EXPECT_EQ(heartbeats, 3u);
    EXPECT_EQ(unregisters, 1u) << "the stop ends the registration";
    const std::vector<std::pair<double, std::string>> expected = {
        {3.0, "Attempt 1: No response."},
        {6.0, "Attempt 2: No response."},
        {9.0, "Attempt 3: No response."},
        {9.0, "Try running the network wizard again."},
        {9.0, "Stop."},
    };
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].second, expected[i].second);
        EXPECT_NEAR(seen[i].first, expected[i].first, 0.11) << expected[i].second;
    }
    EXPECT_FALSE(manager->tryAgainButton->bHidden);
    EXPECT_FALSE(manager->closing) << "a network game's screen stays with Try again";
}

TEST_F(ContextNetManagerTest, RegistersIsMatchedAsHostAndReportsItsPlayers) {
    startMaster();
    std::vector<WString> systemMessages;
    static std::vector<WString>* messages = nullptr;
    messages = &systemMessages;
    ServerListener::systemMessage = [](NetRoot*, bool, const WString& text) { messages->push_back(text); };
    static float mapped[3] = {};
    ContextNetManager::worldMapMaker = [](const float location[3]) {
        std::copy(location, location + 3, mapped);
        return new Renderable();
    };
    open(NetHost::GAME_INTERNET, true);
    ASSERT_EQ(manager->state, ContextNetManager::REGISTERING);
    std::vector<std::vector<uint8_t>> got = masterInbox();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0][9], 0x0A) << "reply requested and a friends game";
    EXPECT_EQ(lastSender, screenAddress());

    // What state 1 does not take: a MATCH, and a REGISTERED from anyone but the master.
    NetConnection stranger(NetAddress(0, 0));
    sendToScreen(match(true, NetAddress(0x7F000001, 40000)));
    sendToScreen(registered(2.0), &stranger);
    frame();
    frame();
    EXPECT_EQ(manager->state, ContextNetManager::REGISTERING);

    sendToScreen(registered(2.0));
    frame();
    ASSERT_EQ(manager->state, ContextNetManager::WAITING_FOR_MATCH);
    EXPECT_TRUE(hasLine("Successful registration!"));
    EXPECT_EQ(manager->heartbeatInterval, 2.0);

    // State 2 takes no REGISTERED, and no MATCH naming a peer nobody can be sent to.
    sendToScreen(registered(0.0));
    for (uint32_t bad : {0u, 0xFFFFFFFFu, 0x7F0000FFu, 0xE0000001u}) sendToScreen(match(true, NetAddress(bad, 40000)));
    sendToScreen(match(true, NetAddress(0x7F000001, 0)));
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(manager->state, ContextNetManager::WAITING_FOR_MATCH);
    EXPECT_EQ(manager->heartbeatInterval, 2.0);
    // Heartbeats every 2 seconds while waiting.
    masterInbox();
    for (int i = 0; i < 50; ++i) frame();
    EXPECT_GE(masterInbox().size(), 1u);

    // No match in 10 seconds: Start anyway is offered. It is clicked in the frame in which a
    // match arrives: the match wins and only one server is made.
    ASSERT_TRUE(runUntilState(ContextNetManager::WAITING_FOR_MATCH));
    for (int i = 0; i < 200 && manager->startAnywayButton->bHidden; ++i) frame();
    ASSERT_FALSE(manager->startAnywayButton->bHidden);
    EXPECT_TRUE(hasLine("or start playing anyway and be joined later."));
    auto remote = std::make_unique<ReplicaClient>(NetHost::GAME_INTERNET, 0.05);
    remote->connection = new NetConnection(NetAddress(0, 0));
    remote->bOwnsConnection = true;
    const NetAddress remoteAddress(0x7F000001, remote->connection->address.hostPort());
    manager->startAnywayButton->bClicked = true;
    MasterMessage matched = match(true, remoteAddress);
    matched.peerLocation[0] = 1.0f;
    sendToScreen(matched);
    frame();
    ASSERT_NE(manager->worldMap, nullptr);
    EXPECT_EQ(manager->worldMap->parent, manager);
    EXPECT_EQ(mapped[0], 1.0f) << "the map shows the peer's place";
    ASSERT_EQ(manager->state, ContextNetManager::WAITING_FOR_REMOTE);
    ASSERT_NE(manager->server, nullptr);
    EXPECT_EQ(manager->server->connection, manager->masterConnection);
    EXPECT_TRUE(hasLine("Matched with: " + testUtf8(remoteAddress.toString())));
    EXPECT_TRUE(hasLine("Game will be hosted on this computer."));
    frame();
    EXPECT_EQ(manager->state, ContextNetManager::WAITING_FOR_REMOTE) << "the click counted for nothing";

    // The matched player connects; the host's own client follows through this machine.
    remote->start(screenAddress());
    peers.push_back(std::move(remote));
    ASSERT_TRUE(runUntilState(ContextNetManager::PLAY, 5.0));
    // The host's own client counts once its first datagram has answered the server's ACCEPT.
    for (int i = 0; i < 10 && manager->server->countNodes() < 2; ++i) frame();
    EXPECT_EQ(manager->server->countNodes(), 2);
    EXPECT_TRUE(hostReports(2)) << "a hosting heartbeat within about a second of the join";

    // A MATCH reaching the running game: the host probes the new player; one for a client
    // only logs.
    NetConnection newcomer(NetAddress(0, 0));
    sendToScreen(match(true, NetAddress(0x7F000001, newcomer.address.hostPort())));
    sendToScreen(match(false, NetAddress(0x7F000001, newcomer.address.hostPort())));
    for (int i = 0; i < 4; ++i) frame();
    Packet* probe = newcomer.receiveRaw();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(probe->data(), probe->data() + probe->getLength()),
              (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE}));
    const std::vector<std::string> log = unstampedLog();
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& line) {
                               return line.rfind(
                                          "ContextNetManager::onInGameMasterServerPacket(): Got in-game packet (t=",
                                          0) == 0;
                           }),
              log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "ContextNetManager::onInGameMasterServerPacket(): Duplicate packet?"),
              log.end());

    // The remote player leaves: the others are told, and the master server hears of the
    // free place within about a second.
    peers.clear();
    EXPECT_TRUE(hostReports(1));
    ASSERT_EQ(systemMessages.size(), 1u);
    EXPECT_EQ(testUtf8(systemMessages[0]), "Inviting more players...");
    EXPECT_EQ(manager->state, ContextNetManager::PLAY);

    // Leaving the screen ends the registration.
    delete manager;
    manager = nullptr;
    got = masterInbox();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 0x04}));
}

TEST_F(ContextNetManagerTest, AMasterErrorStopsAndTryAgainRegistersAnew) {
    startMaster();
    open(NetHost::GAME_INTERNET);
    masterInbox();
    const uint32_t firstId = manager->registrationId;
    MasterMessage error;
    error.type = MasterMessage::MASTER_ERROR;
    sendToScreen(error);
    frame();
    EXPECT_EQ(manager->state, ContextNetManager::STOP);
    EXPECT_TRUE(hasLine("Received error: "));
    ASSERT_FALSE(manager->tryAgainButton->bHidden);
    std::vector<std::vector<uint8_t>> got = masterInbox();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (std::vector<uint8_t>{0xFB, 0xFC, 0xFD, 0xFE, 0x04}));

    manager->tryAgainButton->bClicked = true;
    frame();
    EXPECT_EQ(manager->state, ContextNetManager::REGISTERING);
    got = masterInbox();
    ASSERT_EQ(got.size(), 1u);
    MasterMessage heartbeat;
    ASSERT_TRUE(readHeartbeat(got[0], heartbeat));
    EXPECT_NE(heartbeat.registrationId, firstId);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Registering..."}));
}

// The master server the player names in the user configuration is the one an internet game
// registers with; an empty or unusable value leaves the address the network test stored,
// which the setting never overwrites.
TEST_F(ContextNetManagerTest, TheMasterServerSettingIsReadWhenAnInternetGameStarts) {
    startMaster();
    ASSERT_TRUE(qov->pConfig);
    MemoryIniFile& settings = *qov->pConfig;
    const uint16_t port = master->address.hostPort();
    const NetAddress stored(0x0A000001, 23000);
    setMasterAddress(stored);
    const GameConfigurationRecord before = record;
    const struct {
        std::u16string value;
        NetAddress expected;
    } cases[] = {
        {u"", stored},
        {u"127.0.0.1:" + utf8ToWString(std::to_string(port)), NetAddress(0x7F000001, port)},
        {u"localhost:" + utf8ToWString(std::to_string(port)), NetAddress(0x7F000001, port)}, // a name
        {u"192.0.2.7", NetAddress(0xC0000207, 23017)}, // the master server's own port
        {u"localhost:0", stored},                      // no port to send to
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testUtf8(k.value));
        settings.setString(Global::kMasterServerSection, Global::kMasterServerKey, k.value);
        EXPECT_EQ(ContextNetManager::masterServerAddress(), k.expected);
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0) << "the stored record is left alone";
    }
    // A game started with the local master server named registers there.
    settings.setString(Global::kMasterServerSection, Global::kMasterServerKey, cases[1].value);
    open(NetHost::GAME_INTERNET);
    EXPECT_EQ(manager->masterServer, NetAddress(0x7F000001, port));
    const std::vector<std::vector<uint8_t>> got = masterInbox();
    ASSERT_EQ(got.size(), 1u);
    MasterMessage heartbeat;
    EXPECT_TRUE(readHeartbeat(got[0], heartbeat));
    sendToScreen(registered(5.0));
    frame();
    EXPECT_EQ(manager->state, ContextNetManager::WAITING_FOR_MATCH) << "the named master server's reply is taken";
    settings.removeKey(Global::kMasterServerSection, Global::kMasterServerKey);
}

TEST_F(ContextNetManagerTest, DoNotMatchHostsRightAfterRegistering) {
    startMaster();
    open(NetHost::GAME_INTERNET, false, true);
    masterInbox();
    sendToScreen(registered(5.0));
    frame();
    EXPECT_EQ(manager->state, ContextNetManager::WAITING_FOR_LOCAL_CONNECT);
    ASSERT_NE(manager->server, nullptr);
    EXPECT_EQ(manager->server->connection, manager->masterConnection);
    EXPECT_TRUE(manager->bHostHere);
    ASSERT_TRUE(runUntilState(ContextNetManager::PLAY, 2.0));
    // Start anyway once more changes nothing: one server per screen.
    ServerListener* first = manager->server;
    manager->startAnyway();
    EXPECT_EQ(manager->server, first);
    EXPECT_EQ(manager->state, ContextNetManager::PLAY);
}

TEST_F(ContextNetManagerTest, APortThatCannotBeOpenedStopsWithALine) {
    NetConnection holder(NetAddress(0, 0));
    const uint16_t busy = holder.address.hostPort();

    // An internet game on a fixed port another program holds.
    record.localPort = busy;
    startMaster();
    open(NetHost::GAME_INTERNET);
    EXPECT_EQ(manager->state, ContextNetManager::STOP);
    EXPECT_EQ(manager->masterConnection, nullptr);
    ASSERT_FALSE(lines().empty());
    EXPECT_NE(lines().front().find("WSAEADDRINUSE"), std::string::npos) << lines().front();
    EXPECT_FALSE(manager->tryAgainButton->bHidden);
    delete manager;
    manager = nullptr;

    // A LAN game that finds no server and would host on a port in use: another game holds the
    // port of games hosted on this network, which the player reads in words (the failed bind
    // stays in the log).
    ContextNetManager::lanPort = busy;
    ContextNetManager::lanBroadcastAddress = 0x7F000001;
    open(NetHost::GAME_LAN);
    EXPECT_EQ(manager->state, ContextNetManager::WAITING_FOR_LOCAL_CONNECT);
    ASSERT_TRUE(runUntilState(ContextNetManager::STOP, 6.0));
    const std::vector<std::string> all = lines();
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[all.size() - 3], "No replies. Creating server...");
    EXPECT_EQ(all[all.size() - 2], "Another game is already hosted on this computer.");
    EXPECT_EQ(manager->server, nullptr);
    bool logged = false;
    for (const std::string& line : unstampedLog()) logged = logged || line.find("WSAEADDRINUSE") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ContextNetManagerTest, ARefusedJoinIsToldOnceInWordsAndTheSearchStopsThere) {
    // A LAN game whose server refuses the player (full, or of a version this client takes not),
    // and a refusal the server's role itself meets.
    struct Case {
        int32_t places;
        double version;
        const char* told;
    };
    for (const Case& c : {Case{0, 5.05, "Server is full."},
                          Case{4, 4.0, "Server must be at least version 5.03 of the game (it's 4.00)."}}) {
        SCOPED_TRACE(c.told);
        auto* host = new NetHost(NetHost::GAME_LAN, true, u"RaxVesperil", c.version, u"host");
        host->connection = new NetConnection(NetAddress(0, 0));
        host->bOwnsConnection = true;
        host->maxNodes = c.places;
        const std::unique_ptr<NetHost> server(host);
        ContextNetManager::lanPort = server->connection->address.hostPort();
        ContextNetManager::lanBroadcastAddress = 0x7F000001;
        open(NetHost::GAME_LAN);
        for (int i = 0; i < 400 && manager->state != ContextNetManager::STOP; ++i) {
            frame();
            server->service();
        }
        EXPECT_EQ(lines(), (std::vector<std::string>{"Creating local client...", "Waiting for our local client to connect.",
                                                     c.told, "Stop."}));
        EXPECT_EQ(manager->server, nullptr) << "no server of its own";
        EXPECT_EQ(server->countNodes(), 0);
        delete manager;
        manager = nullptr;
    }
    open(NetHost::GAME_LOCAL);
    manager->server->onRefused(u"Odd.");
    EXPECT_TRUE(hasLine("SERVER failure: Odd."));
}

// Two games on the network answer a search, the first to answer refusing it (full, or of a
// version this client takes not): the search goes on past the refusal and joins the other
// game; when both refuse, the first refusal is told once when the wait ends, then "Stop.", and
// no game is hosted here. A game that has taken the player but is slow to send its game (it
// runs no frame until the wait is over) is waited for, once: one that never sends it holds the
// search no longer than a second wait.
TEST_F(ContextNetManagerTest, ASearchGoesOnPastARefusalAndTellsTheFirstWhenNoGameTakesThePlayer) {
    enum Kind { FULL, OLD, OPEN, SLOW, SILENT };
    const struct {
        Kind first, second;
        const char* told; // null: the second game takes the player
    } cases[] = {
        {FULL, OPEN, nullptr},
        {OLD, OPEN, nullptr},
        {FULL, SLOW, nullptr},
        {FULL, SILENT, "Server is full."},
        {FULL, OLD, "Server is full."},
        {OLD, FULL, "Server must be at least version 5.03 of the game (it's 4.00)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << c.second);
        uint16_t port = 0;
        {
            NetConnection probe(NetAddress(0, 0));
            port = probe.address.hostPort(); // free once the probe closes
        }
        // The search's broadcast reaches both games through the network's broadcast address;
        // the games answer from addresses of their own on the same port.
        ContextNetManager::lanPort = port;
        ContextNetManager::lanBroadcastAddress = 0x7F0000FF;
        NetConnection lan(NetAddress(0x7F0000FF, port));
        std::vector<ReplicaServer*> games;
        for (const auto& [kind, host] : {std::pair{c.first, 0x7F000002u}, std::pair{c.second, 0x7F000003u}}) {
            auto game = std::make_unique<ReplicaServer>(NetHost::GAME_LAN, 0.05);
            game->connection = new NetConnection(NetAddress(host, port));
            game->bOwnsConnection = true;
            if (kind == FULL) game->maxNodes = 0;
            if (kind == OLD) game->gameVersion = 4.0;
            game->start();
            games.push_back(game.get());
            peers.push_back(std::move(game));
        }
        // A slow game is set apart from the frames until the search's wait has run out, a silent
        // one for good.
        std::unique_ptr<NetRole> slow;
        if (c.second == SLOW || c.second == SILENT) {
            slow = std::move(peers.back());
            peers.pop_back();
        }
        open(NetHost::GAME_LAN);
        // (A game silent for longer than the connection's patience is dropped: not this case.)
        if (slow) manager->client->nodeTimeout = 60.0;
        for (int i = 0; i < 200 && manager->state != ContextNetManager::STOP && manager->state != ContextNetManager::PLAY;
             ++i) {
            if (slow && c.second == SLOW && i * 0.05 > ContextNetManager::kLocalConnectWait + 1.0)
                peers.push_back(std::move(slow));
            frame();
            // Each game hears the broadcast, the first before the second.
            while (Packet* heard = lan.receiveRaw())
                for (ReplicaServer* game : games) {
                    Packet copy(0, heard->getLength());
                    copy.loadForReading(heard->data(), heard->getLength());
                    copy.address = heard->address;
                    game->dispatchInPacket(&copy);
                }
        }
        EXPECT_EQ(manager->server, nullptr) << "no game of its own";
        if (!c.told) {
            ASSERT_EQ(manager->state, ContextNetManager::PLAY);
            EXPECT_EQ(games[0]->countNodes(), 0);
            EXPECT_EQ(games[1]->countNodes(), 1);
            EXPECT_EQ(manager->client->nodes.front()->address, games[1]->connection->address);
            EXPECT_EQ(lines(), (std::vector<std::string>{"Creating local client...",
                                                         "Waiting for our local client to connect.", "Play!"}));
        } else {
            EXPECT_EQ(manager->state, ContextNetManager::STOP);
            EXPECT_EQ(lines(), (std::vector<std::string>{"Creating local client...",
                                                         "Waiting for our local client to connect.", c.told, "Stop."}));
            for (ReplicaServer* game : games) EXPECT_EQ(game->countNodes(), 0);
        }
        delete manager;
        manager = nullptr;
        peers.clear();
    }
}

TEST_F(ContextNetManagerTest, ALanGameHostsWhenNobodyAnswersAndTheNextPlayerJoinsIt) {
    {
        NetConnection probe(NetAddress(0, 0));
        ContextNetManager::lanPort = probe.address.hostPort(); // free once the probe closes
    }
    ContextNetManager::lanBroadcastAddress = 0x7F000001;
    open(NetHost::GAME_LAN);
    EXPECT_EQ(manager->state, ContextNetManager::WAITING_FOR_LOCAL_CONNECT);
    EXPECT_EQ(manager->client->tickInterval, 0.05);
    ASSERT_TRUE(runUntilState(ContextNetManager::WAITING_FOR_REMOTE, 6.0));
    EXPECT_TRUE(hasLine("No replies. Creating server..."));
    EXPECT_EQ(manager->server->connection->address.hostPort(), ContextNetManager::lanPort);
    EXPECT_FALSE(manager->tryAgainButton->bHidden) << "a LAN host waits without limit, with Try again";
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_EQ(manager->state, ContextNetManager::WAITING_FOR_REMOTE);

    // A second screen on this machine finds it.
    std::unique_ptr<ContextNetManager> guest(new ContextNetManager(NetHost::GAME_LAN, false, false));
    for (int i = 0; i < 100 && (manager->state != ContextNetManager::PLAY || guest->state != ContextNetManager::PLAY);
         ++i) {
        frame();
        guest->tick(0.0, 0.0);
    }
    EXPECT_EQ(manager->state, ContextNetManager::PLAY);
    EXPECT_EQ(guest->state, ContextNetManager::PLAY);
    EXPECT_EQ(guest->server, nullptr);
    for (int i = 0; i < 10 && manager->server->countNodes() < 2; ++i) {
        frame();
        guest->tick(0.0, 0.0);
    }
    EXPECT_EQ(manager->server->countNodes(), 2);

    // A network tick beyond what a client takes ends the game of both players, and the one
    // who joined reads why, not only that the connection is gone.
    overflowTheServersTick();
    for (int i = 0; i < 40 && (manager->state != ContextNetManager::STOP || guest->state != ContextNetManager::STOP);
         ++i) {
        frame();
        guest->tick(0.0, 0.0);
    }
    EXPECT_EQ(manager->state, ContextNetManager::STOP);
    ASSERT_EQ(guest->state, ContextNetManager::STOP);
    const std::deque<WString>& guestLines = guest->messageViewer->lines;
    EXPECT_NE(std::find(guestLines.begin(), guestLines.end(), WString(NetRole::kTickTooLargeText)), guestLines.end());
    EXPECT_TRUE(hasLine(testUtf8(NetRole::kTickTooLargeText)));
}

// Every way a network game ends leaves both players on the screen's menu, drawn and answering
// the keys, also after a lost game's fade-out has closed the screen stack's wipe: a lost game
// on both sides, and the host who quits (his guest is disconnected).
TEST_F(ContextNetManagerTest, EveryWayANetworkGameEndsLeavesTheMenuDrawnAndAnsweringKeys) {
    {
        NetConnection probe(NetAddress(0, 0));
        ContextNetManager::lanPort = probe.address.hostPort(); // free once the probe closes
    }
    ContextNetManager::lanBroadcastAddress = 0x7F000001;
    for (const bool hostQuits : {false, true}) {
        SCOPED_TRACE(hostQuits ? "the host quits" : "the game is lost");
        open(NetHost::GAME_LAN);
        ASSERT_TRUE(runUntilState(ContextNetManager::WAITING_FOR_REMOTE, 6.0));
        auto* guest = new ContextNetManager(NetHost::GAME_LAN, false, false);
        auto both = [&] {
            frame();
            guest->tick(0.0, 0.0);
        };
        for (int i = 0; i < 100 && (manager->state != ContextNetManager::PLAY || guest->state != ContextNetManager::PLAY);
             ++i)
            both();
        ASSERT_EQ(guest->state, ContextNetManager::PLAY);
        ASSERT_EQ(manager->state, ContextNetManager::PLAY);
        wipe->target = wipe->current = 1.0f; // the lost game's fade-out
        if (hostQuits) {
            manager->client->quitReason = NetRole::QUIT_USER;
        } else {
            manager->client->quitReason = NetRole::QUIT_GAMEOVER;
            guest->client->quitReason = NetRole::QUIT_GAMEOVER;
        }
        for (int i = 0; i < 100 && guest->state != ContextNetManager::STOP; ++i) both();
        ASSERT_EQ(guest->state, ContextNetManager::STOP);
        ASSERT_EQ(manager->state, ContextNetManager::STOP);
        both();
        EXPECT_TRUE(guest->showMousePointer);
        delete guest;
        expectTheMenuAnswersAfterTheGame();
        delete manager;
        manager = nullptr;
    }
}

TEST_F(ContextNetManagerTest, ActivationKeepsNetworkGamesRunningInTheBackground) {
    for (int32_t gameType :
         {int32_t(NetHost::GAME_LOCAL), int32_t(NetHost::GAME_LAN), int32_t(NetHost::GAME_INTERNET)}) {
        SCOPED_TRACE(gameType);
        engine->bTickWhilePaused = gameType == NetHost::GAME_LOCAL;
        open(gameType);
        manager->onActivate(true);
        EXPECT_EQ(engine->bTickWhilePaused, gameType != NetHost::GAME_LOCAL);
        delete manager;
        manager = nullptr;
    }
}

TEST_F(ContextNetManagerTest, TheRolesDrawTheDebugViewOnlyWhenAsked) {
    open(NetHost::GAME_LOCAL);
    ASSERT_TRUE(runUntilState(ContextNetManager::PLAY, 2.0));
    // The server sends the game once it has heard its client's first datagram.
    for (int i = 0; i < 20 && !manager->client->root; ++i) frame();
    ASSERT_NE(manager->client->root, nullptr);
    engine->debugLocked = false;
    engine->debugLevel = NetRole::kStatisticsDebugBit;
    auto drawsWith = [&](std::initializer_list<int> keys) {
        setKeysDown(keys);
        plat::GraphicsRecorder::get().commands.clear();
        manager->render();
        int draws = 0;
        for (const plat::GfxCommand& c : plat::GraphicsRecorder::get().commands)
            draws += c.kind == plat::GfxCommand::Kind::DrawPrimitive;
        return draws;
    };
    const int clientOnly = drawsWith({});
    EXPECT_GT(clientOnly, 0) << "the client's statistics";
    EXPECT_GT(drawsWith({plat::DIK_F3}), clientOnly) << "the server's statistics too";
    EXPECT_EQ(drawsWith({plat::DIK_F2}), 0);
    engine->debugLocked = true;
    EXPECT_EQ(drawsWith({plat::DIK_F2, plat::DIK_F3}), drawsWith({})) << "the keys do nothing while locked";
    setKeysDown({});
}

} // namespace

// The server flushes what it wrote before a peer joins; a tick too large to send, written
// while the game's own client is answering, ends the game of the clients that had it, never
// the joining one that is still being set up (its own initial state says what it can take).
TEST_F(ContextNetManagerTest, ATooLargeTickWhileTheClientJoinsEndsTheGameWithoutHarm) {
    open(NetHost::GAME_LOCAL);
    for (int i = 0; i < 40 && manager->client->countNodes() == 0; ++i) frame();
    ASSERT_EQ(manager->client->countNodes(), 1) << "accepted";
    ASSERT_EQ(manager->client->root, nullptr) << "the server has not heard its client yet";
    overflowTheServersTick();
    EXPECT_TRUE(runUntilState(ContextNetManager::STOP, 4.0));
}

// The secret a player's client proves him with is made from his profile's key, never the key
// itself, and the second player of a game on this machine, under the same profile, has one of
// his own.
TEST(PlayerSecret, TheKeyStaysOnTheMachineAndTheSecondLocalPlayerIsAnother) {
    ProfileData::PlayerKey key{};
    for (size_t i = 0; i < key.size(); ++i) key[i] = uint8_t(3 * i + 1);
    const PlayerSecret first = ContextNetManager::playerSecretOf(key, false);
    const PlayerSecret second = ContextNetManager::playerSecretOf(key, true);
    EXPECT_TRUE(isPlayerSecret(first));
    EXPECT_NE(first, second);
    EXPECT_NE(first, key);
    EXPECT_NE(second, key);
    EXPECT_EQ(ContextNetManager::playerSecretOf(key, false), first) << "the same at every join";
}
