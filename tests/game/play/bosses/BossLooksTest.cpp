// What a player sees of the bosses, stage by stage: a boss wave started in a solo game over the
// generated data set, drawn through the OpenGL backend (SDL's off-screen driver, or x11 on the
// private virtual display of the drawing tests) once the boss has come in, then again after
// volleys have taken it past each fifth of its health (while it lives and the volleys reach
// it). Each picture must show the boss's own colours beside the HUD: the great ship's hull
// as wide as it is hit, the special-forces chicken's green, the special-needs chicken's brown,
// the crab's purple tentacles. With QOV_BOSS_PICTURES naming a folder, the pictures are also
// written there as TGA files to look at. Skipped only where no GL driver can start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FixedScreenEngine.h"
#include "LoadedGameFixture.h"
#include "bosses/ChickenBoss.h"
#include "bosses/EnemyGroupDamageStage.h"
#include "bosses/henterprise/BossHenterpriseDying.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "enemies/Enemy.h"
#include "input/QovInput.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "plat/Graphics.h"
#include "plat/testing/WindowProbe.h"
#include "render/device/RenderDevice.h"
#include "screen/ScreenEngine.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"

namespace {

constexpr uint32_t kLooksWidth = 800;
constexpr uint32_t kLooksHeight = 480;
constexpr double kLooksFrame = 0.05;

// A boss wave and the colour range its boss is drawn in (each channel between the two).
struct BossLooks {
    int32_t wave;
    const char* name;
    uint32_t low, high;
    int minPixels; // how many pixels of that colour each picture holds at least
};

class BossLooksTest : public LoadedGameFixture, public ::testing::WithParamInterface<BossLooks> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        if (!plat::testing::openWindowedGlDevice(kLooksWidth, kLooksHeight, gl_, error)) {
            if (!gl_.window) GTEST_SKIP() << "no SDL video driver here: " << error;
            FAIL() << error;
        }
        render_device::publish(gl_.device.get(), &settings_);
        LoadedGameFixture::SetUp();
    }
    void TearDown() override {
        if (!gl_.device) return;
        session_.reset();
        gameHooks() = savedHooks_;
        if (previousEngine_) ScreenEngine::install(previousEngine_);
        LoadedGameFixture::TearDown();
        render_device::publish(nullptr, nullptr);
        gl_.device.reset();
        gl_.graphics.reset();
        gl_.window.reset();
    }

    void startAt(int32_t wave) {
        loadGame();
        previousEngine_ = ScreenEngine::installed();
        ScreenEngine::install(&screens_);
        savedHooks_ = gameHooks();
        installGameplay();
        gameHooks().createStoryOverlay = nullptr;
        // The engine starts in touch mode until the mouse first moves, and the HUD then shows
        // its on-screen pause button: these pictures show what a player at a desktop sees.
        if (QovInput* input = QovInput::installed()) input->setInputMode(QovInput::INPUT_MOUSE);
        SoloSession::Options options;
        options.screenWidth = int32_t(kLooksWidth);
        options.screenHeight = int32_t(kLooksHeight);
        options.frameTime = kLooksFrame;
        options.startWave = wave;
        options.bInvincibleShips = true;
        session_ = std::make_unique<SoloSession>(options, makeGameRoot);
        WString failure;
        ASSERT_TRUE(session_->start(failure));
        ASSERT_TRUE(session_->join());
    }

    // The server's bosses now (enemies of a class named Boss..., alive).
    std::vector<Enemy*> bosses() {
        std::vector<Enemy*> found;
        for (const auto& [uid, object] : session_->server()->objectMap) {
            auto* e = dynamic_cast<Enemy*>(object);
            if (!e || e->bDeleted || e->health <= 0 || dynamic_cast<BossHenterpriseDying*>(e)) continue;
            if (dynamic_cast<EnemyGroupDamageStage*>(e) || dynamic_cast<ChickenBoss*>(e)) found.push_back(e);
        }
        return found;
    }
    int64_t bossHealth() {
        int64_t sum = 0;
        for (Enemy* e : bosses()) sum += e->health;
        return sum;
    }

    // The client's picture of the game; written as NAME.tga when pictures are asked for.
    void draw(const std::string& name) {
        gl_.device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        gl_.device->beginScene();
        session_->client()->render();
        gl_.device->endScene();
        uint32_t w = 0, h = 0;
        ASSERT_EQ(gl_.device->captureBackBuffer(picture_, w, h), plat::D3D_OK);
        ASSERT_EQ(w, kLooksWidth);
        ASSERT_EQ(h, kLooksHeight);
        if (const char* folder = std::getenv("QOV_BOSS_PICTURES")) writeTga(std::string(folder) + "/" + name + ".tga");
    }
    void writeTga(const std::string& path) const {
        std::ofstream out(path, std::ios::binary);
        const uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    uint8_t(kLooksWidth & 0xFF), uint8_t(kLooksWidth >> 8),
                                    uint8_t(kLooksHeight & 0xFF), uint8_t(kLooksHeight >> 8), 32, 0x28};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        for (uint32_t argb : picture_) {
            const char bgra[4] = {char(argb & 0xFF), char((argb >> 8) & 0xFF), char((argb >> 16) & 0xFF), char(0xFF)};
            out.write(bgra, 4);
        }
    }
    // Pixels within the range outside the HUD's panels (the score's at the top left, the
    // numbers' at the bottom left, the boss's health box in the middle of the top edge).
    int pixelsBetween(uint32_t low, uint32_t high) const {
        int n = 0;
        for (uint32_t y = 0; y < kLooksHeight; ++y)
            for (uint32_t x = 0; x < kLooksWidth; ++x) {
                if ((y < 50 && x >= 360 && x < 440) || (y < 32 && x < 232) || (y >= 450 && x < 188)) continue;
                const uint32_t c = picture_[y * kLooksWidth + x];
                bool inside = true;
                for (int s = 0; s < 24; s += 8)
                    inside = inside && ((c >> s) & 0xFF) >= ((low >> s) & 0xFF) && ((c >> s) & 0xFF) <= ((high >> s) & 0xFF);
                n += inside;
            }
        return n;
    }

    std::unique_ptr<SoloSession> session_;

private:
    plat::testing::WindowedGlDevice gl_;
    std::vector<uint32_t> picture_;
    render_device::Settings settings_;
    GameHooks savedHooks_;
    FixedScreenEngine screens_{kLooksFrame};
    ScreenEngine* previousEngine_ = nullptr;
};

TEST_P(BossLooksTest, EachStageShowsTheBossInItsColours) {
    const BossLooks& looks = GetParam();
    startAt(looks.wave);
    if (HasFatalFailure()) return;
    // The boss is made and comes in (the slowest entrance, the emperor's, takes about 15 s).
    int frames = 0;
    while (bosses().empty() && frames < 400) session_->run(1), ++frames;
    ASSERT_FALSE(bosses().empty()) << "no boss in wave " << looks.wave;
    session_->run(int(16.0 / kLooksFrame));
    const int64_t full = bossHealth();
    ASSERT_GT(full, 0);
    for (int stage = 0; stage < 5; ++stage) {
        if (stage > 0) {
            // Volleys until the bosses are past the next fifth of their health, then a few
            // seconds for the stage's look to settle.
            const int64_t goal = full * (5 - stage) / 5 - full / 50;
            for (int i = 0; i < 2000 && bossHealth() > goal && !bosses().empty(); ++i) {
                testAutopilotVolley(session_->server(), 500);
                session_->run(1);
            }
            session_->run(int(3.0 / kLooksFrame));
        }
        if (bosses().empty()) break;
        const std::string name = std::string(looks.name) + "-" + std::to_string(stage);
        draw(name);
        if (HasFatalFailure()) return;
        EXPECT_GE(pixelsBetween(looks.low, looks.high), looks.minPixels) << name;
    }
    EXPECT_TRUE(session_->finish()) << testUtf8(session_->difference()->describe());
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossLooksTest,
                         ::testing::Values(BossLooks{9, "henterprise", 0x306070, 0x60B0D0, 5000},
                                           BossLooks{19, "special-forces", 0x309020, 0x70E070, 400},
                                           BossLooks{29, "special-needs", 0x583818, 0x907040, 1000},
                                           BossLooks{99, "crab", 0x6030A0, 0xA070E0, 1000}),
                         [](const ::testing::TestParamInfo<BossLooks>& info) { return "Wave" + std::to_string(info.param.wave); });

} // namespace
