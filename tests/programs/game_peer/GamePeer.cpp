// One side of the two-process game test: `game_peer server PORTFILE [WAVE WAVES]` or
// `game_peer client PORTFILE`. Both play the solo game over real loopback UDP, through the
// transport's simulated loss and latency; the client's window differs from the server's. The
// server plays for 30 seconds from the first wave, or, given a start wave and a number of
// waves, from that wave until the game has finished that many (a planet: WAVE 10P, WAVES 10),
// the test autopilot's volleys bringing the enemies down and the ships taking no damage. Then
// it stops its game, sends a last system message, prints its lockstep audit once that has gone
// out (every creation and value probe since the client joined, then the draws and the play
// field) and sends the number of entries it printed; the client prints as many of its own when
// that has run. The test compares the two outputs.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/Format.h"
#include "base/Text.h"
#include "camera/CameraDisplay.h"
#include "config/MemoryIniFile.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "files/MemoryBlock.h"
#include "net/Client.h"
#include "net/LockstepAudit.h"
#include "net/NetConnection.h"
#include "net/QovNetwork.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "object/ObjectList.h"
#include "screen/ScreenEngine.h"
#include "session/InstallGameplay.h"

namespace {

constexpr double kFrame = 0.02;
constexpr double kPlaySeconds = 30.0;
constexpr double kGiveUpSeconds = 90.0;
// The longest a run of waves may play: no planet needs half of it.
constexpr double kMostWaveSeconds = 1800.0;
constexpr char16_t kLastMessage[] = u"end of the test";
constexpr char16_t kEntriesMessage[] = u"audit entries";

// The waves to play: none for the 30 seconds from the first wave.
struct WaveRun {
    int32_t start = 0;
    int32_t count = 0;
};

class PeerServer : public Server {
public:
    explicit PeerServer(WaveRun run) : Server(GAME_LAN, 4, u"RaxVesperil", 5.05, u"host", 0.05), run_(run) {}
    NetRoot* createRootObject() override {
        auto* root = new MyRootObject(run_.start);
        root->bInvincibleShips = run_.count > 0;
        return root;
    }

private:
    WaveRun run_;
};

int32_t serverWave(NetRole& role) {
    auto* root = dynamic_cast<MyRootObject*>(role.root);
    return root && root->gameController ? root->gameController->wave : -1;
}

class PeerClient : public Client {
public:
    PeerClient() : Client(GAME_LAN, u"RaxVesperil", 5.05, u"Pilot", 0.05) {}
};

class FixedScreenEngine : public ScreenEngine {
public:
    QovBase*& currentContext() override { return current_; }
    double frameTime() override { return kFrame; }

private:
    QovBase* current_ = nullptr;
};

void makeLossy(NetConnection* connection) {
    connection->loss = 0.1;
    connection->latency = 0.01;
    connection->jitter = 0.01;
}

// Prints the first `entries` entries of the role's audit (the server's count at its print).
void printAudit(NetRole& role, uint64_t entries) {
    for (uint64_t i = 0; i < entries && i < role.audit.recorded(); ++i)
        if (const LockstepAudit::Entry* entry = role.audit.at(i))
            std::printf("%s\n", wstringToUtf8(LockstepAudit::describe(*entry)).c_str());
    std::printf("draws %llu\n", static_cast<unsigned long long>(role.audit.draws()));
    if (auto* root = dynamic_cast<MyRootObject*>(role.root); root && root->gameController)
        std::printf("field %d x %d, wave %d\n", root->gameController->playFieldWidth,
                    root->gameController->playFieldHeight, root->gameController->wave);
    std::fflush(stdout);
}

void sleepFrame() { std::this_thread::sleep_for(std::chrono::duration<double>(kFrame)); }

int runServer(const char* portFile, WaveRun run) {
    PeerServer server(run);
    server.audit.bEnabled = true;
    server.connection = new NetConnection(NetAddress(0x7F000001, 0));
    server.bOwnsConnection = true;
    makeLossy(server.connection);
    server.start();
    {
        std::ofstream out(portFile);
        out << server.connection->address.hostPort() << "\n";
    }
    double now = 0.0;
    int64_t frames = 0;
    auto frame = [&] {
        if (run.count > 0 && frames++ % kTestAutopilotVolleyEvery == 0)
            testAutopilotVolley(&server, kTestAutopilotVolleyDamage);
        now += kFrame;
        server.tick(now, kFrame);
        sleepFrame();
    };
    // Until the client has joined: a peer whose request was accepted waits apart until its first
    // message has come.
    while (server.countNodes() == 0 && now < kGiveUpSeconds) frame();
    if (server.countNodes() == 0) return 2;
    if (run.count == 0) {
        const double end = now + kPlaySeconds;
        while (now < end) frame();
    } else {
        // A game that ends (won or lost) ends the run early.
        const double end = now + kMostWaveSeconds;
        while (now < end && server.quitReason == 0 && serverWave(server) < run.start + run.count) frame();
        std::fprintf(stderr, "game_peer: %.1f s of play, at wave %d\n", now, serverWave(server));
        if (server.quitReason == 0 && serverWave(server) < run.start + run.count) return 4;
    }
    // The game stands still from here; the role goes on resending what is lost.
    server.root->bDisabled = true;
    auto say = [&](const WString& text) {
        const RoleRunningScope running(&server);
        static_cast<MyRootObject*>(server.root)->addSystemMessage(false, text);
    };
    say(kLastMessage);
    // Every network tick records the players' counters, also while the game stands still: the
    // server prints once the tick that carries the last message has gone out, and tells the
    // client how many entries it printed, so that a client that ran later ticks in the frame
    // that brought the message prints as many.
    for (const int32_t tick = server.netTickCount; server.netTickCount == tick;) frame();
    const uint64_t entries = server.audit.recorded();
    printAudit(server, entries);
    say(formatString(u"%s %d", kEntriesMessage, static_cast<int32_t>(entries)));
    for (double until = now + 5.0; now < until && !server.nodes.empty();) frame();
    return 0;
}

int runClient(const char* portFile) {
    int port = 0;
    for (double waited = 0.0; waited < kGiveUpSeconds && port == 0; waited += kFrame) {
        std::ifstream in(portFile);
        if (!(in >> port)) port = 0;
        if (port == 0) sleepFrame();
    }
    if (port == 0) return 2;
    // This side's window differs from the server's; the game's play field stays the server's.
    CameraDisplay display;
    display.screenWidth = 1024;
    display.screenHeight = 600;
    display.viewportWidth = 1024;
    display.viewportHeight = 600;
    CameraDisplay::setCurrent(&display);
    PeerClient client;
    client.audit.bEnabled = true;
    client.connection = new NetConnection(NetAddress(0x7F000001, 0));
    client.bOwnsConnection = true;
    makeLossy(client.connection);
    client.start(NetAddress(0x7F000001, port));
    double now = 0.0;
    int result = 3;
    while (now < kGiveUpSeconds + kMostWaveSeconds && client.quitReason == 0) {
        now += kFrame;
        client.tick(now, kFrame);
        const auto* root = dynamic_cast<MyRootObject*>(client.root);
        const WString prefix = WString(kEntriesMessage) + u" ";
        if (root && !root->systemMessages.empty() && root->systemMessages.back().rfind(prefix, 0) == 0) {
            printAudit(client, std::strtoull(wstringToUtf8(root->systemMessages.back().substr(prefix.size())).c_str(),
                                             nullptr, 10));
            result = 0;
            break;
        }
        sleepFrame();
    }
    CameraDisplay::setCurrent(nullptr);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    const bool server = argc >= 2 && std::strcmp(argv[1], "server") == 0;
    const bool client = argc >= 2 && std::strcmp(argv[1], "client") == 0;
    WaveRun run;
    if (argc == 5) {
        run.start = std::atoi(argv[3]);
        run.count = std::atoi(argv[4]);
    }
    if (!((server || client) && (argc == 3 || argc == 5)) || run.start < 0 || run.start > 119 || run.count < 0 ||
        (argc == 5 && run.count == 0)) {
        std::fprintf(stderr, "usage: game_peer server|client PORTFILE [WAVE WAVES]\n");
        return 1;
    }
    // Real sockets need the real clock: the headless one stands still between frames.
    unsetenv("QOV_PLATFORM");
    ObjectList objects;
    ObjectList::setCurrent(&objects);
    FixedScreenEngine engine;
    ScreenEngine::install(&engine);
    installGameplay();
    MemoryIniFile config{MemoryBlock()};
    config.setBool(u"QovNetwork", u"bEmulateLocalhost", false);
    QovNetwork network(config, nullptr);
    const int status = server ? runServer(argv[2], run) : runClient(argv[2]);
    ScreenEngine::install(nullptr);
    return status;
}
