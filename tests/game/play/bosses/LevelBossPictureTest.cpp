// The level planets' bosses as a player sees them: each boss wave of a solo game on the loaded
// stand-in data set and the generated levels, drawn through the OpenGL backend (SDL's off-screen
// driver, or x11 on the drawing tests' virtual display) whenever the boss enters another state
// or damage stage while test volleys bring it down. In every picture each circle of the boss
// that can hurt the ship and lies on the screen above the level's ground is drawn over: the
// picture differs there from the same frame drawn without the boss. With QOV_BOSS_PICTURES
// naming a folder, the pictures are also written there as TGA files. Skipped only where no GL
// driver can start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GamePictureFixture.h"
#include "bosses/EnemyGroupDamageStage.h"
#include "bosses/cave/BossCaveArmed.h"
#include "bosses/coop/BossCoopArmed.h"
#include "bosses/ice/BossIceArmed.h"
#include "bosses/jellyfish/BossJellyfishArmed.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "projectiles/Bullet.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"
#include "world/CollisionCircle.h"
#include "world/LevelView.h"

namespace {

constexpr uint32_t kBossPictureWidth = 1280;
constexpr uint32_t kBossPictureHeight = 768;

struct BossPictureCase {
    int32_t wave;
    const char* name;
    // The volleys' damage every half second: each stage for a few seconds.
    int32_t volley;
};

class LevelBossPictureTest : public GamePictureFixture {
protected:
    LevelBossPictureTest() : GamePictureFixture(kBossPictureWidth, kBossPictureHeight, 0.05) {}

    void TearDown() override {
        if (session) {
            EXPECT_TRUE(session->finish()) << "the audits of both sides agree";
        }
        GamePictureFixture::TearDown();
    }

    // The loaded data once, its levels read from "./levels/", and the game's hooks.
    void prepare() {
        installGameInDataFolder();
        gameHooks().createStoryOverlay = nullptr;
        // No HUD: its banners would cover the top of the field.
        gameHooks().createHud = nullptr;
    }
    // A solo game at the wave (the previous one's audits compared first).
    void startAt(int32_t wave) {
        if (session) {
            EXPECT_TRUE(session->finish()) << "the audits of both sides agree";
        }
        session.reset();
        SoloSession::Options options;
        options.frameTime = 0.05;
        options.startWave = wave;
        options.bInvincibleShips = true;
        startSession(options);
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
        drawClient();
        return picture;
    }

    // The client's picture of the frame, then the same without the boss: every circle of the
    // boss on the screen must have changed pixels within half its radius of its centre. The
    // ships and the satellites are drawn over the bosses and may pass in front of a circle
    // (the test's ship stays where it flew in, a satellite drifts where it was dropped): both
    // pictures leave their layers out.
    void lookAt(const std::string& name) {
        Enemy* mirror = boss(session->client());
        if (!mirror) return;
        GameController* mirrorGame = game(session->client());
        mirrorGame->playerLayer->bDisabled = mirrorGame->overEnemyLayer->bDisabled = true;
        const std::vector<uint32_t> shown = draw();
        // Left out of the walks for one drawing, with everything it draws.
        mirror->bDisabled = true;
        const std::vector<uint32_t> without = draw();
        mirror->bDisabled = false;
        mirrorGame->playerLayer->bDisabled = mirrorGame->overEnemyLayer->bDisabled = false;
        if (const char* folder = std::getenv("QOV_BOSS_PICTURES")) writeTga(std::string(folder) + "/" + name + ".tga", shown);
        if (shown.size() != without.size() || shown.empty()) return;
        const int w = int(kBossPictureWidth), h = int(kBossPictureHeight);
        int circles = 0;
        for (BasicLink* e = game(session->client())->enemyCircles.firstChild; e; e = e->next) {
            CollisionCircle* circle = Bullet::targetOf(e);
            if (!circle || !circle->bEnabled || !within(circle->owner, mirror)) continue;
            // Where the level's view scale has put it in the picture.
            const PicturePoint at = pictureOf(mirrorGame->visibleArea, circle->position.x, circle->position.y);
            const int cx = at.x, cy = at.y;
            const int r = std::max(2, int(circle->radius * at.perUnit / 2));
            if (cx < 0 || cy < 0 || cx >= w || cy >= h) continue;
            // A circle whose centre lies in the level's ground is where the player sees the
            // floor, drawn over the boss, and where no ship flies (the jellyfish's swoop dips
            // into the sea floor): there is nothing of the boss to see. Every circle above the
            // ground must still be drawn over.
            if (mirrorGame->level && mirrorGame->level->terrainSolidAt(*mirrorGame, circle->position)) {
                ++circlesInGround_;
                continue;
            }
            ++circles;
            bool drawn = false;
            for (int y = std::max(0, cy - r); y < std::min(h, cy + r) && !drawn; ++y)
                for (int x = std::max(0, cx - r); x < std::min(w, cx + r) && !drawn; ++x)
                    drawn = (shown[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFFu) !=
                            (without[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFFu);
            if (!drawn)
                ADD_FAILURE() << name << ": nothing drawn at the circle of " << testUtf8(circle->owner->getRuntimeClass()->name)
                              << " at (" << circle->position.x << ", " << circle->position.y << "), radius "
                              << circle->radius;
        }
        circlesSeen_ += circles;
    }

    int circlesSeen_ = 0;
    int circlesInGround_ = 0;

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
        circlesSeen_ = circlesInGround_ = 0;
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
        EXPECT_GT(circlesSeen_, 0) << "its circles were on the screen above the ground in " << looked << " pictures ("
                                   << circlesInGround_ << " lay in the ground)";
    }
}

} // namespace
