// What a player sees of the bosses, stage by stage: a boss wave started in a solo game over the
// generated data set, drawn through the OpenGL backend (SDL's off-screen driver, or x11 on the
// private virtual display of the drawing tests) once the boss has come in, then again after
// volleys have taken it past each fifth of its health (while it lives and the volleys reach
// it). Each picture must show the boss's own colours beside the HUD: the great ship's hull
// as wide as it is hit, the special-forces chicken's green, the special-needs chicken's brown,
// the emperor's crimson, the crab's purple tentacles; in the pair's wave each of the two
// chickens' colours while that chicken lives. And each is drawn where it is hit: every circle
// of a boss on the screen is drawn over (the picture differs there from the same frame drawn
// without the bosses). With QOV_BOSS_PICTURES naming a folder, the pictures are also written
// there as TGA files to look at; with QOV_CONTACT_SHEETS naming one, the boss contact sheets
// are written there (tests/support/ContactSheet.h). Skipped only where no GL driver can start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "GamePictureFixture.h"
#include "WaveRows.h"
#include "bosses/ChickenBoss.h"
#include "bosses/EnemyGroupDamageStage.h"
#include "bosses/henterprise/BossHenterpriseDying.h"
#include "bosses/specialforces/BossSpecialForces.h"
#include "bosses/specialneeds/BossSpecialNeeds.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "enemies/Egg5.h"
#include "enemies/Enemy.h"
#include "input/QovInput.h"
#include "math/Angles.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "projectiles/Bullet.h"
#include "projectiles/BulletEnergyBall.h"
#include "world/CollisionCircle.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"

namespace {

constexpr uint32_t kLooksWidth = 800;
constexpr uint32_t kLooksHeight = 480;
constexpr double kLooksFrame = 0.05;

// A colour range a boss is drawn in (each channel between the two), and how many pixels of it
// each picture holds at least while that boss lives (any boss of the wave where `isBoss` is
// null).
struct BossColours {
    uint32_t low, high;
    int minPixels;
    bool (*isBoss)(const Enemy*) = nullptr;
};
// A boss wave and its bosses' colours.
struct BossLooks {
    uint32_t wave; // its class, played where the wave table first has it
    const char* name;
    std::vector<BossColours> colours;
};

bool isSpecialForces(const Enemy* e) { return dynamic_cast<const BossSpecialForces*>(e) != nullptr; }
bool isSpecialNeeds(const Enemy* e) { return dynamic_cast<const BossSpecialNeeds*>(e) != nullptr; }

class BossLooksTest : public GamePictureFixture, public ::testing::WithParamInterface<BossLooks> {
protected:
    BossLooksTest() : GamePictureFixture(kLooksWidth, kLooksHeight, kLooksFrame) {}

    void startAt(int32_t wave) {
        loadGame();
        installGame();
        gameHooks().createStoryOverlay = nullptr;
        // The engine starts in touch mode until the mouse first moves, and the HUD then shows
        // its on-screen pause button: these pictures show what a player at a desktop sees.
        if (QovInput* input = QovInput::installed()) input->setInputMode(QovInput::INPUT_MOUSE);
        SoloSession::Options options;
        options.frameTime = kLooksFrame;
        options.startWave = wave;
        options.bInvincibleShips = true;
        startSession(options);
        if (HasFatalFailure()) return;
        // The ship waits in the bottom left corner, out of the bosses' flights (the emperor
        // rises through the bottom middle): an invincible ship rams what it sits in every
        // frame and would bring a boss down before its picture.
        const auto key = [](int action) { return uint8_t(gameServices().configuration()->keyBindings[action][0]); };
        const std::vector<uint8_t> keys = {key(GameConfigurationRecord::CONTROLSLEFT),
                                           key(GameConfigurationRecord::CONTROLSDOWN)};
        session->setControls([keys](int64_t) {
            SoloControls c;
            c.keysHeld = keys;
            c.pointerX = 0.0f;
            c.pointerY = float(kLooksHeight - 1);
            return c;
        });
    }

    // The test's ship is invincible and rests where it flies in: a boss that comes down on it
    // would be rammed every frame it stays there and fall before the volleys have shown its
    // stages. Its circles are switched off on the server, where the crash test runs; a ship
    // made later is caught on the next call.
    void keepTheShipFromRamming() {
        auto* root = static_cast<MyRootObject*>(session->server()->root);
        for (PlayerInfo* player : root->players())
            if (auto* ship = dynamic_cast<GameObject*>(player->getShip()))
                for (BasicLink* c = ship->collisionCircles.firstChild; c; c = c->next)
                    static_cast<CollisionCircle*>(c)->bEnabled = false;
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            keepTheShipFromRamming();
            session->run(1);
        }
    }

    // The server's bosses now (enemies of a class named Boss..., alive).
    std::vector<Enemy*> bosses() {
        std::vector<Enemy*> found;
        for (const auto& [uid, object] : session->server()->objectMap) {
            auto* e = dynamic_cast<Enemy*>(object);
            if (!e || e->bDeleted || e->health <= 0 || dynamic_cast<BossHenterpriseDying*>(e)) continue;
            if (dynamic_cast<EnemyGroupDamageStage*>(e) || dynamic_cast<ChickenBoss*>(e)) found.push_back(e);
        }
        return found;
    }
    const float* visibleArea() { return static_cast<MyRootObject*>(session->server()->root)->gameController->visibleArea; }
    // How far from the middle of the visible field the farthest boss's centre lies.
    float farthestFromTheMiddle() {
        const float* area = visibleArea();
        float farthest = 0.0f;
        for (Enemy* e : bosses())
            farthest = std::max(farthest, std::hypot(e->position.x - (area[0] + area[2]) / 2.0f,
                                                     e->position.y - (area[1] + area[3]) / 2.0f));
        return farthest;
    }
    int64_t bossHealth() {
        int64_t sum = 0;
        for (Enemy* e : bosses()) sum += e->health;
        return sum;
    }

    // Pixels within the range outside the HUD's panels (the score's at the top left, the
    // numbers' at the bottom left, the boss's health box in the middle of the top edge).
    int pixelsBetween(uint32_t low, uint32_t high) const {
        int n = 0;
        for (uint32_t y = 0; y < kLooksHeight; ++y)
            for (uint32_t x = 0; x < kLooksWidth; ++x) {
                if (underHud(x, y)) continue;
                const uint32_t c = picture[y * kLooksWidth + x];
                bool inside = true;
                for (int s = 0; s < 24; s += 8)
                    inside = inside && ((c >> s) & 0xFF) >= ((low >> s) & 0xFF) && ((c >> s) & 0xFF) <= ((high >> s) & 0xFF);
                n += inside;
            }
        return n;
    }
    // The circles of the bosses on the screen that the picture does not draw over, as
    // "(X, Y) RADIUS" each: the client's frame is drawn again without the bosses (each left
    // out of the walks with everything it holds), and every circle must have changed pixels
    // within half its radius of its centre.
    std::string undrawnCircles() {
        const std::vector<uint32_t> shown = picture;
        std::vector<BasicLink*> mirrors;
        for (Enemy* e : bosses()) {
            auto it = session->client()->objectMap.find(e->objectUID);
            if (it != session->client()->objectMap.end() && it->second) mirrors.push_back(it->second);
        }
        for (BasicLink* m : mirrors) m->bDisabled = true;
        drawClient();
        for (BasicLink* m : mirrors) m->bDisabled = false;
        if (HasFatalFailure() || picture.size() != shown.size()) return "no picture";
        GameController* game = static_cast<MyRootObject*>(session->server()->root)->gameController;
        const std::vector<Enemy*> owners = bosses();
        const auto ownedByBoss = [&owners](const QovBase* o) {
            for (; o; o = o->getParent())
                if (std::find(owners.begin(), owners.end(), o) != owners.end()) return true;
            return false;
        };
        std::string undrawn;
        for (BasicLink* e = game->enemyCircles.firstChild; e; e = e->next) {
            CollisionCircle* circle = Bullet::targetOf(e);
            if (!circle || !ownedByBoss(circle->owner)) continue;
            const PicturePoint at = pictureOf(game->visibleArea, circle->position.x, circle->position.y);
            const int cx = at.x, cy = at.y;
            const int r = std::max(2, int(circle->radius * at.perUnit / 2));
            // Under the HUD's panels a boss is hidden, as it is from a player.
            if (cx < 0 || cy < 0 || cx >= int(kLooksWidth) || cy >= int(kLooksHeight) || underHud(cx, cy)) continue;
            bool drawn = false;
            for (int y = std::max(0, cy - r); y < std::min(int(kLooksHeight), cy + r) && !drawn; ++y)
                for (int x = std::max(0, cx - r); x < std::min(int(kLooksWidth), cx + r) && !drawn; ++x) {
                    const size_t at = size_t(y) * kLooksWidth + size_t(x);
                    drawn = ((shown[at] ^ picture[at]) & 0xFFFFFFu) != 0;
                }
            if (!drawn) {
                char line[96];
                std::snprintf(line, sizeof line, "(%.0f, %.0f) %.0f; ", circle->position.x, circle->position.y, circle->radius);
                undrawn += line;
            }
        }
        picture = shown;
        return undrawn;
    }
    static bool underHud(uint32_t x, uint32_t y) {
        return (y < 50 && x >= 360 && x < 440) || (y < 32 && x < 232) || (y >= 450 && x < 188);
    }

    // The picture in the contact sheets it belongs to (docs/contact-sheet/, README.md there):
    // "boss" the great ship's wave stage by stage, "boss-hull" its hull at full size as it
    // comes in, "bosses" the other bosses as they come in.
    void addToContactSheets(const std::string& name) {
        const auto add = [&](const char* sheet, const std::vector<std::string>& slots, int divisor) {
            contact_sheet::add(sheet, slots, divisor, name, picture, int(kLooksWidth), int(kLooksHeight));
        };
        add("boss", {"henterprise-0", "henterprise-1", "henterprise-2", "henterprise-3"}, 2);
        add("boss-hull", {"henterprise-0"}, 1);
        add("bosses", {"special-forces-0", "special-needs-0", "emperor-0", "pair-0", "crab-0", "crab-2"}, 2);
    }

    // The colours of the living bosses that the picture holds too few pixels of, as
    // "LOW-HIGH: N < MIN" each; empty when it shows them all.
    std::string lackingColours(const BossLooks& looks) {
        std::string lacking;
        const std::vector<Enemy*> living = bosses();
        for (const BossColours& colours : looks.colours) {
            bool lives = !colours.isBoss;
            for (const Enemy* e : living) lives = lives || colours.isBoss(e);
            const int n = lives ? pixelsBetween(colours.low, colours.high) : colours.minPixels;
            if (n >= colours.minPixels) continue;
            char line[64];
            std::snprintf(line, sizeof line, "%06X-%06X: %d < %d; ", colours.low, colours.high, n, colours.minPixels);
            lacking += line;
        }
        return lacking;
    }
};

TEST_P(BossLooksTest, EachStageShowsTheBossInItsColours) {
    const BossLooks& looks = GetParam();
    QOV_WAVE_INDEX_OR_SKIP(wave, looks.wave);
    startAt(wave);
    if (HasFatalFailure()) return;
    // The boss is made and comes in (the slowest entrance, the emperor's, takes about 15 s).
    int frames = 0;
    while (bosses().empty() && frames < 400) run(1), ++frames;
    ASSERT_FALSE(bosses().empty()) << "no boss in wave " << wave;
    run(int(16.0 / kLooksFrame));
    const int64_t full = bossHealth();
    ASSERT_GT(full, 0);
    // Where the bosses stand once they have come in. A boss that sweeps along an edge or
    // draws back shows only part of itself for a while: each later picture waits (20 s at
    // most) until the bosses are about as near the middle again.
    const float cameIn = farthestFromTheMiddle() + (visibleArea()[1] - visibleArea()[3]) / 40.0f;
    for (int stage = 0; stage < 5; ++stage) {
        if (stage > 0) {
            // Volleys until the bosses are past the next fifth of their health, then a few
            // seconds for the stage's look to settle.
            const int64_t goal = full * (5 - stage) / 5 - full / 50;
            for (int i = 0; i < 2000 && bossHealth() > goal && !bosses().empty(); ++i) {
                testAutopilotVolley(session->server(), 500);
                run(1);
            }
            run(int(3.0 / kLooksFrame));
            for (int i = 0; i < int(20.0 / kLooksFrame) && !bosses().empty() && farthestFromTheMiddle() > cameIn; ++i)
                run(1);
        }
        if (bosses().empty()) break;
        // A boss that flies about may stand partly beyond an edge: the picture is drawn again,
        // half a second later, until it shows every living boss's colours, for up to ten seconds
        // (the pair's special-forces chicken waits at the left edge for seconds).
        const std::string name = std::string(looks.name) + "-" + std::to_string(stage);
        std::string lacking;
        for (int attempt = 0; attempt < 20; ++attempt) {
            if (attempt > 0) run(int(0.5 / kLooksFrame));
            drawClient("QOV_BOSS_PICTURES", name);
            if (HasFatalFailure()) return;
            lacking = lackingColours(looks);
            if (lacking.empty()) break;
        }
        EXPECT_EQ(lacking, "") << name;
        addToContactSheets(name);
        EXPECT_EQ(undrawnCircles(), "") << name << ": circles not drawn over";
    }
    EXPECT_TRUE(session->finish()) << testUtf8(session->difference()->describe());
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossLooksTest,
                         ::testing::Values(BossLooks{class_ids::WaveBossHenterpriseA, "henterprise", {{0x306070, 0x60B0D0, 5000}}},
                                           BossLooks{class_ids::WaveBossSpecialForces, "special-forces", {{0x309020, 0x70E070, 400}}},
                                           BossLooks{class_ids::WaveBossSpecialNeeds, "special-needs", {{0x583818, 0x907040, 1000}}},
                                           BossLooks{class_ids::WaveBossHenperor, "emperor", {{0x982030, 0xD04050, 1000}}},
                                           BossLooks{class_ids::WaveBossSpecialBoth, "pair", {{0x309020, 0x70E070, 400, isSpecialForces},
                                                                  {0x583818, 0x907040, 1000, isSpecialNeeds}}},
                                           BossLooks{class_ids::WaveBossCrabV2, "crab", {{0x6030A0, 0xA070E0, 1000}}}),
                         [](const ::testing::TestParamInfo<BossLooks>& info) {
                             const int32_t wave = waveIndexOf(info.param.wave);
                             return wave >= 0 ? "Wave" + std::to_string(wave) : "GoneBoss" + std::to_string(info.index);
                         });

// What hurts the ship is drawn where it hits: an egg, the ones the chickens drop (size 1) and
// the great ship's (size 5), and an energy ball, the crab's (scale 0.35) and the great ship's
// cannon's (at scale 1 here: its scale 4 reaches beyond the picture), is drawn over its circle
// and not much beyond it. Each hangs still in an otherwise empty game; the picture with it and
// the same frame without it differ where it is drawn, which must cover most of its circle and
// reach no further across than its shape (an egg a little taller than wide, a ball with its
// glow) does. The pictures are written as TGA files where QOV_BOSS_PICTURES names a folder.
class EggLooksTest : public GamePictureFixture {
protected:
    EggLooksTest() : GamePictureFixture(kLooksWidth, kLooksHeight, kLooksFrame) {}
};

TEST_F(EggLooksTest, EggsAndEnergyBallsAreDrawnOverTheirCirclesAndNoFurther) {
    loadGame();
    installGame();
    gameHooks().createStoryOverlay = nullptr;
    gameHooks().createBackground = nullptr;
    gameHooks().createHud = nullptr;
    gameHooks().bEmptyWaves = true;
    SoloSession::Options options;
    options.frameTime = kLooksFrame;
    options.bInvincibleShips = true;
    startSession(options);
    if (HasFatalFailure()) return;
    session->run(20);
    struct Placed {
        const char* name;
        float x, y, size;
        bool ball;
        int32_t uid = -1;
    };
    Placed shots[] = {{"egg-size1", -200.0f, 100.0f, 1.0f, false},
                      {"egg-size5", 150.0f, 60.0f, 5.0f, false},
                      {"energy-ball-crab", -250.0f, -120.0f, 0.35f, true},
                      {"energy-ball-scale1", 290.0f, -140.0f, 1.0f, true}};
    {
        Server* server = session->server();
        const RoleRunningScope serverCode(server);
        GameController* game = static_cast<MyRootObject*>(server->root)->gameController;
        for (Placed& e : shots) {
            if (e.ball) {
                spawnInLayer(game->enemyShotLayer, new BulletEnergyBall(), [&](BulletEnergyBall* ball) {
                    ball->construct(e.x, e.y, 0.0f, -kAnglePi / 2, 0.0f, e.size, 0xffffffffu);
                    e.uid = ball->objectUID;
                });
            } else {
                spawnInLayer(game->enemyShotLayer, new Egg5(), [&](Egg5* egg) {
                    egg->construct(e.x, e.y, 0.0f, -kAnglePi / 2, 0.0f, e.size, false);
                    e.uid = egg->objectUID;
                });
            }
        }
    }
    session->run(2);
    const int w = int(kLooksWidth), h = int(kLooksHeight);
    for (const Placed& e : shots) {
        const auto it = session->client()->objectMap.find(e.uid);
        ASSERT_NE(it, session->client()->objectMap.end()) << e.name << " reached the client";
        auto* shot = dynamic_cast<GameObject*>(it->second);
        ASSERT_NE(shot, nullptr);
        const std::string name = e.name;
        drawClient("QOV_BOSS_PICTURES", name);
        if (HasFatalFailure()) return;
        const std::vector<uint32_t> shown = picture;
        shot->bDisabled = true;
        drawClient();
        shot->bDisabled = false;
        if (HasFatalFailure()) return;
        // The field is drawn one pixel a unit about the window's centre, y up.
        const float r = e.ball ? BulletEnergyBall::kHitMargin * shot->scale.x : Egg5::kHitMargin * e.size;
        const int cx = w / 2 + int(std::lround(shot->position.x)), cy = h / 2 - int(std::lround(shot->position.y));
        // Far enough to see a picture too large, short of the ship in the middle of the field.
        const int reach = int(std::min(8.0f * r, 200.0f));
        int left = w, right = -1, top = h, bottom = -1, inside = 0, covered = 0;
        for (int y = std::max(0, cy - reach); y < std::min(h, cy + reach); ++y)
            for (int x = std::max(0, cx - reach); x < std::min(w, cx + reach); ++x) {
                const size_t i = size_t(y) * size_t(w) + size_t(x);
                const bool drawn = (shown[i] & 0xFFFFFFu) != (picture[i] & 0xFFFFFFu);
                if (drawn) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
                if (std::hypot(float(x - cx), float(y - cy)) < 0.8f * r) {
                    ++inside;
                    covered += drawn;
                }
            }
        ASSERT_GE(right, left) << name << ": nothing drawn";
        const float across = float(right - left + 1), along = float(bottom - top + 1);
        EXPECT_GE(covered, inside * 9 / 10) << name << ": the circle of radius " << r << " shows through";
        for (const float side : {across, along}) {
            EXPECT_GE(side, 1.75f * r) << name << ": drawn " << across << " x " << along << " over a circle of radius " << r;
            EXPECT_LE(side, 3.0f * r) << name << ": drawn " << across << " x " << along << " over a circle of radius " << r;
        }
    }
    EXPECT_TRUE(session->finish()) << testUtf8(session->difference()->describe());
}

} // namespace
