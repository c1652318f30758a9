// The roles and screen engine that the gameplay benchmarks run a solo game on: a server whose
// root is the game's own, its client, and an engine that steps a fixed frame.
#pragma once

#include "controller/MyRootObject.h"
#include "net/Client.h"
#include "net/Server.h"
#include "screen/ScreenEngine.h"

namespace game_bench {

class BenchServer : public Server {
public:
    BenchServer() : Server(GAME_LOCAL, 4, u"RaxVesperil", 5.05, u"bench", 0.001) {}
    NetRoot* createRootObject() override { return new MyRootObject(); }
};

class BenchClient : public Client {
public:
    BenchClient() : Client(GAME_LOCAL, u"RaxVesperil", 5.05, u"bench", 0.001) {}
};

class BenchEngine : public ScreenEngine {
public:
    explicit BenchEngine(double frame) : frame_(frame) {}
    QovBase*& currentContext() override { return current_; }
    double frameTime() override { return frame_; }

private:
    QovBase* current_ = nullptr;
    double frame_;
};

} // namespace game_bench
