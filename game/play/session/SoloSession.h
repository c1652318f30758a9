// One solo game without a screen: a server and its client (and, for two players on one
// machine, a second client) in this process over the emulated localhost, ticked together
// frame by frame with a fixed frame time, each role laid out for a screen size of its own,
// the player's controls scripted per frame, and the lockstep audit of the server and the first
// client compared after every frame, so that the first difference is caught where it starts.
// The program's local games (the match-making screen), the solo-run command and the tests all
// run their games through it.
//
// The session works inside whatever engine runs (the program's, a test's) or none: without a
// network service it makes its own, with the emulated localhost and a clock that its frames
// step, without an object list it publishes its own, without the screens' clock (the
// engine's ScreenEngine) it installs one that runs at the session's frame step, and without a
// drawing engine it publishes its own frame counter, so that what starts afresh each engine
// frame (the collision circles' swept paths) does so each session frame. It owns its roles
// and deletes them with itself. It opens nothing from outside: its
// connections are on 127.0.0.1 (emulated unless the engine's network setting says otherwise).
//
// Typical use (a test):
//     SoloSession session(options, [](const SoloSession::Options& o) { return new MyRoot(o.startWave); });
//     WString failure;
//     ASSERT_TRUE(session.start(failure));
//     ASSERT_TRUE(session.join());
//     session.run(600);
//     EXPECT_TRUE(session.finish()) << testUtf8(session.difference()->describe());
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/WString.h"
#include "config/MemoryIniFile.h"
#include "net/LockstepCheck.h"
#include "net/NetHost.h"

class Client;
class NetRole;
class NetRoot;
class ObjectList;
class QovNetwork;
class ScreenEngine;
class Server;

// What the player's hands do in one frame: the keys held (scan codes of plat/KeyCodes.h), the
// mouse buttons held and the pointer's position on the screen. The session writes them into
// the engine's input before the clients tick, where the player's controls read them; without
// an engine's input they go nowhere.
struct SoloControls {
    std::vector<uint8_t> keysHeld;
    bool mouseHeld[4] = {};
    float pointerX = 0.0f;
    float pointerY = 0.0f;
};

class SoloSession {
public:
    struct Options {
        // GAME_LOCAL (one player) or GAME_LOCAL2 (a second local client for a second player).
        int32_t gameType = NetHost::GAME_LOCAL;
        // The server's screen in pixels; 0: the engine's (NetRole::getScreenWidth).
        int32_t screenWidth = 800;
        int32_t screenHeight = 600;
        // The clients' screen; 0: the same as the server's.
        int32_t clientScreenWidth = 0;
        int32_t clientScreenHeight = 0;
        // The step of every frame in seconds, for the roles, the session's clock and the game's
        // screens alike (inside an engine too); 0: the step each frame() is given (the engine's).
        double frameTime = 1.0 / 60.0;
        // The wave the game starts at, for the root maker; -1: where the game itself starts.
        int32_t startWave = -1;
        // The lockstep audit of the server and the first client, compared every frame.
        bool bAudit = true;
        // Receives every audit entry of the server ('S') and the first client ('C') once it is
        // recorded, in order (before the comparison forgets it), so that two runs can be
        // compared record by record. Empty: none are written.
        std::function<void(char side, const LockstepAudit::Entry& entry)> auditSink;
    // A test switch of the session, for runs that play waves unattended: the players' ships
    // take no damage, so the run is never lost on the way. Never part of a configuration.
    bool bInvincibleShips = false;
    // The session counts its frames for the drawing classes and the collision sweeps even where
    // an engine is installed: for tests that run the session outside the engine's frame loop,
    // whose counter then stands still (every circle would sweep from where it first stood).
    // Without it the session still takes the count over from the first of its frames that
    // finds the engine's number where the frame before left it.
    bool bCountOwnFrames = false;
        WString gameName = u"RaxVesperil";
        double gameVersion = 5.05;
        WString playerName = u"Player";
    };

    // Makes the game's root object on the server (the role owns it). An empty maker: a bare
    // NetRoot, a game with nothing in it, stands in.
    using RootMaker = std::function<NetRoot*(const Options& options)>;
    // Who builds the roles (the match-making screen's roles report to it); empty: plain ones.
    // The server maker must make a server whose createRootObject returns makeRoot().
    struct RoleMakers {
        std::function<Server*(int32_t maxPlayers, std::function<NetRoot*()> makeRoot)> server;
        std::function<Client*(bool secondLocalPlayer)> client;
    };
    // The controls of a frame (counted from 0); called before the clients tick.
    using ControlScript = std::function<SoloControls(int64_t frame)>;

    SoloSession(const Options& options, RootMaker rootMaker, RoleMakers roles = {});
    // The roles (clients first), then the network service the session made.
    ~SoloSession();
    SoloSession(const SoloSession&) = delete;
    SoloSession& operator=(const SoloSession&) = delete;

    // Opens the connections and starts the server (its root is made now) and the clients.
    // False, with the reason in `failure` and no role left, when a connection cannot be opened.
    bool start(WString& failure);
    // Frames until every client has its server and the game's state (at most `frameLimit`);
    // whether they all have.
    bool join(int frameLimit = 120);
    bool joined() const;

    // One frame: the scripted controls, the server's tick, the clients' ticks, the comparison
    // of the audits. `dt` is used only when the options' frameTime is 0.
    void frame(double dt = 0.0);
    void run(int frames);
    // The end of the comparison: the clients tick alone until they have taken in what the
    // server sent, then entries that one side lacks, the shared draws and the registered
    // objects per class count too. True when the sides agree (always with the audit off, and
    // once the client has left).
    bool finish();

    void setControls(ControlScript script) { controls_ = std::move(script); }

    // The first difference of the audits, or null.
    const LockstepDifference* difference() const { return check_.difference(); }
    // The first client lost its server (its server disconnected it, saying why in its quit
    // reason, or it refused what its server sent): the game goes on without it, and the audits
    // are no longer compared.
    bool clientLeft() const;
    const LockstepCheck& check() const { return check_; }

    const Options& options() const { return options_; }
    Server* server() const { return server_.get(); }
    Client* client() const { return client_.get(); }
    Client* secondClient() const { return secondClient_.get(); }
    // Frames run since start.
    int64_t frames() const { return frames_; }
    // The session's clock: the sum of the frames' steps.
    double time() const { return time_; }

private:
    void applyControls();
    void compareAudits();
    void passAuditEntries();
    void deleteRoles();

    Options options_;
    RootMaker rootMaker_;
    RoleMakers roleMakers_;
    ControlScript controls_;
    uint64_t sunkServer_ = 0; // audit entries handed to the options' sink, per side
    uint64_t sunkClient_ = 0;
    std::vector<uint8_t> previousKeys_;
    bool previousMouse_[4] = {};
    // The object list the session published when none was.
    std::unique_ptr<ObjectList> objects_;
    // The network service the session made when none ran, with its configuration.
    std::unique_ptr<MemoryIniFile> networkConfig_;
    std::unique_ptr<QovNetwork> network_;
    // The screens' clock the session installed when no engine runs: it gives the game's screens
    // the step of the frame being run.
    std::unique_ptr<ScreenEngine> screenEngine_;
    double step_ = 0.0;
    // The frame counter the session published when no drawing engine counts frames (or when
    // the options ask for it, or the engine's number stood still between two of its frames).
    void countOwnFrames();
    int32_t frameCounter_ = 1;
    bool bPublishedFrames_ = false;
    // The engine's number at the session's last frame while it counts none of its own.
    std::optional<int32_t> lastEngineFrame_;
    std::unique_ptr<Server> server_;
    std::unique_ptr<Client> client_;
    std::unique_ptr<Client> secondClient_;
    LockstepCheck check_;
    bool bReported_ = false;
    int64_t frames_ = 0;
    double time_ = 0.0;
};
