// One solo game without a screen.
#include "session/SoloSession.h"

#include <algorithm>
#include <map>

#include "base/Log.h"
#include "files/MemoryBlock.h"
#include "input/QovInput.h"
#include "net/Client.h"
#include "net/NetConnection.h"
#include "net/NetRoot.h"
#include "net/QovNetwork.h"
#include "net/Server.h"
#include "object/ObjectList.h"
#include "render/device/RenderDevice.h"
#include "screen/ScreenEngine.h"

namespace {

constexpr uint32_t kLocalhost = 0x7F000001;
// The network tick of games in this process: every millisecond, so every frame is one.
constexpr double kTickInterval = 0.001;
// Frames the clients tick alone at the end, to take in the server's last messages.
constexpr int kSettleFrames = 3;

// The session's own roles: a server that makes the root through the session's maker.
class SessionServer : public Server {
public:
    SessionServer(int32_t gameType, int32_t maxPlayers, const SoloSession::Options& options,
                  std::function<NetRoot*()> makeRoot)
        : Server(gameType, maxPlayers, options.gameName, options.gameVersion, options.playerName, kTickInterval),
          makeRoot_(std::move(makeRoot)) {}
    NetRoot* createRootObject() override { return makeRoot_(); }

private:
    std::function<NetRoot*()> makeRoot_;
};

// The screens' clock while the session's roles tick: the step of the current frame, so that
// the game's screens (the game controller and its timers) advance as the roles and the
// session's clock do. Inside an engine it keeps the engine's current context.
class SessionScreenEngine : public ScreenEngine {
public:
    SessionScreenEngine(const double& step, ScreenEngine* outer) : step_(step), outer_(outer) {}
    QovBase*& currentContext() override { return outer_ ? outer_->currentContext() : current_; }
    double frameTime() override { return step_; }

private:
    const double& step_;
    ScreenEngine* outer_;
    QovBase* current_ = nullptr;
};

// Installs the session's screens' clock for one frame of the roles, when the session has a
// step of its own and the installed clock is another's.
class FrameClockScope {
public:
    FrameClockScope(const double& step, bool bOwnStep) {
        ScreenEngine* outer = ScreenEngine::installed();
        if (!bOwnStep || !outer) return;
        clock_ = std::make_unique<SessionScreenEngine>(step, outer);
        outer_ = outer;
        ScreenEngine::install(clock_.get());
    }
    ~FrameClockScope() {
        if (clock_ && ScreenEngine::installed() == clock_.get()) ScreenEngine::install(outer_);
    }
    FrameClockScope(const FrameClockScope&) = delete;
    FrameClockScope& operator=(const FrameClockScope&) = delete;

private:
    std::unique_ptr<SessionScreenEngine> clock_;
    ScreenEngine* outer_ = nullptr;
};

} // namespace

SoloSession::SoloSession(const Options& options, RootMaker rootMaker, RoleMakers roles)
    : options_(options), rootMaker_(std::move(rootMaker)), roleMakers_(std::move(roles)) {
    if (!ObjectList::current()) {
        objects_ = std::make_unique<ObjectList>();
        ObjectList::setCurrent(objects_.get());
    }
    if (!QovNetwork::instance()) {
        networkConfig_ = std::make_unique<MemoryIniFile>(MemoryBlock());
        networkConfig_->setBool(u"QovNetwork", u"bEmulateLocalhost", true);
        network_ = std::make_unique<QovNetwork>(*networkConfig_, nullptr);
        network_->setTimeSource(&time_);
    }
    if (!ScreenEngine::installed()) {
        screenEngine_ = std::make_unique<SessionScreenEngine>(step_, nullptr);
        ScreenEngine::install(screenEngine_.get());
    }
    if (!RenderDevice::installed() || options_.bCountOwnFrames) countOwnFrames();
}

void SoloSession::countOwnFrames() {
    render_device::publishFrameNumber(&frameCounter_);
    bPublishedFrames_ = true;
}

SoloSession::~SoloSession() {
    deleteRoles();
    if (network_) network_->setTimeSource(nullptr);
    // The network service holds objects (datagrams in flight): it goes before their list.
    network_.reset();
    if (objects_ && ObjectList::current() == objects_.get()) ObjectList::setCurrent(nullptr);
    if (screenEngine_ && ScreenEngine::installed() == screenEngine_.get()) ScreenEngine::install(nullptr);
    if (bPublishedFrames_) render_device::publishFrameNumber(nullptr);
}

void SoloSession::deleteRoles() {
    secondClient_.reset();
    client_.reset();
    server_.reset();
}

bool SoloSession::start(WString& failure) {
    deleteRoles();
    const bool twoPlayers = options_.gameType == NetHost::GAME_LOCAL2;
    std::unique_ptr<NetConnection> serverConnection(NetConnection::open(NetAddress(kLocalhost, 0), failure));
    if (!serverConnection) return false;
    std::unique_ptr<NetConnection> clientConnection(NetConnection::open(NetAddress(kLocalhost, 0), failure));
    if (!clientConnection) return false;
    std::unique_ptr<NetConnection> secondConnection;
    if (twoPlayers) {
        secondConnection.reset(NetConnection::open(NetAddress(kLocalhost, 0), failure));
        if (!secondConnection) return false;
    }

    std::function<NetRoot*()> makeRoot = [this]() -> NetRoot* {
        return rootMaker_ ? rootMaker_(options_) : new NetRoot();
    };
    const int32_t maxPlayers = twoPlayers ? 2 : 1;
    if (roleMakers_.server)
        server_.reset(roleMakers_.server(maxPlayers, makeRoot));
    else
        server_ = std::make_unique<SessionServer>(options_.gameType, maxPlayers, options_, makeRoot);
    const auto newClient = [this](bool second) -> Client* {
        if (roleMakers_.client) return roleMakers_.client(second);
        return new Client(options_.gameType, options_.gameName, options_.gameVersion, options_.playerName,
                          kTickInterval);
    };

    const double step = options_.frameTime > 0.0 ? options_.frameTime : 0.0;
    const int32_t clientWidth = options_.clientScreenWidth > 0 ? options_.clientScreenWidth : options_.screenWidth;
    const int32_t clientHeight =
        options_.clientScreenHeight > 0 ? options_.clientScreenHeight : options_.screenHeight;
    const auto prepare = [&](NetRole& role, std::unique_ptr<NetConnection> connection, int32_t width,
                             int32_t height) {
        role.connection = connection.release();
        role.bOwnsConnection = true;
        role.fixedFrameStep = step;
        role.screenWidth = width;
        role.screenHeight = height;
    };

    prepare(*server_, std::move(serverConnection), options_.screenWidth, options_.screenHeight);
    server_->audit.bEnabled = options_.bAudit;
    server_->start();
    const NetAddress serverAddress(kLocalhost, server_->connection->address.hostPort());

    client_.reset(newClient(false));
    prepare(*client_, std::move(clientConnection), clientWidth, clientHeight);
    client_->audit.bEnabled = options_.bAudit;
    client_->start(serverAddress);
    if (twoPlayers) {
        secondClient_.reset(newClient(true));
        secondClient_->bSecondLocalClient = true;
        prepare(*secondClient_, std::move(secondConnection), clientWidth, clientHeight);
        secondClient_->start(serverAddress);
    }
    check_ = LockstepCheck();
    bReported_ = false;
    frames_ = 0;
    return true;
}

bool SoloSession::joined() const {
    const auto has = [](const Client* c) { return c && c->countNodes() > 0 && !c->bFirstMessage; };
    return has(client_.get()) && (!secondClient_ || has(secondClient_.get()));
}

bool SoloSession::join(int frameLimit) {
    for (int i = 0; i < frameLimit && server_ && !joined(); ++i) frame();
    return joined();
}

void SoloSession::frame(double dt) {
    if (!server_) return;
    const double step = options_.frameTime > 0.0 ? options_.frameTime : dt;
    step_ = step;
    time_ += step;
    ++frameCounter_;
    // The drawing classes and the collision sweeps tell frames apart by the engine's number,
    // which moves once a frame of its loop. Where it stood still since the session's last frame,
    // the session is played outside that loop (a test, a benchmark): every circle would sweep
    // from where it first stood and no cached text would ever age. The session numbers its
    // frames itself from there on, counting on from the engine's number.
    if (!bPublishedFrames_) {
        const int32_t engineFrame = render_device::frameNumber();
        if (lastEngineFrame_ == engineFrame) {
            frameCounter_ = engineFrame + 1;
            countOwnFrames();
        }
        lastEngineFrame_ = engineFrame;
    }
    applyControls();
    {
        const FrameClockScope clock(step_, options_.frameTime > 0.0 && !screenEngine_);
        server_->tick(time_, step);
        if (client_) client_->tick(time_, step);
        if (secondClient_) secondClient_->tick(time_, step);
    }
    compareAudits();
    ++frames_;
}

void SoloSession::run(int frameCount) {
    for (int i = 0; i < frameCount; ++i) frame();
}

bool SoloSession::finish() {
    if (!options_.bAudit || !server_ || !client_ || clientLeft()) return true;
    const double step = options_.frameTime > 0.0 ? options_.frameTime : 0.0;
    step_ = step;
    const FrameClockScope clock(step_, options_.frameTime > 0.0 && !screenEngine_);
    for (int i = 0; i < kSettleFrames; ++i) {
        time_ += step;
        client_->tick(time_, step);
        if (secondClient_) secondClient_->tick(time_, step);
    }
    passAuditEntries();
    const auto countsOf = [](const NetRole& role) {
        std::map<WString, int32_t> counts;
        for (const auto& [uid, object] : role.objectMap) counts[object->getRuntimeClass()->getName()] += 1;
        return counts;
    };
    bool agree = check_.finish(server_->audit, client_->audit);
    if (agree) agree = check_.finishObjects(countsOf(*server_), countsOf(*client_));
    if (!agree && !bReported_) {
        bReported_ = true;
        QOV_LOG(u"Lockstep lost: %s", check_.difference()->describe());
    }
    return agree;
}

void SoloSession::passAuditEntries() {
    if (!options_.auditSink) return;
    const auto pass = [this](char side, const LockstepAudit& audit, uint64_t& sunk) {
        // The sequence that is compared begins at the join.
        if (!audit.bJoined) return;
        for (; sunk < audit.recorded(); ++sunk)
            if (const LockstepAudit::Entry* entry = audit.at(sunk)) options_.auditSink(side, *entry);
    };
    pass('S', server_->audit, sunkServer_);
    pass('C', client_->audit, sunkClient_);
}

bool SoloSession::clientLeft() const {
    return client_ && (client_->quitReason == NetRole::QUIT_DISCONNECTED ||
                       client_->quitReason == NetRole::QUIT_TICK_TOO_LARGE ||
                       client_->quitReason == NetRole::QUIT_GAME_REFUSED);
}

void SoloSession::compareAudits() {
    if (!options_.bAudit || !client_ || clientLeft()) return;
    passAuditEntries();
    if (check_.compare(server_->audit, client_->audit) || bReported_) return;
    bReported_ = true;
    QOV_LOG(u"Lockstep lost: %s", check_.difference()->describe());
}

void SoloSession::applyControls() {
    QovInput* input = QovInput::installed();
    if (!controls_ || !input) return;
    const SoloControls controls = controls_(frames_);
    std::fill(std::begin(input->prevKeyState), std::end(input->prevKeyState), uint8_t(0));
    for (uint8_t code : previousKeys_) input->prevKeyState[code] = 0x80;
    std::fill(std::begin(input->keyState), std::end(input->keyState), uint8_t(0));
    for (uint8_t code : controls.keysHeld) input->keyState[code] = 0x80;
    previousKeys_ = controls.keysHeld;
    for (int i = 0; i < QovInput::kMouseButtons && i < 4; ++i) {
        input->prevMouseDown[i] = previousMouse_[i] ? 0x80 : 0;
        input->mouseDown[i] = controls.mouseHeld[i] ? 0x80 : 0;
        previousMouse_[i] = controls.mouseHeld[i];
    }
    input->mousePos = V3(controls.pointerX, controls.pointerY, 0.0f);
    // A mouse button pressed puts the input in mouse mode, as the platform's mouse events do;
    // the player's controls read the mouse buttons only in that mode.
    if (std::any_of(std::begin(controls.mouseHeld), std::end(controls.mouseHeld), [](bool held) { return held; }) &&
        input->inputMode != QovInput::INPUT_MOUSE)
        input->setInputMode(QovInput::INPUT_MOUSE);
}
