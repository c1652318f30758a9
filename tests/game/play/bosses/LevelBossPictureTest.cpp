// The level planets' bosses as a player sees them: each boss wave of a solo game on the loaded
// stand-in data set and the generated levels, drawn through the OpenGL backend (SDL's off-screen
// driver, or x11 on the drawing tests' virtual display) whenever the boss enters another state
// or damage stage while test volleys bring it down. In every picture each circle of the boss
// that can hurt the ship and lies on the screen is drawn over: the picture differs there from
// the same frame drawn without the boss. With QOV_BOSS_PICTURES naming a folder, the pictures
// are also written there as TGA files. Skipped only where no GL driver can start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FixedScreenEngine.h"
#include "LoadedGameFixture.h"
#include "bosses/EnemyGroupDamageStage.h"
#include "bosses/cave/BossCaveArmed.h"
#include "bosses/coop/BossCoopArmed.h"
#include "bosses/ice/BossIceArmed.h"
#include "bosses/jellyfish/BossJellyfishArmed.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "plat/Graphics.h"
#include "plat/testing/WindowProbe.h"
#include "projectiles/Bullet.h"
#include "render/device/RenderDevice.h"
#include "screen/ScreenEngine.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"
#include "world/CollisionCircle.h"

namespace {

constexpr uint32_t kBossPictureWidth = 1280;
constexpr uint32_t kBossPictureHeight = 768;

struct BossPictureCase {
    int32_t wave;
    const char* name;
    // The volleys' damage every half second: each stage for a few seconds.
    int32_t volley;
};

class LevelBossPictureTest : public LoadedGameFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        if (!plat::testing::openWindowedGlDevice(kBossPictureWidth, kBossPictureHeight, gl_, error)) {
            if (!gl_.window) GTEST_SKIP() << "no SDL video driver here: " << error;
            FAIL() << error;
        }
        render_device::publish(gl_.device.get(), &settings_);
        LoadedGameFixture::SetUp();
    }
    void TearDown() override {
        if (!gl_.device) return;
        if (session) EXPECT_TRUE(session->finish()) << "the audits of both sides agree";
        session.reset();
        gameHooks() = savedHooks_;
        if (previousEngine_) ScreenEngine::install(previousEngine_);
        if (!previousFolder_.empty()) std::filesystem::current_path(previousFolder_);
        LoadedGameFixture::TearDown();
        render_device::publish(nullptr, nullptr);
        gl_.device.reset();
        gl_.graphics.reset();
        gl_.window.reset();
    }

    // The loaded data once, its levels read from "./levels/", and the game's hooks.
    void prepare() {
        loadGame();
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(standinDataFolder());
        previousEngine_ = ScreenEngine::installed();
        ScreenEngine::install(&screens_);
        savedHooks_ = gameHooks();
        installGameplay();
        gameHooks().createStoryOverlay = nullptr;
        // No HUD: its banners would cover the top of the field.
        gameHooks().createHud = nullptr;
    }
    // A solo game at the wave (the previous one's audits compared first).
    void startAt(int32_t wave) {
        if (session) EXPECT_TRUE(session->finish()) << "the audits of both sides agree";
        session.reset();
        SoloSession::Options options;
        options.screenWidth = int32_t(kBossPictureWidth);
        options.screenHeight = int32_t(kBossPictureHeight);
        options.frameTime = 0.05;
        options.startWave = wave;
        options.bInvincibleShips = true;
        session = std::make_unique<SoloSession>(options, makeGameRoot);
        WString failure;
        ASSERT_TRUE(session->start(failure));
        ASSERT_TRUE(session->join());
    }

    static GameController* game(NetRole* role) { return static_cast<MyRootObject*>(role->root)->gameController; }
    static Enemy* boss(NetRole* role) {
        QovBase* layer = game(role)->waveLayerB;
        for (BasicLink* c = layer ? layer->firstChild : nullptr; c; c = c->next) {
            auto* o = static_cast<QovBase*>(c);
            if (o->bDeleted) continue;
            if (dynamic_cast<BossJellyfishArmed*>(o) || dynamic_cast<BossCaveArmed*>(o) ||
                dynamic_cast<BossIceArmed*>(o) || dynamic_cast<BossCoopArmed*>(o))
                return static_cast<Enemy*>(o);
        }
        return nullptr;
    }
    static bool within(const QovBase* o, const QovBase* root) {
        for (; o; o = o->getParent())
            if (o == root) return true;
        return false;
    }
    std::vector<uint32_t> draw() {
        gl_.device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        gl_.device->beginScene();
        session->client()->render();
        gl_.device->endScene();
        std::vector<uint32_t> picture;
        uint32_t w = 0, h = 0;
        EXPECT_EQ(gl_.device->captureBackBuffer(picture, w, h), plat::D3D_OK);
        EXPECT_EQ(w * h, picture.size());
        return picture;
    }
    static void writeTga(const std::string& path, const std::vector<uint32_t>& picture) {
        std::ofstream out(path, std::ios::binary);
        const uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    uint8_t(kBossPictureWidth & 0xFF), uint8_t(kBossPictureWidth >> 8),
                                    uint8_t(kBossPictureHeight & 0xFF), uint8_t(kBossPictureHeight >> 8), 32, 0x28};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        for (uint32_t argb : picture) {
            const char bgra[4] = {char(argb & 0xFF), char((argb >> 8) & 0xFF), char((argb >> 16) & 0xFF), char(0xFF)};
            out.write(bgra, 4);
        }
    }

    // The client's picture of the frame, then the same without the boss: every circle of the
    // boss on the screen must have changed pixels within half its radius of its centre.
    void lookAt(const std::string& name) {
        Enemy* mirror = boss(session->client());
        if (!mirror) return;
        const std::vector<uint32_t> shown = draw();
        // Left out of the walks for one drawing, with everything it draws.
        mirror->bDisabled = true;
        const std::vector<uint32_t> without = draw();
        mirror->bDisabled = false;
        if (const char* folder = std::getenv("QOV_BOSS_PICTURES")) writeTga(std::string(folder) + "/" + name + ".tga", shown);
        if (shown.size() != without.size() || shown.empty()) return;
        const int w = int(kBossPictureWidth), h = int(kBossPictureHeight);
        int circles = 0;
        for (BasicLink* e = game(session->client())->enemyCircles.firstChild; e; e = e->next) {
            CollisionCircle* circle = Bullet::targetOf(e);
            if (!circle || !circle->bEnabled || !within(circle->owner, mirror)) continue;
            const int cx = w / 2 + int(std::lround(circle->position.x));
            const int cy = h / 2 - int(std::lround(circle->position.y));
            const int r = std::max(2, int(circle->radius / 2));
            if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
            ++circles;
            bool drawn = false;
            for (int y = std::max(0, cy - r); y < std::min(h, cy + r) && !drawn; ++y)
                for (int x = std::max(0, cx - r); x < std::min(w, cx + r) && !drawn; ++x)
                    drawn = (shown[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFFu) !=
                            (without[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFFu);
            if (!drawn)
                ADD_FAILURE() << name << ": nothing drawn at the circle at (" << circle->position.x << ", "
                              << circle->position.y << "), radius " << circle->radius;
        }
        circlesSeen_ += circles;
    }

    std::unique_ptr<SoloSession> session;
    int circlesSeen_ = 0;

private:
    plat::testing::WindowedGlDevice gl_;
    render_device::Settings settings_;
    GameHooks savedHooks_;
    FixedScreenEngine screens_{0.05};
    ScreenEngine* previousEngine_ = nullptr;
    std::filesystem::path previousFolder_;
};

TEST_F(LevelBossPictureTest, EveryStateAndStageIsDrawnWhereTheBossCanBeHit) {
    prepare();
    if (HasFatalFailure()) return;
    const BossPictureCase cases[] = {{39, "jellyfish", 4000}, {59, "cave", 4000}, {79, "ice", 4000}, {109, "coop", 8000}};
    for (const BossPictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        startAt(c.wave);
        if (HasFatalFailure()) return;
        Server* server = session->server();
        int32_t lastState = -1, lastStage = -1;
        bool seen = false, gone = false;
        int sinceEntry = 0, looked = 0;
        circlesSeen_ = 0;
        for (int frame = 0; frame < 8000 && !gone; ++frame) {
            if (frame % 10 == 0) testAutopilotVolley(server, c.volley);
            session->frame();
            Enemy* b = boss(server);
            if (!b) {
                gone = seen;
                continue;
            }
            seen = true;
            ++sinceEntry;
            auto* staged = dynamic_cast<EnemyGroupDamageStage*>(b);
            const int32_t stage = staged ? staged->damageStage : 0;
            // A picture at each change, and every four seconds of its entrance.
            if (b->state != lastState || stage != lastStage || (sinceEntry < 400 && sinceEntry % 80 == 1)) {
                lookAt(std::string(c.name) + "-f" + std::to_string(frame) + "-state" + std::to_string(b->state) +
                       "-stage" + std::to_string(stage));
                ++looked;
                lastState = b->state;
                lastStage = stage;
            }
        }
        EXPECT_TRUE(seen) << "the level placed the boss";
        EXPECT_TRUE(gone) << "the boss fell to the volleys";
        EXPECT_GT(circlesSeen_, 0) << "its circles were on the screen in " << looked << " pictures";
    }
}

} // namespace
