// A solo game in one process for the game-core tests: a server and a client role over the
// emulated localhost, the game's real root object, a fixed frame time, the stand-in waves and
// the game core's hooks; plus scripted keys, a recording of the console lines and the lockstep
// audit of both roles.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FatalTrap.h"
#include "NetTestWorld.h"
#include "ReplicaGame.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "EngineTestEnvironment.h"
#include "persistence/GameConfigurationRecord.h"
#include "persistence/ProfileData.h"
#include "screen/ScreenEngine.h"
#include "session/InstallGameplay.h"

class PlayServer : public Server {
public:
    explicit PlayServer(int32_t gameType) : Server(gameType, 4, u"RaxVesperil", 5.05, u"host", 0.001) {}
    NetRoot* createRootObject() override { return new MyRootObject(); }
};

class PlayClient : public Client {
public:
    explicit PlayClient(int32_t gameType) : Client(gameType, u"RaxVesperil", 5.05, u"Pilot", 0.001) {}
};

class FixedScreenEngine : public ScreenEngine {
public:
    QovBase*& currentContext() override { return current_; }
    double frameTime() override { return step; }
    double step = 0.05;

private:
    QovBase* current_ = nullptr;
};

class PlayFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.05;

    void SetUp() override {
        previousEngine_ = ScreenEngine::installed();
        ScreenEngine::install(&engine_);
        savedHooks_ = gameHooks();
        installGameplay();
        GameHooks& hooks = gameHooks();
        hooks.currentProfile = []() -> ProfileData* { return current().profile.get(); };
        hooks.configuration = []() -> GameConfigurationRecord* { return current().config.get(); };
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
    }

    void TearDown() override {
        if (server && client && !skipAudit) expectLockstep(*server, *client);
        late.reset();
        client.reset();
        server.reset();
        gameHooks() = savedHooks_;
        ScreenEngine::install(previousEngine_);
        instance_ = nullptr;
    }

    void startGame(int32_t gameType = NetHost::GAME_LOCAL) {
        server = std::make_unique<PlayServer>(gameType);
        server->connection = new NetConnection(NetAddress(0x7F000001, 23016));
        server->bOwnsConnection = true;
        server->bAudit = true;
        server->start();
        client = join(gameType);
    }

    std::unique_ptr<PlayClient> join(int32_t gameType = NetHost::GAME_LOCAL) {
        auto c = std::make_unique<PlayClient>(gameType);
        c->connection = new NetConnection(NetAddress(0x7F000001, 23016));
        c->bOwnsConnection = true;
        c->bAudit = true;
        c->start(server->connection->address);
        return c;
    }

    void frame() {
        now += kFrame;
        server->tick(now, kFrame);
        if (client) client->tick(now, kFrame);
        if (late) late->tick(now, kFrame);
        world.advance(kFrame);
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

    static MyRootObject* rootOf(NetRole& role) { return static_cast<MyRootObject*>(role.root); }
    GameController* serverGame() { return server && server->root ? rootOf(*server)->gameController : nullptr; }
    GameController* clientGame() { return client && client->root ? rootOf(*client)->gameController : nullptr; }


    static PlayFixture& current() { return *instance_; }

    EngineTestEnvironment environment; // the user-data folder that saved games go to
    NetTestWorld world;
    FixedScreenEngine engine_;
    double now = 0.0;
    std::unique_ptr<PlayServer> server;
    std::unique_ptr<PlayClient> client;
    std::unique_ptr<PlayClient> late;
    std::unique_ptr<ProfileData> profile;
    std::unique_ptr<GameConfigurationRecord> config;
    std::set<int32_t> keysHit;
    std::vector<std::string> consoleLines;
    std::vector<int32_t> serverStates, clientStates; // every state entered, in order
    bool skipAudit = false;

private:
    ScreenEngine* previousEngine_ = nullptr;
    GameHooks savedHooks_;
    static inline PlayFixture* instance_ = nullptr;
};
