// Scripted and level waves as a player sees them: a solo game on the loaded stand-in data set
// and the generated levels, started at a wave and drawn through the OpenGL backend (SDL's
// off-screen driver, or x11 on the drawing tests' virtual display). With QOV_WAVE_PICTURES
// naming a folder, the pictures are also written there as TGA files (the contact sheet's
// pictures of the barriers, cages, enemies and hazards are made this way). Skipped only where
// no GL driver can start.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>
#include <map>
#include <set>
#include <filesystem>
#include <string>
#include <vector>

#include "GamePictureFixture.h"
#include "StorySkip.h"
#include "WaveRows.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "fx/GameResources.h"
#include "input/QovInput.h"
#include "render/Quad.h"
#include "levels/EditorLevel.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/EditorTerrain.h"
#include "levels/scenery/SceneryTerrainDeco.h"
#include "render/Renderable.h"
#include "net/Server.h"
#include "projectiles/Bullet.h"
#include "projectiles/BulletBolt.h"
#include "projectiles/BulletEnergyBall.h"
#include "projectiles/BulletForceField.h"
#include "projectiles/BulletPollen.h"
#include "enemies/Bomb.h"
#include "enemies/Chick.h"
#include "enemies/Corn.h"
#include "enemies/Crystal2.h"
#include "enemies/HenterpriseCutscene.h"
#include "enemies/Vevezev.h"
#include "hazards/Football.h"
#include "hazards/IceRock.h"
#include "controller/PlayerInfo.h"
#include "projectiles/BulletTorpedo.h"
#include "hazards/Jellyfish.h"
#include "levels/placements/Submarine.h"
#include "levels/placements/Tentacle.h"
#include "world/CollisionCircle.h"
#include "persistence/ProfileData.h"
#include "services/GameServices.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"

namespace {

constexpr uint32_t kWaveLooksWidth = 800;
constexpr uint32_t kWaveLooksHeight = 480;

class WaveLooksPictureTest : public GamePictureFixture {
protected:
    WaveLooksPictureTest() : GamePictureFixture(kWaveLooksWidth, kWaveLooksHeight, 0.05) {}

    void TearDown() override {
        if (session) {
            EXPECT_TRUE(session->finish()) << "the audits of both sides agree";
        }
        GamePictureFixture::TearDown();
    }

    // The loaded data, its levels read from "./levels/", and the game's hooks.
    void prepare() {
        qov->pQovInput->setInputMode(QovInput::INPUT_MOUSE);
        installGameInDataFolder();
        // Without the HUD's panels and banners.
        gameHooks().createHud = nullptr;
        ProfileData* profile = gameServices().currentProfile();
        ASSERT_NE(profile, nullptr);
        profile->setDefaults();
    }
    // A solo game at the wave, the ships unharmed (the previous game's audits compared first).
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
        if (HasFatalFailure()) return;
        skipPlanetStory(*session);
        for (int i = 0; i < 2000 && game(session->server())->state != GameController::STATE_WAVE_RUNNING; ++i)
            session->frame();
        ASSERT_EQ(game(session->server())->state, GameController::STATE_WAVE_RUNNING);
    }
    static GameController* game(NetRole* role) { return static_cast<MyRootObject*>(role->root)->gameController; }

    // The client's picture, written as NAME.tga when pictures are asked for.
    void draw(const std::string& name) { drawClient("QOV_WAVE_PICTURES", name); }

    // Every enemy circle of the client's game that lies on the screen above the level's ground
    // (of an owner that `counted` takes, or any) has something drawn within half its radius of
    // its centre: `shown` differs there from `picture`, the same frame drawn without the
    // circles' owners. Returns the owners of the circles looked at, one entry a circle.
    std::vector<QovBase*> expectCirclesDrawnOver(const std::vector<uint32_t>& shown, const std::string& label,
                                                 const std::function<bool(QovBase*)>& counted = {}) {
        GameController* gc = game(session->client());
        const int w = int(kWaveLooksWidth), h = int(kWaveLooksHeight);
        std::vector<QovBase*> owners;
        for (BasicLink* e = gc->enemyCircles.firstChild; e; e = e->next) {
            CollisionCircle* circle = Bullet::targetOf(e);
            if (!circle || !circle->bEnabled || (counted && !counted(circle->owner))) continue;
            const PicturePoint at = pictureOf(gc->visibleArea, circle->position.x, circle->position.y);
            const int r = std::max(2, int(circle->radius * at.perUnit / 2));
            if (at.x - r < 0 || at.y - r < 0 || at.x + r >= w || at.y + r >= h) continue;
            if (gc->level && gc->level->terrainSolidAt(*gc, circle->position)) continue;
            owners.push_back(circle->owner);
            bool drawn = false;
            for (int y = at.y - r; y < at.y + r && !drawn; ++y)
                for (int x = at.x - r; x < at.x + r && !drawn; ++x)
                    drawn = (shown[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFFu) !=
                            (picture[size_t(y) * size_t(w) + size_t(x)] & 0xFFFFFFu);
            EXPECT_TRUE(drawn) << label << ": nothing drawn at the circle of "
                               << testUtf8(circle->owner->getRuntimeClass()->name) << " at (" << circle->position.x
                               << ", " << circle->position.y << "), radius " << circle->radius;
        }
        return owners;
    }

};

// In the formations of planet 0 everything the wave's layers draw lies on a bird, a barrier or
// the ship: nothing of a bird is drawn away from it (a chicken's wings were drawn with the transform
// of whatever had been drawn before them, beside another bird or in a corner of the screen).
TEST_F(WaveLooksPictureTest, EveryBirdIsDrawnWhereItFlies) {
    prepare();
    if (HasFatalFailure()) return;
    for (int32_t wave : {1, 3, 7}) {
        SCOPED_TRACE(wave);
        startAt(wave);
        if (HasFatalFailure()) return;
        for (int i = 0; i < 5; ++i) {
            for (int f = 0; f < 40; ++f) session->frame();
            draw("birds-wave" + std::to_string(wave) + "-" + std::to_string(i));
            if (HasFatalFailure()) return;
            // Where each object of the field lies in the picture.
            GameController* gc = game(session->client());
            std::vector<PicturePoint> objects;
            std::function<void(QovBase*)> collect = [&](QovBase* parent) {
                for (BasicLink* c = parent ? parent->firstChild : nullptr; c; c = c->next) {
                    auto* child = static_cast<QovBase*>(c);
                    if (auto* o = dynamic_cast<Renderable*>(child); o && !o->bDeleted)
                        objects.push_back(pictureOf(gc->visibleArea, o->position.x, o->position.y));
                    collect(child);
                }
            };
            for (QovBase* layer : {gc->waveLayerA, gc->waveLayerB, gc->playerLayer}) collect(layer);
            // What the wave's layers draw: the picture against the same frame drawn without them.
            const std::vector<uint32_t> shown = picture;
            gc->waveLayerA->bDisabled = gc->waveLayerB->bDisabled = true;
            drawClient();
            gc->waveLayerA->bDisabled = gc->waveLayerB->bDisabled = false;
            if (HasFatalFailure()) return;
            auto channel = [](uint32_t c, int shift) { return int((c >> shift) & 0xFF); };
            int stray = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < int(kWaveLooksHeight); ++y)
                for (int x = 0; x < int(kWaveLooksWidth); ++x) {
                    const uint32_t a = shown[size_t(y) * kWaveLooksWidth + size_t(x)], b = picture[size_t(y) * kWaveLooksWidth + size_t(x)];
                    int change = 0;
                    for (int shift : {0, 8, 16}) change += std::abs(channel(a, shift) - channel(b, shift));
                    if (change < 150) continue;
                    bool near = false;
                    for (const PicturePoint& o : objects) {
                        const float reach = 48.0f * o.perUnit;
                        if (float((x - o.x) * (x - o.x) + (y - o.y) * (y - o.y)) <= reach * reach) near = true;
                    }
                    if (near) continue;
                    if (stray++ == 0) firstX = x, firstY = y;
                }
            EXPECT_LT(stray, 10) << "pixels drawn away from every object in picture " << i << ", the first at (" << firstX
                                 << ", " << firstY << ") of " << stray << ", objects " << objects.size();
        }
    }
}

// Each level planet's floor as it is drawn (its rock and the trims along its top, without the
// plants that grow above it) begins where the floor is solid: a ship or a pickup meets the ground
// where the player sees it. Compared column by column, against the same frame drawn without them.
TEST_F(WaveLooksPictureTest, EachLevelsFloorIsDrawnWhereItIsSolid) {
    prepare();
    if (HasFatalFailure()) return;
    for (int32_t wave : {30, 50, 70, 100}) {
        SCOPED_TRACE(wave);
        startAt(wave);
        if (HasFatalFailure()) return;
        for (int f = 0; f < 20; ++f) session->frame();
        GameController* gc = game(session->client());
        auto* level = dynamic_cast<EditorLevel*>(gc->level.get());
        ASSERT_NE(level, nullptr);
        // The terrain's own decorations only: the plants, the crystals and the rest left out.
        std::vector<QovBase*> ground, rest;
        for (BasicLink* c = level->layers[EditorLevel::LAYER_FRONT]->firstChild; c; c = c->next) {
            auto* child = static_cast<QovBase*>(c);
            const bool deco = dynamic_cast<SceneryTerrainDeco*>(child) && !dynamic_cast<SceneryTerrainDecoWave*>(child);
            (deco ? ground : rest).push_back(child);
        }
        ASSERT_FALSE(ground.empty()) << "the level has a floor";
        for (QovBase* o : rest) o->bDisabled = true;
        draw("floor-wave" + std::to_string(wave));
        const std::vector<uint32_t> shown = picture;
        for (QovBase* o : ground) o->bDisabled = true;
        drawClient();
        for (QovBase* o : ground) o->bDisabled = false;
        for (QovBase* o : rest) o->bDisabled = false;
        if (HasFatalFailure()) return;
        const float* area = gc->visibleArea;
        const float perUnit = float(kWaveLooksWidth) / (area[2] - area[0]);
        int columns = 0, off = 0;
        std::string offColumns;
        for (int x = 10; x < int(kWaveLooksWidth); x += 20) {
            const float wx = area[0] + float(x) / perUnit;
            int solid = -1, drawn = -1;
            for (int y = 0; y < int(kWaveLooksHeight) && solid < 0; ++y)
                if (gc->level && gc->level->terrainSolidAt(*gc, V3(wx, area[1] - float(y) / perUnit, 0.0f))) solid = y;
            for (int y = 0; y < int(kWaveLooksHeight) && drawn < 0; ++y) {
                const size_t i = size_t(y) * kWaveLooksWidth + size_t(x);
                if ((shown[i] & 0xFFFFFFu) != (picture[i] & 0xFFFFFFu)) drawn = y;
            }
            if (solid < 0) continue;
            ++columns;
            if (std::abs(drawn - solid) > 3) {
                ++off;
                offColumns += " x " + std::to_string(x) + ": drawn " + std::to_string(drawn) + ", solid " + std::to_string(solid) + ";";
            }
        }
        EXPECT_GT(columns, 10) << "the floor lies in view";
        EXPECT_EQ(off, 0) << "columns whose drawn top is more than 3 pixels from the solid ground:" << offColumns;
    }
}

// The later planets' hazards and the bosses' launches as a player meets them: the storm level's
// ice rocks, the cave's crystals, the bombs, the great ship's drones and its chicks and
// chickens, the cave boss's pollen, the ice boss's rocks and frozen chicks, the crab's and the
// emperor's force fields and balls, the football the chickens carry. Each game starts at a
// wave where the kind comes and runs until one is on the screen; every object of the kinds on
// the screen is then left out of one more drawing of the frame. Where the two pictures differ
// is what the player sees of it: something within half the radius of each of its circles (or
// of the reach of a shot), and nothing much wider or taller than they reach together, as a
// player dodges what is drawn. The ships' circles are switched off on the server so that the
// unharmed test ship rams nothing and takes no shot. Pictures as hazards-NAME-N.tga.
class LaterHazardLooksTest : public WaveLooksPictureTest {
protected:
    // What of an object hurts: a circle of the field.
    struct Reach {
        float x, y, radius;
        // A ring of force hurts inside its whole circle and shows as its rim.
        bool ring = false;
    };
    // A kind: whether the client's object is one, and then what of it hurts (empty while it
    // hurts nothing, a pollen grain still growing).
    using KindReach = std::function<bool(GameObject*, std::vector<Reach>&)>;
    // The kinds whose pictures must also stay within what hurts (the birds' wings and the
    // energy balls' glow reach beyond their circles by design and are only checked for cover).
    struct HazardCase {
        int32_t wave;
        const char* name;
        std::vector<KindReach> kinds;
        std::vector<KindReach> sized;
        // How long to wait for the kinds (frames of 0.05 s), and how many pictures to look at.
        int frames = 1200;
        int pictures = 4;
        // The test volleys' damage every half second while none of the kinds is on the screen
        // (0: none): a level's rail waits for its formations, a boss's later attacks for its
        // stages.
        int32_t volley = 0;
    };

    // An enemy of the class: its enabled circles.
    template <class T> static KindReach circlesOf() {
        return [](GameObject* o, std::vector<Reach>& out) {
            if (!dynamic_cast<T*>(o)) return false;
            for (BasicLink* c = o->collisionCircles.firstChild; c; c = c->next) {
                auto* circle = static_cast<CollisionCircle*>(c);
                if (circle->bEnabled) out.push_back({circle->position.x, circle->position.y, circle->radius});
            }
            return true;
        };
    }
    // A shot of the class: the margin its tick tests the ships' circles within.
    template <class T> static KindReach shotOf(float (*margin)(const T&), bool ring = false) {
        return [margin, ring](GameObject* o, std::vector<Reach>& out) {
            auto* shot = dynamic_cast<T*>(o);
            if (!shot) return false;
            if (const float r = margin(*shot); r > 0.0f) out.push_back({shot->position.x, shot->position.y, r, ring});
            return true;
        };
    }

    void keepTheShipsFromRamming() {
        for (PlayerInfo* player : static_cast<MyRootObject*>(session->server()->root)->players())
            if (auto* ship = dynamic_cast<GameObject*>(player->getShip()))
                for (BasicLink* c = ship->collisionCircles.firstChild; c; c = c->next)
                    static_cast<CollisionCircle*>(c)->bEnabled = false;
    }

    // Whether the client holds an object of the kinds, on the screen or not.
    bool anyOf(const std::vector<KindReach>& kinds) {
        for (const auto& [uid, object] : session->client()->objectMap) {
            auto* o = dynamic_cast<GameObject*>(object);
            std::vector<Reach> reach;
            if (o && !o->bDeleted)
                for (const KindReach& kind : kinds)
                    if (kind(o, reach)) return true;
        }
        return false;
    }

    // The client's objects of the kinds whose circles lie on the screen above the ground, with
    // what hurts of each.
    std::vector<std::pair<GameObject*, std::vector<Reach>>> onScreen(const std::vector<KindReach>& kinds) {
        GameController* gc = game(session->client());
        std::vector<std::pair<GameObject*, std::vector<Reach>>> found;
        for (const auto& [uid, object] : session->client()->objectMap) {
            auto* o = dynamic_cast<GameObject*>(object);
            // A parked enemy waits unseen and harmless in its generator.
            if (!o || o->bDeleted || o->bDisabled || o->bDormant) continue;
            std::vector<Reach> reach;
            bool ofKind = false;
            for (const KindReach& kind : kinds)
                if (!ofKind) ofKind = kind(o, reach);
            // A circle whose centre lies in the level's ground is where the floor is drawn over
            // it and no ship flies.
            if (gc->level)
                reach.erase(
                    std::remove_if(reach.begin(), reach.end(),
                                   [&](const Reach& r) { return gc->level->terrainSolidAt(*gc, V3(r.x, r.y, 0.0f)); }),
                    reach.end());
            if (!ofKind || reach.empty()) continue;
            bool inView = true;
            for (const Reach& r : reach) {
                const PicturePoint at = pictureOf(gc->visibleArea, r.x, r.y);
                const int px = int(r.radius * at.perUnit);
                inView = inView && at.x - px >= 0 && at.y - px >= 0 && at.x + px < int(kWaveLooksWidth) &&
                         at.y + px < int(kWaveLooksHeight);
            }
            if (inView) found.push_back({o, std::move(reach)});
        }
        return found;
    }

    // The picture now, against the same frame without the wave's objects and the enemies'
    // shots: something drawn at each circle of the kinds on the screen (at its centre, or on its
    // rim for a ring). Then each object of the sized kinds left out of it alone: what is drawn
    // of it plainly (faint glows left out) reaches at most half as far again as its circles
    // together. The faults found, one a line; returns how many objects were looked at.
    int lookAtKinds(const HazardCase& c, const std::string& name, std::string& faults) {
        const auto objects = onScreen(c.kinds);
        if (objects.empty()) return 0;
        GameController* gc = game(session->client());
        gc->playerLayer->bDisabled = true;
        draw(name);
        const std::vector<uint32_t> shown = picture;
        for (QovBase* layer : {gc->waveLayerA, gc->waveLayerB, gc->enemyShotLayer, gc->levelEnemyLayer})
            layer->bDisabled = true;
        drawClient();
        for (QovBase* layer : {gc->waveLayerA, gc->waveLayerB, gc->enemyShotLayer, gc->levelEnemyLayer})
            layer->bDisabled = false;
        const std::vector<uint32_t> bare = picture;
        const int w = int(kWaveLooksWidth), h = int(kWaveLooksHeight);
        const auto differs = [&](const std::vector<uint32_t>& other, int x, int y) {
            if (x < 0 || y < 0 || x >= w || y >= h) return false;
            return ((shown[size_t(y) * size_t(w) + size_t(x)] ^ other[size_t(y) * size_t(w) + size_t(x)]) &
                    0xFFFFFFu) != 0;
        };
        for (const auto& [o, reach] : objects) {
            const std::string what = name + ": " + typeid(*o).name();
            float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
            for (const Reach& r : reach) {
                const PicturePoint at = pictureOf(gc->visibleArea, r.x, r.y);
                const float pr = r.radius * at.perUnit;
                left = std::min(left, at.x - pr), right = std::max(right, at.x + pr);
                top = std::min(top, at.y - pr), bottom = std::max(bottom, at.y + pr);
                bool drawn = false;
                if (r.ring) {
                    // Most of the rim, each point within a few pixels.
                    int points = 0;
                    for (int k = 0; k < 16; ++k) {
                        const float a = float(k) * 6.2831853f / 16.0f;
                        const int px = at.x + int(std::lround(pr * std::cos(a))),
                                  py = at.y + int(std::lround(pr * std::sin(a)));
                        bool near = false;
                        for (int y = py - 3; y <= py + 3 && !near; ++y)
                            for (int x = px - 3; x <= px + 3 && !near; ++x) near = differs(bare, x, y);
                        points += near;
                    }
                    drawn = points >= 12;
                } else {
                    const int half = std::max(2, int(pr / 2));
                    for (int y = at.y - half; y < at.y + half && !drawn; ++y)
                        for (int x = at.x - half; x < at.x + half && !drawn; ++x) drawn = differs(bare, x, y);
                }
                if (!drawn)
                    faults += what + ": nothing drawn at its circle (" + std::to_string(int(r.x)) + ", " +
                              std::to_string(int(r.y)) + ") radius " + std::to_string(int(r.radius)) + "\n";
            }
            bool sized = false;
            std::vector<Reach> ignored;
            for (const KindReach& kind : c.sized)
                if (!sized) sized = kind(o, ignored);
            if (!sized) continue;
            o->bDisabled = true;
            drawClient();
            o->bDisabled = false;
            if (HasFatalFailure()) break;
            int dl = w, dr = -1, dt = h, db = -1;
            const int margin = int(std::max(right - left, bottom - top));
            for (int y = std::max(0, int(top) - margin); y < std::min(h, int(bottom) + margin); ++y)
                for (int x = std::max(0, int(left) - margin); x < std::min(w, int(right) + margin); ++x) {
                    const uint32_t a = shown[size_t(y) * size_t(w) + size_t(x)],
                                   b = picture[size_t(y) * size_t(w) + size_t(x)];
                    int change = 0;
                    for (int shift : {0, 8, 16})
                        change += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
                    if (change < 60) continue;
                    dl = std::min(dl, x), dr = std::max(dr, x), dt = std::min(dt, y), db = std::max(db, y);
                }
            if (dr < dl) continue;
            const float across = float(dr - dl + 1), along = float(db - dt + 1);
            const float reachAcross = right - left, reachAlong = bottom - top;
            if (across > 1.5f * reachAcross + 8.0f || along > 1.5f * reachAlong + 8.0f)
                faults += what + ": drawn " + std::to_string(int(across)) + " x " + std::to_string(int(along)) +
                          " pixels over circles reaching " + std::to_string(int(reachAcross)) + " x " +
                          std::to_string(int(reachAlong)) + "\n";
        }
        gc->playerLayer->bDisabled = false;
        return int(objects.size());
    }

    void look(const HazardCase& c) {
        SCOPED_TRACE(c.name);
        // The last game's volleys may have finished waves, which the profile keeps.
        gameServices().currentProfile()->setDefaults();
        startAt(c.wave);
        if (HasFatalFailure()) return;
        int looked = 0, pictures = 0, since = 1000;
        std::string faults;
        for (int f = 0; f < c.frames && pictures < c.pictures; ++f) {
            keepTheShipsFromRamming();
            session->frame();
            if (c.volley > 0 && f % 10 == 0 && !anyOf(c.kinds)) testAutopilotVolley(session->server(), c.volley);
            // A picture as soon as the kinds are on the screen, then one every two seconds.
            if (++since < 40 || f % 5 != 0) continue;
            const int n = lookAtKinds(c, std::string("hazards-") + c.name + "-" + std::to_string(pictures), faults);
            if (HasFatalFailure()) return;
            if (n == 0) continue;
            looked += n;
            ++pictures;
            since = 0;
        }
        EXPECT_GT(looked, 0) << c.name << ": none of the kinds came onto the screen in " << c.frames << " frames (wave "
                             << game(session->server())->wave << ", state " << game(session->server())->state << ")";
        EXPECT_EQ(faults, "") << c.name;
    }
};

TEST_F(LaterHazardLooksTest, TheLaterHazardsAreDrawnOverWhatHurtsAndNoWider) {
    prepare();
    if (HasFatalFailure()) return;
    const KindReach rocks = circlesOf<IceRock>(), crystals = circlesOf<Crystal2>(), bombs = circlesOf<Bomb>();
    const KindReach footballs = circlesOf<Football>();
    const HazardCase cases[] = {
        {70, "ice-rocks", {rocks}, {rocks}, 2400, 4, 500},
        {50, "crystals", {crystals}, {crystals}, 2400, 4, 500},
        {18, "bombs", {bombs}, {bombs}},
        {60, "bombs-marching", {bombs}, {bombs}},
        {27, "footballs", {footballs}, {footballs}},
    };
    for (const HazardCase& c : cases) {
        look(c);
        if (HasFatalFailure()) return;
    }
}

TEST_F(LaterHazardLooksTest, TheBossesLaunchesAreDrawnOverWhatHurtsAndNoWider) {
    prepare();
    if (HasFatalFailure()) return;
    const KindReach pollen = shotOf<BulletPollen>(
        [](const BulletPollen& p) { return p.age > p.growthTime ? p.boundsRadius * p.collisionSensitivity : 0.0f; });
    const KindReach balls =
        shotOf<BulletEnergyBall>([](const BulletEnergyBall& b) { return BulletEnergyBall::kHitMargin * b.scale.x; });
    const KindReach bolts =
        shotOf<BulletBolt4>([](const BulletBolt4& b) { return BulletBolt::kHitMargin * b.scale.x; });
    const KindReach fields = shotOf<BulletForceField>([](const BulletForceField& f) { return f.radius; }, true);
    const KindReach iceRocks = circlesOf<BossIceRock>(), crystals = circlesOf<Crystal2>(),
                    drones = circlesOf<HenterpriseDrone>();
    const KindReach chicks = circlesOf<ChickMinion>(), chickens = circlesOf<VevezevRicochetMinion>();
    const HazardCase cases[] = {
        {59, "cave-boss", {pollen, crystals}, {pollen, crystals}, 2400, 6},
        {79, "ice-boss", {circlesOf<ChickFrozen>()}, {}, 2400, 2},
        // Its rocks come with its second attack, after the frozen chicks.
        {79, "ice-boss-rocks", {iceRocks}, {iceRocks}, 2400, 4},
        {waveIndexOf(class_ids::WaveBossCrabV2), "crab", {balls, fields}, {}, 2400, 6},
        {waveIndexOf(class_ids::WaveBossHenperor), "emperor", {fields}, {}, 2400, 4},
        {109, "coop", {chicks, circlesOf<Corn2Minion>(), chickens, fields}, {}, 2400, 6},
        {waveIndexOf(class_ids::WaveBossHenterpriseC), "great-ship", {drones, chicks, chickens, bolts}, {drones}, 3600, 8},
    };
    std::string gone; // the bosses whose waves the table no longer plays
    for (const HazardCase& c : cases) {
        if (c.wave < 0) {
            gone += std::string(c.name) + ": its wave class is no longer in the wave table\n";
            continue;
        }
        look(c);
        if (HasFatalFailure()) return;
    }
    if (!gone.empty()) GTEST_SKIP() << gone;
}

// The enemies and hazards of the later planets' waves (the safebox, the football, the water
// level's submarines and jellyfish, the astronauts, the sphere ships) are drawn where they hit:
// every enemy circle on the screen has something of its owner drawn within half its radius of
// its centre (compared with the same frame drawn without the wave's layers).
TEST_F(WaveLooksPictureTest, TheLaterPlanetsKindsAreDrawnWhereTheyHit) {
    prepare();
    if (HasFatalFailure()) return;
    int circles = 0;
    for (int32_t wave : {10, 11, 14, 27, 30, 31, 33, 35, 41, 43, 46, 47, 53, 56, 67, 68, 81, 86, 100, 103, 106, 118}) {
        SCOPED_TRACE(wave);
        startAt(wave);
        if (HasFatalFailure()) return;
        for (int i = 0; i < 6; ++i) {
            for (int f = 0; f < 60; ++f) session->frame();
            GameController* gc = game(session->client());
            gc->playerLayer->bDisabled = true;
            draw("kinds-wave" + std::to_string(wave) + "-" + std::to_string(i));
            const std::vector<uint32_t> shown = picture;
            gc->waveLayerA->bDisabled = gc->waveLayerB->bDisabled = true;
            drawClient();
            gc->waveLayerA->bDisabled = gc->waveLayerB->bDisabled = gc->playerLayer->bDisabled = false;
            if (HasFatalFailure()) return;
            circles += int(expectCirclesDrawnOver(shown, "picture " + std::to_string(i)).size());
        }
    }
    EXPECT_GT(circles, 20) << "enemy circles on the screen";
}

// The water level's hazards in the stretches that hold them (the start wave's index), met as a
// player meets them, nobody shooting: the two jellyfish (32) that drift in and hold, the
// submarine (34) that cruises in low and fires its torpedoes, the tentacle (36) that reaches up
// out of the sea floor while the camera passes, and the small jellyfish that the jellyfish boss
// (39) lets out to swim across. Every circle of theirs on the screen above the sea floor is
// drawn over; each jellyfish's bell lies ahead along its heading; each torpedo is drawn where it
// runs, its red warhead ahead of it; the submarine's screw lies at its stern, behind the bow its
// torpedoes leave from.
TEST_F(WaveLooksPictureTest, TheWaterLevelsHazardsAreDrawnWhereTheyHitFacingTheirWay) {
    prepare();
    if (HasFatalFailure()) return;
    const int w = int(kWaveLooksWidth), h = int(kWaveLooksHeight);
    auto at = [](const std::vector<uint32_t>& p, int x, int y) { return p[size_t(y) * size_t(kWaveLooksWidth) + size_t(x)] & 0xFFFFFFu; };
    auto channel = [](uint32_t c, int shift) { return int((c >> shift) & 0xFF); };
    // The pixels within `reach` units of a point that differ between two pictures and that `kind`
    // takes (by their colours in both): their number and their mean offset from the point in
    // units (y up).
    struct Patch {
        int count = 0;
        float dx = 0.0f, dy = 0.0f;
    };
    auto patch = [&](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, const V3& centre, float reach,
                     const std::function<bool(uint32_t, uint32_t)>& kind) {
        GameController* gc = game(session->client());
        const PicturePoint c = pictureOf(gc->visibleArea, centre.x, centre.y);
        const int r = int(reach * c.perUnit);
        Patch out;
        for (int y = std::max(0, c.y - r); y < std::min(h, c.y + r); ++y)
            for (int x = std::max(0, c.x - r); x < std::min(w, c.x + r); ++x) {
                if (at(a, x, y) == at(b, x, y) || !kind(at(a, x, y), at(b, x, y))) continue;
                ++out.count;
                out.dx += float(x - c.x) / c.perUnit;
                out.dy -= float(y - c.y) / c.perUnit;
            }
        if (out.count) out.dx /= float(out.count), out.dy /= float(out.count);
        return out;
    };
    // The sea's blue haze lies over everything under water: the colours are told by which
    // channel leads, not by their strength.
    auto red = [&](uint32_t c, uint32_t) { return channel(c, 16) > channel(c, 8) + 25 && channel(c, 16) > channel(c, 0) + 20; };
    auto bluish = [&](uint32_t c, uint32_t) { return channel(c, 0) > channel(c, 16) + 20 && channel(c, 0) > channel(c, 8) + 8; };
    auto any = [](uint32_t, uint32_t) { return true; };
    // What covers the water behind it (a bell), not what only tints it (a thin, clear tentacle).
    auto covering = [&](uint32_t c, uint32_t under) {
        int change = 0;
        for (int shift : {0, 8, 16}) change += std::abs(channel(c, shift) - channel(under, shift));
        return change > 60;
    };
    auto hazard = [](QovBase* o) {
        return dynamic_cast<Jellyfish*>(o) || dynamic_cast<Submarine*>(o) || dynamic_cast<Tentacle*>(o);
    };
    int jellyfish = 0, submarines = 0, tentacles = 0, torpedoes = 0, sterns = 0, headings = 0;
    std::map<int32_t, std::pair<float, int>> bellAhead; // per jellyfish: the sum of its bell's offsets, the pictures
    struct Stretch {
        int32_t wave;
        int pictures, framesApart;
    };
    for (const Stretch& stretch : {Stretch{32, 12, 20}, Stretch{34, 36, 10}, Stretch{36, 24, 5}, Stretch{39, 14, 40}}) {
        SCOPED_TRACE(stretch.wave);
        startAt(stretch.wave);
        if (HasFatalFailure()) return;
        for (int i = 0; i < stretch.pictures; ++i) {
            for (int f = 0; f < stretch.framesApart; ++f) session->frame();
            GameController* gc = game(session->client());
            const std::string name = "water-wave" + std::to_string(stretch.wave) + "-" + std::to_string(i);
            gc->playerLayer->bDisabled = true;
            draw(name);
            const std::vector<uint32_t> shown = picture;
            gc->enemyShotLayer->bDisabled = true;
            drawClient();
            const std::vector<uint32_t> withoutShots = picture;
            gc->waveLayerA->bDisabled = gc->waveLayerB->bDisabled = true;
            drawClient();
            gc->waveLayerA->bDisabled = gc->waveLayerB->bDisabled = gc->enemyShotLayer->bDisabled = false;
            gc->playerLayer->bDisabled = false;
            if (HasFatalFailure()) return;
            // The frame without one object (and without the shots): what it alone draws.
            auto without = [&](GameObject* o) {
                gc->enemyShotLayer->bDisabled = o->bDisabled = true;
                drawClient();
                gc->enemyShotLayer->bDisabled = o->bDisabled = false;
                return picture;
            };
            std::set<QovBase*> seen;
            for (QovBase* o : expectCirclesDrawnOver(withoutShots, name, hazard)) {
                jellyfish += dynamic_cast<Jellyfish*>(o) != nullptr;
                submarines += dynamic_cast<Submarine*>(o) != nullptr;
                tentacles += dynamic_cast<Tentacle*>(o) != nullptr;
                seen.insert(o);
            }
            for (QovBase* o : seen) {
                // A jellyfish swims bell first: its bell lies ahead of its centre along its
                // heading, the thin tentacles trail behind. The bell pulses, and as it draws
                // together its middle comes within a unit or two of the centre (where the two
                // compilers' pictures differ by a few pixels): each picture has it ahead, and
                // each jellyfish's pictures have it well ahead on the whole.
                auto* jelly = dynamic_cast<Jellyfish*>(o);
                if (!jelly) continue;
                const std::vector<uint32_t> alone = without(jelly);
                if (HasFatalFailure()) return;
                const Patch drawn = patch(withoutShots, alone, jelly->position, 60.0f, covering);
                const float heading = jelly->rotation.z;
                const float ahead = drawn.dx * std::cos(heading) + drawn.dy * std::sin(heading);
                EXPECT_GT(ahead, 0.0f) << name << ": the jellyfish's bell lies ahead along its heading " << heading;
                bellAhead[jelly->objectUID].first += ahead;
                bellAhead[jelly->objectUID].second += 1;
                ++headings;
            }
            for (BasicLink* c = gc->enemyShotLayer->firstChild; c; c = c->next) {
                auto* torpedo = dynamic_cast<BulletTorpedo*>(static_cast<QovBase*>(c));
                if (!torpedo || torpedo->bDeleted) continue;
                const PicturePoint p = pictureOf(gc->visibleArea, torpedo->position.x, torpedo->position.y);
                if (p.x < 24 || p.y < 24 || p.x >= w - 24 || p.y >= h - 24) continue;
                ++torpedoes;
                EXPECT_GT(patch(shown, withoutShots, torpedo->position, 8.0f, any).count, 20)
                    << name << ": the torpedo is drawn where it runs, at " << torpedo->position.x;
                const Patch warhead = patch(shown, withoutShots, torpedo->position, 24.0f, red);
                const float ahead = warhead.dx * torpedo->directionVector.x + warhead.dy * torpedo->directionVector.y;
                EXPECT_GT(warhead.count, 10) << name << ": the torpedo's warhead shows";
                EXPECT_GT(ahead, 8.0f) << name << ": the warhead lies ahead of the torpedo's centre, not behind";
            }
            for (BasicLink* c = gc->waveLayerB->firstChild; c; c = c->next) {
                auto* sub = dynamic_cast<Submarine*>(static_cast<QovBase*>(c));
                if (!sub || sub->bDeleted) continue;
                // The screw, the submarine's only grey (bluish in the haze), behind it: its
                // torpedoes run to -x, and it cruises in from the right.
                const std::vector<uint32_t> alone = without(sub);
                if (HasFatalFailure()) return;
                const Patch screw = patch(withoutShots, alone, sub->position, 40.0f, bluish);
                if (screw.count < 6) continue;
                ++sterns;
                EXPECT_GT(screw.dx, 8.0f) << name << ": the submarine's screw lies behind its bow";
            }
        }
    }
    for (const auto& [uid, sum] : bellAhead)
        EXPECT_GT(sum.first / float(sum.second), 4.0f) << "jellyfish " << uid << ": its bell lies ahead on the whole";
    EXPECT_GT(jellyfish, 30) << "jellyfish circles on the screen";
    EXPECT_GT(headings, 30) << "jellyfish whose heading was looked at";
    EXPECT_GT(submarines, 10) << "submarine circles on the screen";
    EXPECT_GT(tentacles, 10) << "tentacle circles on the screen";
    EXPECT_GT(torpedoes, 4) << "torpedoes on the screen";
    EXPECT_GT(sterns, 10) << "submarines with their screw in view";
}

// The boss's bar lies across the top centre as a thin bar, not a box over the field: a boss at
// the top of the field (the special-forces chicken's sweep takes its head there) stays in view
// under it.
TEST_F(WaveLooksPictureTest, TheBossBarIsAThinBarAcrossTheTop) {
    loadGame();
    for (const char16_t* name : {u"percentageBar:0", u"percentageBar:1"}) {
        auto* bar = findGameResource<Quad>(name);
        ASSERT_NE(bar, nullptr);
        EXPECT_LE(bar->height, 16.0f);
        EXPECT_GE(bar->width, 8.0f * bar->height);
    }
}

} // namespace
