// A solo game in one process for the game-core tests: a server and a client role over the
// emulated localhost, the game's real root object, a fixed frame time, the stand-in waves and
// the game core's hooks; plus scripted keys, a recording of the console lines and the lockstep
// audit of both roles.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FixedScreenEngine.h"
#include "EngineTestEnvironment.h"
#include "FatalTrap.h"
#include "ReplicaGame.h"
#include "TestServices.h"
#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "io/BackgroundWriter.h"
#include "net/Client.h"
#include "net/NetConnection.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "persistence/GameConfigurationRecord.h"
#include "persistence/ProfileData.h"
#include "screen/ScreenEngine.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"

// A server with room for a late joiner beside the session's client.
class PlayServer : public Server {
public:
    PlayServer(int32_t gameType, std::function<NetRoot*()> makeRoot)
        : Server(gameType, 4, u"RaxVesperil", 5.05, u"Player", 0.001), makeRoot_(std::move(makeRoot)) {}
    NetRoot* createRootObject() override { return makeRoot_(); }
    // A peer joins: what the server is about to send it is the game as it stands now.
    void onConnect(Node* peer) override {
        if (beforeJoin) beforeJoin(*this, peer);
        Server::onConnect(peer);
        if (afterJoin) afterJoin(*this, peer);
    }
    std::function<void(Server&, Node*)> beforeJoin;
    // The peer has been sent the game and taken in as a player.
    std::function<void(Server&, Node*)> afterJoin;
    // Every datagram the server receives, before it is read (a test's copy of the wire).
    void dispatchInPacket(Packet* datagram) override {
        if (tap) tap(*datagram);
        Server::dispatchInPacket(datagram);
    }
    std::function<void(const Packet&)> tap;

private:
    std::function<NetRoot*()> makeRoot_;
};

// A late player's client ("Pilot"), with the mark of the player's profile: the clients the
// test makes for one player are the same player, as after a restart of his program.
class PlayClient : public Client {
public:
    explicit PlayClient(int32_t gameType, uint8_t player = 0)
        : Client(gameType, u"RaxVesperil", 5.05, u"Pilot", 0.001) {
        playerSecret = {0x50, 0x69, 0x6C, 0x6F, 0x74, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, uint8_t(11 + player)};
    }
};


// A new object of class T, registered with the running role.
template <class T> T* registered() {
    auto* object = new T();
    NetRole::running()->registerObject(object, 0);
    return object;
}

class PlayFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.05;
    static constexpr uint32_t kSharedRandomSeed = 20261214u;

    void SetUp() override {
        previousEngine_ = ScreenEngine::installed();
        ScreenEngine::install(&engine_);
        savedHooks_ = gameHooks();
        installGameplay();
        GameHooks& hooks = gameHooks();
        hooks.keyHit = [](int32_t code) { return current().keysHit.count(code) != 0; };
        hooks.keyReleased = [](int32_t) { return false; };
        hooks.debugEnabled = []() { return false; };
        hooks.consoleLine = [](const WString& line) { current().consoleLines.push_back(testUtf8(line)); };
        hooks.stateEntered = [](GameController*, int32_t state) {
            NetRole* role = NetRole::running();
            if (role) (role->isServer ? current().serverStates : current().clientStates).push_back(state);
        };
        instance_ = this;
        profile = std::make_unique<ProfileData>();
        profile->setDefaults();
        config = std::make_unique<GameConfigurationRecord>();
        config->setDefaults();
        services_ = std::make_unique<TestServices>();
        services_->profile = profile.get();
        services_->config = config.get();
    }

    void TearDown() override {
        if (session && !skipAudit) {
            // A client that left was refused something our own server sent (a value out of
            // range, a number that is not finite): a fault of the sender, never lockstep kept.
            EXPECT_FALSE(session->clientLeft())
                << "the client left: " << (client ? testUtf8(client->getQuitReasonText()) : std::string());
            EXPECT_TRUE(session->finish()) << (session->difference() ? testUtf8(session->difference()->describe()) : "");
        }
        late.reset();
        server = nullptr;
        client = nullptr;
        session.reset();
        EXPECT_FALSE(BackgroundWriter::shared().pending()) << "a save left to report to the test's profile";
        gameHooks() = savedHooks_;
        services_.reset();
        ScreenEngine::install(previousEngine_);
        instance_ = nullptr;
    }

    // A solo game through the session with the game's real root object.
    void startGame(int32_t gameType = NetHost::GAME_LOCAL, int32_t startWave = -1) {
        SoloSession::Options options;
        options.gameType = gameType;
        options.screenWidth = screenWidth;
        options.screenHeight = screenHeight;
        options.frameTime = frameTime;
        options.startWave = startWave;
        options.bInvincibleShips = autopilot || invincibleShips;
        options.auditSink = auditSink;
        if (!stories) gameHooks().createStoryOverlay = nullptr;
        gameHooks().bEmptyWaves = emptyWaves;
        // The process's generator seeds the game's shared one when the client joins: from one
        // state each test plays the same game whichever tests ran before it.
        seedSharedRandom(kSharedRandomSeed);
        SoloSession::RoleMakers roles;
        roles.server = [this, gameType](int32_t, std::function<NetRoot*()> makeRoot) -> Server* {
            auto* made = new PlayServer(gameType, std::move(makeRoot));
            made->tap = serverTap;
            return made;
        };
        roles.client = sessionClient;
        session = std::make_unique<SoloSession>(options, makeGameRoot, roles);
        WString failure;
        ASSERT_TRUE(session->start(failure)) << testUtf8(failure);
        ASSERT_TRUE(session->join());
        server = session->server();
        client = session->client();
    }

    // A client of that late player (the test's number for him) that joins the running game.
    std::unique_ptr<PlayClient> join(uint8_t player = 0) {
        auto c = std::make_unique<PlayClient>(session->options().gameType, player);
        connectToServer(*c);
        return c;
    }
    // A client of the test's own (which the test ticks) connects to the running game.
    void connectToServer(Client& c) {
        c.connection = new NetConnection(NetAddress(0x7F000001, 0));
        c.bOwnsConnection = true;
        c.screenWidth = 1024;
        c.screenHeight = 600;
        c.start(NetAddress(0x7F000001, server->connection->address.hostPort()));
    }

    void frame() {
        if (autopilot && session->frames() % 2 == 0) testAutopilotVolley(server, autopilotDamage);
        session->frame();
        if (late) late->tick(session->time(), frameTime);
        keysHit.clear();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Frames until the server's controller has entered the state (false after `limit` frames).
    bool runUntilState(int32_t wanted, int limit = 100000) {
        const size_t seen = serverStates.size();
        for (int i = 0; i < limit; ++i) {
            if (std::find(serverStates.begin() + long(seen), serverStates.end(), wanted) != serverStates.end())
                return true;
            frame();
        }
        return false;
    }

    // The command of a call as a hostile peer writes it: target and arguments as given.
    template <class Call, class... A> static void writeCall(Packet& message, QovBase* target, A... args) {
        uint8_t code = 3;
        message.doBits(code, 2);
        const RuntimeClass* cls = &Call::classRecord;
        message.doClassID(cls);
        Call call;
        call.target = target;
        call.args = {args...};
        call.serialize(&message);
    }
    // A call written as a hostile peer sends it (target and arguments as given, whatever the
    // sender's rules say) and handled by `to`: the client takes it from its server, the server
    // from the session's client. True when the receiving role took the message.
    template <class Call, class... A> static bool deliverCall(NetRole& to, QovBase* target, A... args) {
        Packet message(Packet::FLAG_COMMANDS, -1);
        writeCall<Call>(message, target, args...);
        message.rewindToRead();
        message.peer = to.nodes.front().get();
        const RoleRunningScope running(&to);
        to.handleMessage(&message);
        return !message.hasError();
    }

    static MyRootObject* rootOf(NetRole& role) { return static_cast<MyRootObject*>(role.root); }
    GameController* serverGame() { return server && server->root ? rootOf(*server)->gameController.get() : nullptr; }
    GameController* clientGame() { return client && client->root ? rootOf(*client)->gameController.get() : nullptr; }


    static PlayFixture& current() { return *instance_; }

    EngineTestEnvironment environment; // the user-data folder that saved games go to
    FixedScreenEngine engine_;
    std::unique_ptr<SoloSession> session;
    Server* server = nullptr;
    Client* client = nullptr;
    std::unique_ptr<PlayClient> late;
    std::unique_ptr<ProfileData> profile;
    std::unique_ptr<GameConfigurationRecord> config;
    std::set<int32_t> keysHit;
    std::vector<std::string> consoleLines;
    std::vector<int32_t> serverStates, clientStates; // every state entered, in order
    bool skipAudit = false;
    // Set before startGame: each planet's set-up shows its story sequence (off, the game goes
    // on at once, as most tests of the play want).
    bool stories = false;
    // Set before startGame: the waves build nothing, for tests of the objects they make
    // themselves.
    bool emptyWaves = false;
    // Set before startGame: the test autopilot's volleys every other frame and ships that take
    // no damage, for tests that play scripted waves to their ends.
    bool autopilot = false;
    // Set before startGame: ships that take no damage, without the autopilot's volleys.
    bool invincibleShips = false;
    // The damage of each volley (a boss wave's hull is within reach only while it stands at its
    // edge, so whole-game runs through the boss waves shoot harder).
    int32_t autopilotDamage = 600;
    // The session's frame time (set before startGame); the fixture's screens' clock stays at
    // kFrame, which the session's own clock overrides while its roles tick.
    double frameTime = kFrame;
    // Set before startGame: receives the audit entries of the server and the session's client.
    std::function<void(char side, const LockstepAudit::Entry& entry)> auditSink;
    // Set before startGame: sees every datagram the server receives, from the first on.
    std::function<void(const Packet&)> serverTap;
    // Set before startGame: makes the session's client (empty: a plain one).
    std::function<Client*(bool secondLocalPlayer)> sessionClient;
    // The screen of the server and its client (set before startGame).
    int32_t screenWidth = 800;
    int32_t screenHeight = 480;

private:
    ScreenEngine* previousEngine_ = nullptr;
    GameHooks savedHooks_;
    std::unique_ptr<TestServices> services_;
    static inline PlayFixture* instance_ = nullptr;
};
