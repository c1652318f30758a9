// Scripted and level waves as a player sees them: a solo game on the loaded stand-in data set
// and the generated levels, started at a wave and drawn through the OpenGL backend (SDL's
// off-screen driver, or x11 on the drawing tests' virtual display). With QOV_WAVE_PICTURES
// naming a folder, the pictures are also written there as TGA files (the contact sheet's
// pictures of the barriers, cages, enemies and hazards are made this way). Skipped only where
// no GL driver can start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cmath>
#include <functional>
#include <set>
#include <filesystem>
#include <string>
#include <vector>

#include "GamePictureFixture.h"
#include "StorySkip.h"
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
#include "projectiles/BulletTorpedo.h"
#include "hazards/Jellyfish.h"
#include "levels/placements/Submarine.h"
#include "levels/placements/Tentacle.h"
#include "world/CollisionCircle.h"
#include "persistence/ProfileData.h"
#include "services/GameServices.h"
#include "session/SoloSession.h"

namespace {

constexpr uint32_t kLooksWidth = 800;
constexpr uint32_t kLooksHeight = 480;

class WaveLooksPictureTest : public GamePictureFixture {
protected:
    WaveLooksPictureTest() : GamePictureFixture(kLooksWidth, kLooksHeight, 0.05) {}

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
        const int w = int(kLooksWidth), h = int(kLooksHeight);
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
            for (int y = 0; y < int(kLooksHeight); ++y)
                for (int x = 0; x < int(kLooksWidth); ++x) {
                    const uint32_t a = shown[size_t(y) * kLooksWidth + size_t(x)], b = picture[size_t(y) * kLooksWidth + size_t(x)];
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
        const float perUnit = float(kLooksWidth) / (area[2] - area[0]);
        int columns = 0, off = 0;
        std::string offColumns;
        for (int x = 10; x < int(kLooksWidth); x += 20) {
            const float wx = area[0] + float(x) / perUnit;
            int solid = -1, drawn = -1;
            for (int y = 0; y < int(kLooksHeight) && solid < 0; ++y)
                if (gc->level && gc->level->terrainSolidAt(*gc, V3(wx, area[1] - float(y) / perUnit, 0.0f))) solid = y;
            for (int y = 0; y < int(kLooksHeight) && drawn < 0; ++y) {
                const size_t i = size_t(y) * kLooksWidth + size_t(x);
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
    const int w = int(kLooksWidth), h = int(kLooksHeight);
    auto at = [](const std::vector<uint32_t>& p, int x, int y) { return p[size_t(y) * size_t(kLooksWidth) + size_t(x)] & 0xFFFFFFu; };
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
                // heading, the thin tentacles trail behind.
                auto* jelly = dynamic_cast<Jellyfish*>(o);
                if (!jelly) continue;
                const std::vector<uint32_t> alone = without(jelly);
                if (HasFatalFailure()) return;
                const Patch drawn = patch(withoutShots, alone, jelly->position, 60.0f, covering);
                const float heading = jelly->rotation.z;
                EXPECT_GT(drawn.dx * std::cos(heading) + drawn.dy * std::sin(heading), 2.0f)
                    << name << ": the jellyfish's bell lies ahead along its heading " << heading;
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
