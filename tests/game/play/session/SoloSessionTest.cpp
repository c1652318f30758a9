// The solo session and the solo-run command: a game on the stand-in root stays in lockstep;
// a creation on one side only, and a client laid out for another screen than the server's,
// are caught by the audit with the objects named; the frame time, the screens, the scripted
// controls and a second local player reach the roles; wrong options are refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FatalTrap.h"
#include "ReplicaGame.h"
#include "StubEngine.h"
#include "base/SharedRandom.h"
#include "config/MemoryIniFile.h"
#include "files/MemoryBlock.h"
#include "input/QovInput.h"
#include "net/Client.h"
#include "net/LockstepProbe.h"
#include "net/Server.h"
#include "object/RoleClientScope.h"
#include "plat/KeyCodes.h"
#include "render/device/RenderDevice.h"
#include "session/SoloRunCommand.h"
#include "session/SoloSession.h"

namespace {

// An object that only the faulty code below creates.
class SessionGhost : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
QOV_RUNTIME_CLASS(SessionGhost, QovBase, &qovFactory<SessionGhost>)

// A root that plays like a wave start once its player has joined: inside a call on every
// peer it works out the visible area from the running role's screen, as the game controller
// does, and spawns objects along its edge; a few waves follow. At `ghostWave` the same call
// also creates an object on the server alone: the fault the audit must catch.
class FieldRoot : public NetRoot {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Every peer restarts the shared generator when a player joins, so that a late joiner
    // draws what the others draw; then the first wave starts.
    void server_playerConnected(Node*) override {
        const uint32_t x1 = nextSharedRandom();
        const uint32_t x2 = nextSharedRandom();
        seedRandom((x2 & 0xFFFF0000u) | (x1 >> 16));
        startWave(0);
    }
    void tick(double time, double dt) override {
        QovBase::tick(time, dt);
        const RoleClientScope serverOnly;
        if (serverOnly.isClient || wave == 0 || wave >= 6) return;
        if (++framesInWave == 30) startWave(wave);
    }
    void startWave(int32_t number);
    void local_startWave(int32_t number) {
        NetRole* role = NetRole::running();
        wave = number + 1;
        framesInWave = 0;
        const double halfWidth = role->getScreenWidth() / 2.0, halfHeight = role->getScreenHeight() / 2.0;
        lockstep::probe(u"visible area", this, halfWidth, halfHeight);
        if (number == ghostWave && role->isServer) {
            auto* ghost = new SessionGhost();
            role->registerObject(ghost, 0);
            addChild(ghost);
        }
        const int32_t things = number == hugeWave ? int32_t(NetRole::kMaxCreationsPerMessage) + 1 : waveThings;
        for (int i = 0; i < things; ++i) {
            auto* thing = new ReplicaThing();
            thing->weight = float(halfWidth) - role->random.getF(50.0f);
            role->registerObject(thing, 0);
            addChild(thing);
            lockstep::probe(u"spawn", thing, thing->weight, halfHeight);
        }
    }

    int32_t wave = 0;
    int32_t framesInWave = 0;
    static int32_t ghostWave;
    // The wave that makes more objects than one network message may carry.
    static int32_t hugeWave;
    // The objects of every other wave.
    static int32_t waveThings;
};
int32_t FieldRoot::ghostWave = -1;
int32_t FieldRoot::hugeWave = -1;
int32_t FieldRoot::waveThings = 3;
QOV_DECLARE_RPC(FieldRootRpcStartWave, &FieldRoot::local_startWave, RPC::BOTH_SIDES);
QOV_RUNTIME_CLASS(FieldRoot, NetRoot, &qovFactory<FieldRoot>)
QOV_RPC_CLASS(FieldRootRpcStartWave, 0x7E570201)
void FieldRoot::startWave(int32_t number) { FieldRootRpcStartWave::call(this, number); }

NetRoot* makeFieldRoot(const SoloSession::Options&) { return new FieldRoot(); }

class SoloSessionTest : public ::testing::Test {
protected:
    void TearDown() override {
        FieldRoot::ghostWave = -1;
        FieldRoot::hugeWave = -1;
        FieldRoot::waveThings = 3;
    }

    std::string describe(const SoloSession& session) {
        return session.difference() ? testUtf8(session.difference()->describe()) : std::string();
    }
};

TEST_F(SoloSessionTest, TheStandInRootPlaysInLockstepAtTheFixedStepAndScreens) {
    SoloSession::Options options;
    options.screenWidth = 1280;
    options.screenHeight = 768;
    options.frameTime = 0.02;
    SoloSession session(options, SoloSession::RootMaker());
    WString failure;
    ASSERT_TRUE(session.start(failure)) << testUtf8(failure);
    ASSERT_TRUE(session.join());
    // Without a drawing engine the session counts the engine frames that swept tests start at.
    const int32_t firstFrame = render_device::frameNumber();
    session.run(100);
    EXPECT_EQ(render_device::frameNumber(), firstFrame + 100);
    EXPECT_NEAR(session.time(), 0.02 * double(session.frames()), 1e-9);
    EXPECT_TRUE(session.finish()) << describe(session);
    EXPECT_GT(session.check().compared(), 0u) << "the root came with the snapshot";
    ASSERT_NE(session.client()->root, nullptr);
    EXPECT_EQ(session.client()->root->getRuntimeClass(), &NetRoot::classRecord);
    EXPECT_DOUBLE_EQ(session.server()->dt, 0.02);
    EXPECT_DOUBLE_EQ(session.client()->dt, 0.02);
    EXPECT_EQ(session.server()->getScreenWidth(), 1280);
    EXPECT_EQ(session.client()->getScreenHeight(), 768);
}

// A session played outside the engine's frame loop (a test, a benchmark) meets an engine number
// that stands still: from its first frame that finds it unmoved the session numbers its frames
// itself, counting on from it, and gives the count back to the engine as it goes. In the loop,
// where the number moves before every frame, it is left alone.
TEST_F(SoloSessionTest, FramesPlayedOutsideTheEnginesLoopStillHaveNumbersOfTheirOwn) {
    StubEngine engine;
    engine.frame = 40;
    struct Installed {
        explicit Installed(RenderDevice* engine) { RenderDevice::install(engine); }
        ~Installed() { RenderDevice::install(nullptr); }
    } const installed(&engine);
    {
        SoloSession session(SoloSession::Options{}, SoloSession::RootMaker());
        WString failure;
        ASSERT_TRUE(session.start(failure)) << testUtf8(failure);
        for (int i = 0; i < 5; ++i) {
            ++engine.frame;
            session.frame();
            EXPECT_EQ(render_device::frameNumber(), engine.frame);
        }
        session.frame();
        EXPECT_EQ(render_device::frameNumber(), 46);
        session.run(3);
        EXPECT_EQ(render_device::frameNumber(), 49);
    }
    EXPECT_EQ(render_device::frameNumber(), 45);
}

TEST_F(SoloSessionTest, ARootThatAgreesIsComparedEveryFrame) {
    SoloSession session(SoloSession::Options(), &makeFieldRoot);
    WString failure;
    ASSERT_TRUE(session.start(failure));
    ASSERT_TRUE(session.join());
    session.run(200);
    EXPECT_EQ(static_cast<FieldRoot*>(session.client()->root)->wave, 6);
    EXPECT_TRUE(session.finish()) << describe(session);
    EXPECT_GE(session.check().compared(), 6u * 7u) << "probes and creations of six waves";
}

// A wave start numbers its objects in the table entries its role made in the frames before it
// (a fresh page of the table costs a fault at its first write), on the server and the client.
TEST_F(SoloSessionTest, WaveStartsNumberTheirObjectsInTableEntriesMadeAhead) {
    FieldRoot::waveThings = 2000;
    SoloSession session(SoloSession::Options(), &makeFieldRoot);
    WString failure;
    ASSERT_TRUE(session.start(failure) && session.join()) << testUtf8(failure);
    session.run(5);
    const size_t serverBefore = session.server()->objectMap.entriesMadeByInsert();
    const size_t clientBefore = session.client()->objectMap.entriesMadeByInsert();
    session.run(200);
    EXPECT_EQ(static_cast<FieldRoot*>(session.client()->root)->wave, 6);
    EXPECT_GT(session.client()->objectMap.size(), 5u * 2000u);
    EXPECT_EQ(session.server()->objectMap.entriesMadeByInsert(), serverBefore);
    EXPECT_EQ(session.client()->objectMap.entriesMadeByInsert(), clientBefore);
    EXPECT_TRUE(session.finish()) << describe(session);
}

TEST_F(SoloSessionTest, ACreationOnTheServerAloneIsNamedInTheFrameItHappens) {
    FieldRoot::ghostWave = 2;
    SoloSession session(SoloSession::Options(), &makeFieldRoot);
    WString failure;
    ASSERT_TRUE(session.start(failure));
    ASSERT_TRUE(session.join());
    while (!session.difference() && session.frames() < 400) session.frame();
    ASSERT_NE(session.difference(), nullptr);
    EXPECT_EQ(static_cast<FieldRoot*>(session.server()->root)->wave, 3) << "caught in the wave that did it";
    const std::string summary = testUtf8(session.difference()->summary());
    EXPECT_NE(summary.find("server creation uid="), std::string::npos) << summary;
    EXPECT_NE(summary.find(" SessionGhost "), std::string::npos) << summary;
    EXPECT_FALSE(session.finish());

    // The command reports it the same way and fails.
    std::string out, err;
    EXPECT_EQ(runSoloCommand({"--size", "1280x768", "--frames", "600"}, &makeFieldRoot, out, err), 1);
    EXPECT_NE(err.find("lockstep lost"), std::string::npos) << err;
    EXPECT_NE(err.find("SessionGhost"), std::string::npos) << err;
    EXPECT_TRUE(out.empty());
}

// A tick that makes more objects than a client takes ends the client's game with the reason:
// the session stops comparing (the client left; its lockstep was not lost), and the command
// says why the run ended.
TEST_F(SoloSessionTest, AServerEndingItsClientsGameForATooLargeTickSaysWhy) {
    FieldRoot::hugeWave = 2;
    SoloSession session(SoloSession::Options(), &makeFieldRoot);
    WString failure;
    ASSERT_TRUE(session.start(failure));
    ASSERT_TRUE(session.join());
    while (!session.clientLeft() && session.frames() < 400) session.frame();
    ASSERT_TRUE(session.clientLeft());
    EXPECT_EQ(session.client()->quitReason, NetRole::QUIT_TICK_TOO_LARGE);
    session.run(10);
    EXPECT_EQ(session.difference(), nullptr) << describe(session);

    std::string out, err;
    EXPECT_EQ(runSoloCommand({"--frames", "600"}, &makeFieldRoot, out, err), 1);
    EXPECT_EQ(err.find("lockstep lost"), std::string::npos) << err;
    EXPECT_NE(err.find(testUtf8(NetRole::kTickTooLargeText)), std::string::npos) << err;
}

TEST_F(SoloSessionTest, AClientOnAnotherScreenShowsWhereTheFieldDiffers) {
    SoloSession::Options options;
    options.screenWidth = 800;
    options.screenHeight = 600;
    options.clientScreenWidth = 1024;
    options.clientScreenHeight = 768;
    SoloSession session(options, &makeFieldRoot);
    WString failure;
    ASSERT_TRUE(session.start(failure));
    ASSERT_TRUE(session.join());
    session.run(3);
    ASSERT_NE(session.difference(), nullptr) << "the first wave starts as the client joins";
    const LockstepDifference& d = *session.difference();
    EXPECT_EQ(d.kind, LockstepDifference::ENTRY);
    EXPECT_EQ(testUtf8(d.summary()).substr(testUtf8(d.summary()).find(':')),
              ": server probe visible area uid=1 FieldRoot (400.000, 300.000) draws=0, client probe visible area "
              "uid=1 FieldRoot (512.000, 384.000) draws=0");

    std::string out, err;
    EXPECT_EQ(runSoloCommand({"--size", "800x600", "--client-size", "1024x768"}, &makeFieldRoot, out, err), 1);
    EXPECT_NE(err.find("visible area"), std::string::npos) << err;
    // The stand-in root reads no screen: there the sides agree.
    out.clear();
    err.clear();
    EXPECT_EQ(runSoloCommand({"--size", "800x600", "--client-size", "1024x768", "--frames", "60"},
                             SoloSession::RootMaker(), out, err),
              0)
        << err;
}

// Records, on the client, whether the fire key is held in each of its frames.
class KeyWatchRoot : public NetRoot {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void tick(double time, double dt) override {
        QovBase::tick(time, dt);
        if (NetRole::running()->isServer) return;
        const QovInput* input = QovInput::installed();
        held().push_back((input->keyState[plat::DIK_SPACE] & 0x80) != 0);
    }
    static std::vector<bool>& held() {
        static std::vector<bool> frames;
        return frames;
    }
};
QOV_RUNTIME_CLASS(KeyWatchRoot, NetRoot, &qovFactory<KeyWatchRoot>)

TEST_F(SoloSessionTest, ScriptedControlsReachTheInputBeforeTheClientTicks) {
    MemoryIniFile config{MemoryBlock()};
    InputEngineState state;
    state.config = &config;
    QovInput input(state);
    KeyWatchRoot::held().clear();

    SoloSession session(SoloSession::Options(), [](const SoloSession::Options&) { return new KeyWatchRoot(); });
    WString failure;
    ASSERT_TRUE(session.start(failure));
    ASSERT_TRUE(session.join());
    const int64_t joinedAt = session.frames();
    session.setControls([joinedAt](int64_t frame) {
        SoloControls controls;
        if (frame >= joinedAt + 2 && frame < joinedAt + 4) controls.keysHeld.push_back(plat::DIK_SPACE);
        return controls;
    });
    const size_t before = KeyWatchRoot::held().size();
    session.run(6);
    const std::vector<bool> seen(KeyWatchRoot::held().begin() + long(before), KeyWatchRoot::held().end());
    EXPECT_EQ(seen, (std::vector<bool>{false, false, true, true, false, false}));
    EXPECT_FALSE(input.prevKeyState[plat::DIK_SPACE] & 0x80) << "the key went up a frame before";
}

TEST_F(SoloSessionTest, TwoLocalPlayersEachHaveAClient) {
    SoloSession::Options options;
    options.gameType = NetHost::GAME_LOCAL2;
    SoloSession session(options, &makeFieldRoot);
    WString failure;
    ASSERT_TRUE(session.start(failure));
    ASSERT_NE(session.secondClient(), nullptr);
    EXPECT_TRUE(session.secondClient()->bSecondLocalClient);
    EXPECT_EQ(session.server()->maxNodes, 2);
    ASSERT_TRUE(session.join());
    session.run(100);
    EXPECT_EQ(session.server()->countNodes(), 2);
    EXPECT_EQ(dumpRole(*session.server()), dumpRole(*session.secondClient()));
    EXPECT_TRUE(session.finish()) << describe(session);
}

TEST(SoloRunCommand, RefusesWrongOptions) {
    const std::vector<std::vector<std::string>> cases = {
        {"--size"},           {"--size", "800"},    {"--size", "0x600"},       {"--size", "800x600x2"},
        {"--frames", "-1"},   {"--frames", "1e3"},  {"--frame-time", "0"},     {"--frame-time", "abc"},
        {"--players", "3"},   {"--wave", "120"},    {"--colour", "blue"},      {"stray"},
        {"--client-size", "99999x2"}, {"--waves", "0"},
    };
    for (const std::vector<std::string>& args : cases) {
        std::string out, err;
        EXPECT_EQ(runSoloCommand(args, SoloSession::RootMaker(), out, err), 2) << args[0];
        EXPECT_NE(err.find("usage: solo-run"), std::string::npos) << args[0];
    }
    std::string out, err;
    EXPECT_EQ(runSoloCommand({"--frames", "30", "--players", "2", "--wave", "5", "--frame-time", "0.05"},
                             SoloSession::RootMaker(), out, err),
              0)
        << err;
    EXPECT_EQ(out.rfind("solo-run: ", 0), 0u) << out;
}

} // namespace
