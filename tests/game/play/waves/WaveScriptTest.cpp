// What the wave scripts build, on a 1280 x 768 screen unless a case says otherwise: the counts
// and kinds of their enemies, the looks and health the scripts give them, and the positions
// their formulas give, taken from the server right after the script ran (the fixture compares
// both sides' audits, so the client built the same objects in the same order).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "PlayFixture.h"
#include "WaveRows.h"
#include "controller/Wave.h"
#include "enemies/Chaingun.h"
#include "enemies/Corn.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavFixedTarget.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/Navigator.h"
#include "formations/BezierPathObject.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "formations/NavOnPathObjectSpaced.h"
#include "hazards/Fence.h"
#include "hazards/Football.h"
#include "render/Renderable.h"
#include "waves/WaveScript.h"
#include "wire/NetRandom.h"
#include "world/ClassIds.h"

namespace {

namespace ids = class_ids;

// Calls carry their positions as half floats: 441.6 arrives as 441.5.
constexpr float kWire = 0.3f;

class WaveScriptTest : public PlayFixture {
protected:
    // Starts the game at the wave and runs until its script has built it.
    void build(int32_t index, int32_t w = 1280, int32_t h = 768) {
        screenWidth = w;
        screenHeight = h;
        startGame(NetHost::GAME_LOCAL, index);
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_CREATE, 400));
        // Everything the script made, also what the first server tick has already removed
        // (the fly-by's empty knot holders).
        census_.clear();
        for (const auto& [uid, object] : server->objectMap)
            if (object) census_[object->getRuntimeClass()->classID].push_back(object);
        for (auto& [id, list] : census_)
            std::sort(list.begin(), list.end(),
                      [](const QovBase* a, const QovBase* b) { return a->objectUID < b->objectUID; });
    }
    size_t count(uint32_t classID) const {
        auto it = census_.find(classID);
        return it == census_.end() ? 0u : it->second.size();
    }
    template <class T> std::vector<T*> all(uint32_t classID) const {
        std::vector<T*> out;
        auto it = census_.find(classID);
        if (it != census_.end())
            for (QovBase* o : it->second) out.push_back(static_cast<T*>(o));
        return out;
    }
    std::multiset<int32_t> subSkins(uint32_t classID) const {
        std::multiset<int32_t> out;
        for (Vevezev* v : all<Vevezev>(classID)) out.insert(v->subSkin);
        return out;
    }
    static V3 firstVertex(const NavBezierBase* c) { return c->path.vertices().at(0).position; }
    static V3 lastVertex(const NavBezierBase* c) { return c->path.vertices().back().position; }

    std::map<uint32_t, std::vector<QovBase*>> census_;
};

TEST_F(WaveScriptTest, FirstWaveBuildsThreeStagesOfBirdsOnWavingGrids) {
    build(0);
    EXPECT_EQ(count(ids::Chick), 24u);
    EXPECT_EQ(count(ids::Vevezev), 5u);
    EXPECT_EQ(count(ids::Grid), 3u);
    EXPECT_EQ(count(ids::Generator), 9u);
    EXPECT_EQ(count(ids::GeneratorEveryN), 1u);
    EXPECT_EQ(count(ids::EnemyGroup), 6u);
    EXPECT_EQ(subSkins(ids::Vevezev), (std::multiset<int32_t>{12, 44, 44, 44, 44}));
    // Stage 2's entries (the last 16 of the 29): row 0 from the left to columns 3..0, row 1
    // from the right to columns 0..3; the curve ends at the knot in the grid's own frame.
    const std::vector<NavBezierBase*> entries = all<NavBezierBase>(ids::NavBezierBase);
    ASSERT_EQ(entries.size(), 29u);
    const NavBezierBase* row0 = entries[13];
    EXPECT_FLOAT_EQ(firstVertex(row0).x, -576.0f);
    EXPECT_NEAR(firstVertex(row0).y, 441.6f, kWire);
    // The knots as the waving grid has them at the build (its sway is up to 20 units).
    EXPECT_NEAR(lastVertex(row0).x, 90.0f, 20.5f) << "column 3 first";
    EXPECT_NEAR(lastVertex(row0).y, 75.0f, 20.5f);
    const NavBezierBase* row1 = entries[17];
    EXPECT_FLOAT_EQ(firstVertex(row1).x, 576.0f);
    EXPECT_NEAR(lastVertex(row1).x, -90.0f, 20.5f) << "column 0 first";
    EXPECT_NEAR(lastVertex(row1).y, 25.0f, 20.5f);
}

TEST_F(WaveScriptTest, ClassicSquaresPlaceTheirCornersAndEntries) {
    build(1);
    EXPECT_EQ(count(ids::Vevezev), 16u);
    EXPECT_EQ(count(ids::Chick), 16u);
    EXPECT_GE(count(ids::NavFixedTarget), 32u * 4u);
    const std::vector<NavBezierBase*> entries = all<NavBezierBase>(ids::NavBezierBase);
    ASSERT_EQ(entries.size(), 32u);
    // Square (0, 0), enemy 0: from below the bottom-left corner to the centre (-180, 194.4).
    EXPECT_FLOAT_EQ(firstVertex(entries[0]).x, -704.0f);
    EXPECT_NEAR(firstVertex(entries[0]).y, -441.6f, kWire);
    EXPECT_FLOAT_EQ(lastVertex(entries[0]).x, -180.0f);
    EXPECT_NEAR(lastVertex(entries[0]).y, 194.4f, kWire);
    EXPECT_NEAR(lastVertex(entries[4]).y, 74.4f, kWire) << "the square below";
    EXPECT_FLOAT_EQ(firstVertex(entries[1]).x, -754.0f) << "each further corner 50 further out";
    // Its first step: the upper right corner, 29.698 from the centre on each axis.
    const std::vector<NavFixedTarget*> steps = all<NavFixedTarget>(ids::NavFixedTarget);
    bool found = false;
    for (const NavFixedTarget* s : steps)
        found = found || (std::abs(s->localTarget.x + 150.302f) < kWire && std::abs(s->localTarget.y - 224.098f) < kWire);
    EXPECT_TRUE(found) << "a step to (-150.302, 224.098)";
    EXPECT_EQ(subSkins(ids::Vevezev), (std::multiset<int32_t>{24, 24, 24, 24, 26, 26, 26, 26, 28, 28, 28, 28, 30, 30,
                                                              30, 30}));
}

TEST_F(WaveScriptTest, ClassicSquaresZoomedOutUseRicochetChickensAndBarriers) {
    build(113);
    EXPECT_EQ(count(ids::VevezevRicochet), 36u);
    EXPECT_EQ(count(ids::Barrier4), 36u);
    for (Enemy* b : all<Enemy>(ids::Barrier4)) {
        if (!b->bDeleted) {
            EXPECT_EQ(b->health, 3100);
        }
    }
    const std::vector<NavBezierBase*> entries = all<NavBezierBase>(ids::NavBezierBase);
    ASSERT_EQ(entries.size(), 72u);
    EXPECT_FLOAT_EQ(lastVertex(entries[0]).x, -300.0f);
    EXPECT_NEAR(lastVertex(entries[0]).y, 288.0f, kWire) << "0.175 x 960 + 120";
}

TEST_F(WaveScriptTest, BarrierIntroductionLanesAndChickenEntries) {
    build(2);
    EXPECT_EQ(count(ids::Barrier0), 16u);
    EXPECT_EQ(count(ids::Vevezev), 16u);
    EXPECT_EQ(count(ids::BezierPathObject), 2u);
    EXPECT_EQ(count(ids::Generator), 6u);
    const std::vector<BezierPathObject*> lanes = all<BezierPathObject>(ids::BezierPathObject);
    EXPECT_FLOAT_EQ(lanes[0]->path.vertices().at(0).position.x, 704.0f);
    EXPECT_FLOAT_EQ(lanes[0]->path.vertices().at(0).position.y, 50.0f);
    EXPECT_FLOAT_EQ(lanes[1]->path.vertices().at(0).position.x, -704.0f);
    EXPECT_NEAR(lanes[1]->path.vertices().at(0).position.y, -7.6f, kWire);
    const std::vector<NavBezierBase*> entries = all<NavBezierBase>(ids::NavBezierBase);
    ASSERT_EQ(entries.size(), 32u);
    // Lane 0's barrier j from (-320, 441.6) to (640 - 160 j, 0); lane 1's to (-640 + 160 j, -57.6).
    EXPECT_FLOAT_EQ(firstVertex(entries[0]).x, -320.0f);
    EXPECT_NEAR(firstVertex(entries[0]).y, 441.6f, kWire);
    EXPECT_FLOAT_EQ(lastVertex(entries[2]).x, 320.0f);
    EXPECT_FLOAT_EQ(firstVertex(entries[8]).x, 320.0f);
    EXPECT_FLOAT_EQ(lastVertex(entries[9]).x, -480.0f);
    EXPECT_NEAR(lastVertex(entries[9]).y, -57.6f, kWire);
    // Chickens: rows 0, 1, 2, 3 drop in from x -576, 576, -320, 320.
    const float xs[4] = {-576.0f, 576.0f, -320.0f, 320.0f};
    for (int row = 0; row < 4; ++row) EXPECT_FLOAT_EQ(firstVertex(entries[16 + 4 * row]).x, xs[row]) << row;
}

TEST_F(WaveScriptTest, AmphitheatreRowsGrowWithTheVisibleHeight) {
    build(3);
    std::vector<size_t> members;
    for (EnemyGroup* row : all<EnemyGroup>(ids::EnemyGroup)) {
        size_t n = 0;
        for (BasicLink* c = row->firstChild; c; c = c->next)
            if (dynamic_cast<Enemy*>(static_cast<QovBase*>(c))) n += 1;
        members.push_back(n);
    }
    EXPECT_EQ(members, (std::vector<size_t>{3, 5, 8, 10, 12, 15, 17, 19}));
}

TEST_F(WaveScriptTest, AmphitheatreAtScaleOneAndAHalf) {
    build(3, 1024, 960); // V = 960 as at 768 zoomed out by 1.25
    size_t birds = count(ids::Chick) + count(ids::Vevezev);
    EXPECT_EQ(birds, 106u) << "3, 6, 9, 12, 15, 18, 20, 23";
}

TEST_F(WaveScriptTest, SurfingTrainsOnFiveTracks) {
    build(5);
    EXPECT_EQ(count(ids::BezierPathObject), 5u);
    EXPECT_EQ(count(ids::Vevezev), 96u);
    EXPECT_EQ(count(ids::Chick), 64u);
    EXPECT_EQ(count(ids::EnemyGroup), 64u);
    EXPECT_EQ(count(ids::NavDestroyOwner), 160u);
    const std::vector<BezierPathObject*> tracks = all<BezierPathObject>(ids::BezierPathObject);
    const auto v = tracks[4]->path.vertices();
    EXPECT_FLOAT_EQ(v.at(0).position.x, -704.0f);
    EXPECT_NEAR(v.at(0).position.y, -441.6f, kWire);
    EXPECT_NEAR(v.at(1).position.y, 288.0f, kWire);
    EXPECT_EQ(subSkins(ids::Vevezev).count(-24), 24u);
}

TEST_F(WaveScriptTest, EnemyCagesBarsAndPrisoners) {
    build(6);
    EXPECT_EQ(count(ids::Barrier0), 40u);
    EXPECT_EQ(count(ids::Vevezev), 5u);
    EXPECT_EQ(count(ids::Chick), 20u);
    EXPECT_EQ(count(ids::Grid), 5u);
    for (Enemy* bar : all<Enemy>(ids::Barrier0)) {
        if (!bar->bDeleted) {
            EXPECT_EQ(bar->health, 500);
        }
    }
    for (Enemy* c : all<Enemy>(ids::Chick)) {
        if (!c->bDeleted) {
            EXPECT_EQ(c->health, 50);
        }
    }
    for (Enemy* c : all<Enemy>(ids::Vevezev)) {
        if (!c->bDeleted) {
            EXPECT_EQ(c->health, 100);
        }
    }
    // The bars of the first cage sit on (1,0) (3,0) (5,0) (0,1) (6,1) (1,2) (3,2) (5,2).
    std::vector<std::pair<int32_t, int32_t>> knots;
    for (Enemy* bar : all<Enemy>(ids::Barrier0)) {
        if (knots.size() == 8) break;
        for (BasicLink* c = bar->navigator->firstChild; c; c = c->next)
            if (auto* glue = dynamic_cast<NavGlueToGrid*>(static_cast<QovBase*>(c)))
                knots.emplace_back(glue->column, glue->row);
    }
    const std::vector<std::pair<int32_t, int32_t>> expected{{0, 1}, {1, 0}, {1, 2}, {3, 0}, {3, 2}, {5, 0}, {5, 2}, {6, 1}};
    EXPECT_EQ(knots, expected) << "column by column";
}

TEST_F(WaveScriptTest, EnemyCagesZoomedOut) {
    build(85);
    EXPECT_EQ(count(ids::Barrier2), 60u);
    EXPECT_EQ(count(ids::Vevezev), 18u);
    EXPECT_EQ(count(ids::Chick), 72u);
    for (Enemy* bar : all<Enemy>(ids::Barrier2)) {
        if (!bar->bDeleted) {
            EXPECT_EQ(bar->health, 2800);
        }
    }
    for (Enemy* c : all<Enemy>(ids::Chick)) {
        if (!c->bDeleted) {
            EXPECT_EQ(c->health, 450);
        }
    }
    for (Enemy* c : all<Enemy>(ids::Vevezev)) {
        if (!c->bDeleted) {
            EXPECT_EQ(c->health, 900);
        }
    }
}

TEST_F(WaveScriptTest, BlackHolesSquadsHopBetweenThreeHoles) {
    build(7);
    EXPECT_EQ(count(ids::Portal), 3u);
    EXPECT_EQ(count(ids::Chick), 15u);
    EXPECT_EQ(count(ids::Vevezev), 15u);
    EXPECT_EQ(subSkins(ids::Vevezev),
              (std::multiset<int32_t>{18, 22, 26, 30, 34, 32, 34, 36, 38, 40, 42, 44, 46, 48, 50}));
}

} // namespace

namespace {

// A row shot away makes the rows above it count one place fewer at their next start; every side
// rides by the server's count, also in the frames before the removed row has left a client.
TEST_F(WaveScriptTest, AmphitheatreRowsTakeTheServersPlaceOnEverySide) {
    build(3, 800, 480);
    frames(80); // four rows out and on their tiers
    auto killRow = [this](int32_t rowUid) {
        const RoleRunningScope serverCode(server);
        auto it = server->objectMap.find(rowUid);
        ASSERT_NE(it, server->objectMap.end());
        std::vector<Enemy*> birds;
        for (BasicLink* c = static_cast<QovBase*>(it->second)->firstChild; c; c = c->next)
            if (auto* e = dynamic_cast<Enemy*>(static_cast<QovBase*>(c)); e && !c->bDeleted) birds.push_back(e);
        for (Enemy* e : birds) e->damage(nullptr, 100000, 1, false, 0, 0, 0, nullptr);
    };
    const std::vector<EnemyGroup*> rows = all<EnemyGroup>(class_ids::EnemyGroup);
    ASSERT_EQ(rows.size(), 8u);
    killRow(rows[1]->objectUID);
    int compared = 0;
    for (int i = 0; i < 80; ++i) {
        frame();
        for (const auto& [uid, object] : server->objectMap) {
            auto* ride = dynamic_cast<NavOnPathObjectSpaced*>(object);
            if (!ride || !ride->bStarted || object->bDeleted) continue;
            auto it = client->objectMap.find(uid);
            if (it == client->objectMap.end()) continue;
            auto* other = static_cast<NavOnPathObjectSpaced*>(it->second);
            if (!other->bStarted) continue;
            EXPECT_FLOAT_EQ(other->offset, ride->offset) << "frame " << i << " ride " << uid;
            compared += 1;
        }
    }
    EXPECT_GT(compared, 0);
}

} // namespace

namespace {

TEST_F(WaveScriptTest, BlackHolesZoomedOutAddAFourthHoleAndTheSaucers) {
    build(98);
    EXPECT_EQ(count(class_ids::Portal), 4u);
    EXPECT_EQ(count(class_ids::UfoEggDropper), 10u);
    EXPECT_EQ(count(class_ids::Chick) + count(class_ids::Vevezev), 30u);
}

} // namespace

namespace {

// The fly-by's occupants by variant: barrier kind, chicks, chickens, egg droppers, ricochets.
struct FlybyRow {
    int32_t index;
    uint32_t barrier;
    size_t chicks, chickens, eggDroppers, ricochets;
};

TEST_F(WaveScriptTest, SafeboxFlybyVariantsFillTheirKnots) {
    const FlybyRow rows[] = {
        {4, class_ids::Barrier3, 0, 0, 0, 0},    {14, class_ids::Barrier3, 15, 0, 0, 0},
        {24, class_ids::Barrier3, 27, 0, 0, 0},  {44, class_ids::Barrier3, 12, 15, 0, 0},
        {64, class_ids::Barrier4, 0, 27, 0, 0},  {84, class_ids::Barrier4, 0, 12, 15, 0},
        {94, class_ids::Barrier4, 0, 0, 27, 0},  {114, class_ids::Barrier4, 0, 0, 12, 15},
    };
    for (const FlybyRow& row : rows) {
        SCOPED_TRACE(row.index);
        build(row.index);
        EXPECT_EQ(count(row.barrier), 12u);
        // The empty knots' holders are gone after the first server tick; the others hold.
        EXPECT_EQ(count(class_ids::GeneratorEveryN),
                  12u + row.chicks + row.chickens + row.eggDroppers + row.ricochets);
        EXPECT_EQ(count(class_ids::Safebox), 1u);
        EXPECT_EQ(count(class_ids::Chick), row.chicks);
        EXPECT_EQ(count(class_ids::Vevezev), row.chickens);
        EXPECT_EQ(count(class_ids::VevezevEggDropper), row.eggDroppers);
        EXPECT_EQ(count(class_ids::VevezevRicochet), row.ricochets);
        ASSERT_TRUE(session->finish()) << testUtf8(session->difference()->describe());
        session.reset();
        server = nullptr;
        client = nullptr;
    }
}

TEST_F(WaveScriptTest, SafeboxFlightAcrossTheTop) {
    build(4);
    const std::vector<NavBezierBase*> flights = all<NavBezierBase>(class_ids::NavBezierBase);
    ASSERT_EQ(flights.size(), 1u);
    const auto v = flights[0]->path.vertices();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_FLOAT_EQ(v[0].position.x, -640.0f);
    EXPECT_NEAR(v[0].position.y, 499.2f, kWire);
    EXPECT_NEAR(v[1].position.y, 230.4f, kWire);
}

TEST_F(WaveScriptTest, GridSpinCellsAndRail) {
    build(8);
    EXPECT_EQ(count(class_ids::Chick), 22u);
    EXPECT_EQ(count(class_ids::Vevezev), 20u);
    EXPECT_EQ(count(class_ids::Barrier0), 14u);
    EXPECT_EQ(count(class_ids::Grid), 2u);
    const std::vector<BezierPathObject*> rails = all<BezierPathObject>(class_ids::BezierPathObject);
    ASSERT_EQ(rails.size(), 1u);
    EXPECT_NEAR(rails[0]->path.vertices().at(0).position.x, -426.24f, kWire);
    std::multiset<int32_t> skins = subSkins(class_ids::Vevezev);
    EXPECT_EQ(skins.count(16) + skins.count(17) + skins.count(18), 20u);
}

TEST_F(WaveScriptTest, GridSpinZoomedOutAddsSaucers) {
    build(116);
    EXPECT_EQ(count(class_ids::UfoPilot23), 16u);
    EXPECT_EQ(count(class_ids::Vevezev), 32u);
    EXPECT_EQ(count(class_ids::Chick), 16u);
    EXPECT_EQ(count(class_ids::Barrier2), 16u);
}

} // namespace

// The waves that run a tick, a finish test or phases of their own, checked against their
// numbers: where they put things, when their phases change and when they let the game go on.
// Both sides' audits are compared in the fixture's teardown.
namespace {

// Calls carry positions and angles as half floats.
constexpr float kHalfFloat = 0.5f;
constexpr float kAngleOnWire = 0.003f;

class WavePhasesTest : public PlayFixture {
protected:
    // Starts the game at the wave on a w x h screen and runs until its script has built it.
    void buildWave(int32_t index, int32_t w, int32_t h) {
        screenWidth = w;
        screenHeight = h;
        startGame(NetHost::GAME_LOCAL, index);
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_CREATE, 400));
    }
    // The role's live objects of a class, in the order the script made them.
    template <class T> std::vector<T*> liveOf(NetRole* role, uint32_t classID) {
        std::vector<T*> out;
        for (const auto& [uid, object] : role->objectMap)
            if (object && !object->bDeleted && object->getRuntimeClass()->classID == classID)
                out.push_back(static_cast<T*>(object));
        std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->objectUID < b->objectUID; });
        return out;
    }
    // The sun's halves in a role's effect layer, by their colours (red, then orange).
    std::vector<Renderable*> coronas(GameController* game) {
        std::vector<Renderable*> out;
        for (uint32_t colour : {0xFFFF0000u, 0xFFFF8000u})
            for (BasicLink* c = game->impactLayer->firstChild; c; c = c->next)
                if (auto* r = dynamic_cast<Renderable*>(static_cast<QovBase*>(c)); r && !r->bDeleted && r->color == colour)
                    out.push_back(r);
        return out;
    }
    Wave* serverWave() { return serverGame()->currentWave; }
    // Every cob out on the field shot down on the server (those still held wait).
    void shootAllCorn() {
        const RoleRunningScope serverCode(server);
        for (Corn* cob : liveOf<Corn>(server, class_ids::Corn))
            if (cob->health > 0 && !cob->bDormant) cob->damage(nullptr, 100000, 1, false, 0, 0, 0, nullptr);
    }
};

struct CornSunScreen {
    int32_t w, h;
    float cobX, cobYRange, sunY;
};

TEST_F(WavePhasesTest, CornSunPlacesItsCobsAndItsSunByTheScreen) {
    QOV_WAVE_INDEX_OR_SKIP(cornSun, class_ids::WaveCornSun);
    const CornSunScreen screens[] = {{1280, 768, 768.0f, 96.0f, 1152.0f}, {800, 600, 480.0f, 75.0f, 900.0f}};
    for (const CornSunScreen& s : screens) {
        SCOPED_TRACE(s.w);
        buildWave(cornSun, s.w, s.h);
        const std::vector<Corn*> cobs = liveOf<Corn>(server, class_ids::Corn);
        ASSERT_EQ(cobs.size(), 12u);
        // Groups of 3, 4 and 5; within each the even cobs start on the left, the odd on the right.
        const int32_t firstOfGroup[3] = {0, 3, 7};
        for (int32_t g = 0; g < 3; ++g) {
            for (int32_t i = 0; i < 3 + g; ++i) {
                SCOPED_TRACE(g * 10 + i);
                const Corn* cob = cobs[size_t(firstOfGroup[g] + i)];
                const bool left = i % 2 == 0;
                // The first group is out at once and has made its first frame's way (2.5).
                EXPECT_NEAR(cob->base.x, left ? -s.cobX : s.cobX, g == 0 ? 2.5f + kHalfFloat : kHalfFloat);
                EXPECT_GE(cob->base.y, -s.cobYRange - kHalfFloat);
                EXPECT_LT(cob->base.y, s.cobYRange + kHalfFloat);
                EXPECT_GE(cob->scale.x, 0.65f - 0.001f);
                EXPECT_LT(cob->scale.x, 1.0f + 0.001f);
                // Every cob is sent off to the left (the angle as a half float: nearly level);
                // a released left one is turned back into the field at once.
                EXPECT_NEAR(cob->velocity.x, g == 0 && left ? 50.0f : -50.0f, 0.1f);
                EXPECT_NEAR(cob->velocity.y, 0.0f, 0.1f);
            }
        }
        // The sun one visible height above the top edge, at size 0, only where the game is shown.
        const std::vector<Renderable*> sun = coronas(clientGame());
        ASSERT_EQ(sun.size(), 2u);
        for (Renderable* half : sun) {
            EXPECT_FLOAT_EQ(half->position.y, s.sunY);
            EXPECT_FLOAT_EQ(half->position.x, 0.0f);
            EXPECT_FLOAT_EQ(half->getPostScale()->x, 0.0f);
        }
        EXPECT_TRUE(coronas(serverGame()).empty()) << "no sun on the server";
        EXPECT_EQ(serverWave()->state, 1);
        ASSERT_TRUE(session->finish()) << testUtf8(session->difference()->describe());
        session.reset();
        server = nullptr;
        client = nullptr;
    }
}

TEST_F(WavePhasesTest, CornSunRisesReleasesOneGroupAtATimeAndSetsBeforeTheWaveEnds) {
    QOV_WAVE_INDEX_OR_SKIP(cornSun, class_ids::WaveCornSun);
    buildWave(cornSun, 800, 480);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 40));
    // The sun rises over a second: 1 - (1 - t)^2, stretched eight times across and four up.
    frames(10); // 0.5 s into the rise (one frame of the wave's state before the running state)
    const std::vector<Renderable*> sun = coronas(clientGame());
    ASSERT_EQ(sun.size(), 2u);
    const double risen = clientGame()->currentWave->timeInState;
    const float expectRise = 1.0f - float((1.0 - risen) * (1.0 - risen));
    EXPECT_NEAR(sun[0]->getPostScale()->x, 8.0f * expectRise, 0.01f);
    EXPECT_NEAR(sun[1]->getPostScale()->y, 4.0f * expectRise, 0.01f);
    frames(20);
    EXPECT_FLOAT_EQ(sun[0]->getPostScale()->x, 8.0f) << "full after a second";

    // Only the first group is live: three cobs awake, nine parked.
    auto awake = [this]() {
        int32_t n = 0;
        for (Corn* cob : liveOf<Corn>(server, class_ids::Corn)) n += cob->bDormant ? 0 : 1;
        return n;
    };
    EXPECT_EQ(awake(), 3);
    shootAllCorn();
    // Each cob shot down scatters its 32 pieces of popcorn (counted as made: the pieces
    // outside the field go at the next frame).
    size_t popcorn = 0;
    for (const auto& [uid, object] : server->objectMap)
        if (object && (object->getRuntimeClass()->classID == class_ids::CollectiblePopcorn ||
                       object->getRuntimeClass()->classID == class_ids::CollectiblePopcornNoFood))
            popcorn += 1;
    EXPECT_EQ(popcorn, 3u * size_t(Corn::kPopcorn));
    int32_t live = 0;
    for (int32_t i = 0; i < 40 && live == 0; ++i) {
        frame();
        live = awake();
    }
    EXPECT_EQ(live, 4) << "the next group goes live once the first is gone";
    EXPECT_EQ(serverWave()->state, 1) << "the corn phase lasts while the gate holds groups";

    // Shot down group by group until the wave's layer is empty.
    int32_t sunsetFrame = -1;
    for (int32_t i = 0; i < 200 && sunsetFrame < 0; ++i) {
        shootAllCorn();
        frame();
        if (serverWave()->state == 2) sunsetFrame = i;
    }
    ASSERT_GE(sunsetFrame, 0) << "the sun sets once the wave's layer is empty";
    EXPECT_EQ(serverGame()->waveLayerB->firstChild, nullptr);
    EXPECT_FALSE(serverWave()->isFinished()) << "not before the sunset is over";
    int32_t setting = 0;
    bool ended = false;
    for (int32_t i = 0; i < 60 && !ended; ++i) {
        const size_t seen = serverStates.size();
        frame();
        setting += 1;
        if (setting == 10) {
            const double t = clientGame()->currentWave->timeInState;
            EXPECT_EQ(clientGame()->currentWave->state, 2);
            EXPECT_NEAR(sun[0]->getPostScale()->x, 8.0f * (1.0f - float(t * t)), 0.01f) << "setting";
        }
        for (size_t k = seen; k < serverStates.size(); ++k)
            ended = ended || serverStates[k] == GameController::STATE_WAVE_END;
    }
    ASSERT_TRUE(ended);
    EXPECT_GE(setting, 20) << "the wave ends no sooner than a second after the sunset began";
    EXPECT_LE(setting, 22);
    frames(3);
    for (Renderable* half : coronas(clientGame())) EXPECT_FLOAT_EQ(half->getPostScale()->x, 0.0f);
}

// The scroll direction a wave's own server tick sends: steps of the running wave's time, each
// given to the wave's tick directly (the frames stand still meanwhile), and the angle the
// step sends, or none.
struct ScrollStep {
    double dt;
    bool sends;
    float angle;
};

class WaveScrollTest : public WavePhasesTest {
protected:
    // Runs the wave to its running state on a w x h screen (the controller has not ticked it yet).
    void runWave(int32_t index, int32_t w, int32_t h) {
        gameHooks().createShip = nullptr;
        buildWave(index, w, h);
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 40));
    }
    void play(const std::vector<ScrollStep>& steps) {
        GameController* game = serverGame();
        Wave* wave = serverWave();
        double time = session->time();
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(i);
            game->scrollAngle.target = 100.0f; // no angle sends this
            {
                const RoleRunningScope serverCode(server);
                time += steps[i].dt;
                wave->tick(time, steps[i].dt);
            }
            if (!steps[i].sends) {
                EXPECT_EQ(game->scrollAngle.target, 100.0f) << "no scroll change";
                continue;
            }
            ASSERT_NE(game->scrollAngle.target, 100.0f) << "a scroll change";
            EXPECT_NEAR(std::remainder(game->scrollAngle.target - steps[i].angle, 6.2831853f), 0.0f, kAngleOnWire);
        }
    }
    // A client's tick of its wave changes nothing.
    void clientTickSendsNothing() {
        GameController* game = clientGame();
        const float before = game->scrollAngle.target;
        const RoleRunningScope clientCode(client);
        game->currentWave->tick(session->time() + 20.0, 20.0);
        EXPECT_EQ(game->scrollAngle.target, before);
    }
};

TEST_F(WaveScrollTest, GridRippleTurnsTheScrollAFullCircleEverySixteenSeconds) {
    QOV_WAVE_INDEX_OR_SKIP(gridRipple, class_ids::Wave360GridRipple);
    runWave(gridRipple, 800, 480);
    // pi/2 + t x pi/8 for the wave's time t, at most every half second; a long frame's
    // excess is dropped.
    constexpr float kQ = 1.5707964f, kE = 0.39269908f;
    play({{0.4, false, 0.0f},
          {0.1, true, kQ + 0.5f * kE},   // the first update at 0.5 s: 1.7672
          {0.7, true, kQ + 1.2f * kE},   // one update for a long frame...
          {0.3, false, 0.0f},            // ...after which the timer starts again at 0, not 0.2
          {0.2, true, kQ + 1.7f * kE},
          {14.3, true, kQ + 16.0f * kE}, // a whole turn after 16 s
          {0.25, false, 0.0f}});
    clientTickSendsNothing();
    frames(2);
}

TEST_F(WaveScrollTest, FourChaingunsSwingTheScrollToTheCornersEveryThreeSeconds) {
    struct CornerScreen {
        int32_t w, h;
        float topRight;
    };
    // The corners of the visible area, anticlockwise from the top right.
    QOV_WAVE_INDEX_OR_SKIP(fourChainguns, class_ids::Wave4Chainguns);
    const CornerScreen screens[] = {{800, 480, 0.5404195f}, {800, 600, 0.6435011f}, {1280, 720, 0.5123890f}};
    for (const CornerScreen& s : screens) {
        SCOPED_TRACE(s.w * 10000 + s.h);
        runWave(fourChainguns, s.w, s.h);
        const float c0 = s.topRight, c1 = 3.1415927f - s.topRight;
        play({{2.9, false, 0.0f},
              {0.1, true, c0},   // 3 s: top right
              {3.5, true, c1},   // a long frame: one change, top left...
              {2.9, false, 0.0f}, // ...and the timer from 0 again
              {0.1, true, -c1},  // bottom left
              {3.0, true, -c0},  // bottom right
              {3.0, true, c0}}); // the fifth change: top right again
        clientTickSendsNothing();
        frames(2);
        ASSERT_TRUE(session->finish()) << testUtf8(session->difference()->describe());
        session.reset();
        server = nullptr;
        client = nullptr;
    }
}

// The chaingun turrets' first bursts, in each turret's own time since the wave built it: the
// first delay, the aim time, then three shots 0.25 s apart, and the next burst after aiming
// again.
struct TurretRow {
    uint32_t wave; // its class, played where the wave table first has it
    size_t turret; // in the order the script made them
    double shots[4];
};

TEST_F(WavePhasesTest, ChaingunTurretsAimAndFireOnTheirTimetable) {
    const TurretRow rows[] = {
        {class_ids::Wave2Chainguns, 0, {3.0, 3.25, 3.5, 5.5}},     // first delay 1, aim 2
        {class_ids::Wave2Chainguns, 1, {4.0, 4.25, 4.5, 6.5}},     // the second turret a second later
        {class_ids::Wave4Chainguns, 0, {8.0, 8.25, 8.5, 12.5}},   // bottom left: first delay 4, aim 4
        {class_ids::Wave4Chainguns, 1, {10.0, 10.25, 10.5, 14.5}}, // bottom right: first delay 6
        {class_ids::Wave4Chainguns, 2, {10.0, 10.25, 10.5, 14.5}}, // top left
        {class_ids::Wave4Chainguns, 3, {8.0, 8.25, 8.5, 12.5}},   // top right
    };
    uint32_t built = 0;
    std::string gone; // the rows' waves the table no longer plays
    std::vector<std::vector<double>> fired;
    for (const TurretRow& row : rows) {
        const int32_t index = waveIndexOf(row.wave);
        if (index < 0) {
            if (gone.find(waveGoneLine(row.wave)) == std::string::npos) gone += waveGoneLine(row.wave) + "\n";
            continue;
        }
        SCOPED_TRACE(index * 10 + int32_t(row.turret));
        if (built != row.wave) {
            if (session) {
                ASSERT_TRUE(session->finish()) << testUtf8(session->difference()->describe());
                session.reset();
            }
            gameHooks().createShip = nullptr;
            buildWave(index, 800, 480);
            built = row.wave;
            const std::vector<Chaingun*> turrets = liveOf<Chaingun>(server, class_ids::Chaingun);
            ASSERT_EQ(turrets.size(), row.wave == class_ids::Wave2Chainguns ? 2u : 4u);
            fired.assign(turrets.size(), {});
            for (int32_t i = 0; i < 320; ++i) {
                frame();
                for (size_t t = 0; t < turrets.size(); ++t)
                    if (size_t(turrets[t]->shotsFired) > fired[t].size()) fired[t].push_back(turrets[t]->clock);
            }
        }
        ASSERT_GE(fired[row.turret].size(), 4u);
        // Each step (the aim, then shot after shot) waits for the first frame at or past its
        // time and counts its own time from there: up to a frame later per step.
        for (int32_t k = 0; k < 4; ++k) {
            EXPECT_GE(fired[row.turret][size_t(k)], row.shots[k] - 1e-6) << "shot " << k;
            EXPECT_LE(fired[row.turret][size_t(k)], row.shots[k] + kFrame * 1.01 * (k + 2)) << "shot " << k;
        }
    }
    if (!gone.empty()) GTEST_SKIP() << gone;
}

// The four phases on the fixture's 800 x 480 screen (half width 400, half height 240): the
// scroll direction, the grid's place (half the half extent towards the direction), where rows
// 0 and 1 fly in from (1.5 x the half height out, 45 degrees to either side) and when each
// row's generator lets out its first enemy.
struct CardinalPhase {
    float angle;
    float gridX, gridY;
    float row0X, row0Y, row1X, row1Y;
};

TEST_F(WavePhasesTest, CardinalDirectionsPlayFourPhasesOneAfterTheOther) {
    const CardinalPhase phases[] = {
        {1.5707964f, 0.0f, 120.0f, 254.56f, 254.56f, -254.56f, 254.56f},
        {3.1415927f, -200.0f, 0.0f, -254.56f, 254.56f, -254.56f, -254.56f},
        {-1.5707964f, 0.0f, -120.0f, -254.56f, -254.56f, 254.56f, -254.56f},
        {0.0f, 200.0f, 0.0f, 254.56f, -254.56f, 254.56f, 254.56f},
    };
    gameHooks().createShip = nullptr;
    QOV_WAVE_INDEX_OR_SKIP(cardinal, class_ids::Wave4CardinalDirections);
    buildWave(cardinal, 800, 480);
    Wave* wave = serverWave();
    int32_t seenUid = 0;
    auto waveEnded = [this]() {
        return std::find(serverStates.begin(), serverStates.end(), int32_t(GameController::STATE_WAVE_END)) !=
               serverStates.end();
    };
    for (int32_t n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const CardinalPhase& p = phases[n - 1];
        ASSERT_EQ(wave->state, n);
        ASSERT_FALSE(waveEnded());
        EXPECT_NEAR(std::remainder(serverGame()->scrollAngle.target - p.angle, 6.2831853f), 0.0f, kAngleOnWire);
        // This phase's objects: those made after the last phase's.
        auto made = [&](uint32_t classID) {
            std::vector<QovBase*> out;
            for (QovBase* o : liveOf<QovBase>(server, classID))
                if (o->objectUID > seenUid) out.push_back(o);
            return out;
        };
        const std::vector<QovBase*> grids = made(class_ids::Grid);
        ASSERT_EQ(grids.size(), 1u);
        const V3 at = static_cast<Enemy*>(grids[0])->navigator->getPosition();
        EXPECT_NEAR(at.x, p.gridX, kHalfFloat);
        EXPECT_NEAR(at.y, p.gridY, kHalfFloat);
        const std::vector<QovBase*> entries = made(class_ids::NavBezierBase);
        ASSERT_EQ(entries.size(), 24u);
        const V3 e0 = static_cast<NavBezierBase*>(entries[0])->path.vertices().at(0).position;
        const V3 e1 = static_cast<NavBezierBase*>(entries[6])->path.vertices().at(0).position;
        EXPECT_NEAR(e0.x, p.row0X, kHalfFloat);
        EXPECT_NEAR(e0.y, p.row0Y, kHalfFloat);
        EXPECT_NEAR(e1.x, p.row1X, kHalfFloat);
        EXPECT_NEAR(e1.y, p.row1Y, kHalfFloat);
        // Each row's first queued enemy (row 0's are the egg shells, each made with the dropper
        // it holds; row 1's droppers come after those six).
        const Enemy* firsts[4] = {static_cast<Enemy*>(made(class_ids::EggShell2).at(0)),
                                  static_cast<Enemy*>(made(class_ids::VevezevEggDropper).at(6)),
                                  static_cast<Enemy*>(made(class_ids::Vevezev).at(0)),
                                  static_cast<Enemy*>(made(class_ids::Chick).at(0))};
        for (const auto& [uid, object] : server->objectMap) seenUid = std::max<int32_t>(seenUid, int32_t(uid));

        // Each row's first enemy wakes 1.0, 1.6, 2.2 and 2.8 s into the phase; the wave
        // cannot finish in the phase.
        double woke[4] = {-1.0, -1.0, -1.0, -1.0};
        double t = 0.0;
        for (int32_t i = 0; i < 80; ++i) {
            frame();
            t += kFrame;
            for (int32_t j = 0; j < 4; ++j)
                if (woke[j] < 0.0 && !firsts[j]->bDormant) woke[j] = t;
            EXPECT_FALSE(wave->isFinished());
        }
        for (int32_t j = 0; j < 4; ++j) EXPECT_NEAR(woke[j], 1.0 + 0.6 * j, 0.11) << "row " << j;
        EXPECT_EQ(wave->state, n) << "the phase lasts while its enemies do";
        // Shot down to the last, also those still queued and those the shells held.
        int32_t next = -1;
        for (int32_t i = 0; i < 200 && next < 0; ++i) {
            {
                const RoleRunningScope serverCode(server);
                for (const auto& [uid, object] : server->objectMap) {
                    const uint32_t id = object ? object->getRuntimeClass()->classID : 0u;
                    if (id != class_ids::EggShell2 && id != class_ids::VevezevEggDropper &&
                        id != class_ids::Vevezev && id != class_ids::Chick)
                        continue;
                    auto* e = static_cast<Enemy*>(object);
                    if (!e->bDeleted && !e->bDormant && e->health > 0)
                        e->damage(nullptr, 100000, 1, false, 0, 0, 0, nullptr);
                }
            }
            frame();
            if (wave->state != n) next = i;
        }
        ASSERT_GE(next, 0) << "the next phase comes once the phase is cleared";
        EXPECT_EQ(wave->state, n + 1);
    }
    const bool ended = waveEnded() || runUntilState(GameController::STATE_WAVE_END, 100);
    EXPECT_TRUE(ended) << "the wave ends after the fourth phase";
}

} // namespace

namespace {

// The football kick on an 800 x 600 screen (Wv 800, Hv 600): row r of n chickens at
// x = -400 + 800 (i + 1) / (n + 1), each from y 390 down to its hover height, wearing
// sub-skin c (i mod 2) + 4 (r + 1), with its football hung below it at (u - 20, -30).
struct KickRow {
    int32_t index;
    size_t first; // the chicken's place among the wave's chickens
    float x, hover;
    int32_t subSkin;
};

TEST_F(WaveScriptTest, FootballKickRowsComeDownOverTheirBalls) {
    const KickRow rows[] = {
        {27, 0, -240.0f, 210.0f, 4},     {27, 1, -80.0f, 210.0f, 28},    {27, 3, 240.0f, 210.0f, 28},
        {27, 4 + 6 + 8, -327.27f, 210.0f, 16}, // row 3, n = 10
        {111, 0, -338.46f, 210.0f, 4},   {111, 1, -276.92f, 135.0f, 16}, {111, 2, -215.38f, 60.0f, 4},
    };
    int32_t built = -1;
    for (const KickRow& row : rows) {
        SCOPED_TRACE(row.index * 100 + int32_t(row.first));
        if (built != row.index) {
            if (session) {
                ASSERT_TRUE(session->finish()) << testUtf8(session->difference()->describe());
                session.reset();
            }
            gameHooks().createShip = nullptr;
            build(row.index, 800, 600);
            built = row.index;
            EXPECT_EQ(count(class_ids::Football), count(class_ids::Vevezev)) << "a ball for every chicken";
            EXPECT_EQ(count(class_ids::Vevezev), row.index == 27 ? 4u + 6u + 8u + 10u : 12u + 18u + 24u);
        }
        const std::vector<Vevezev*> chickens = all<Vevezev>(class_ids::Vevezev);
        ASSERT_LT(row.first, chickens.size());
        const Vevezev* chicken = chickens[row.first];
        const NavGotoPoint* descent = nullptr;
        for (BasicLink* c = chicken->navigator->firstChild; c && !descent; c = c->next)
            descent = dynamic_cast<NavGotoPoint*>(static_cast<QovBase*>(c));
        ASSERT_NE(descent, nullptr);
        EXPECT_NEAR(descent->end.x, row.x, kWire);
        EXPECT_NEAR(descent->end.y, row.hover, kWire);
        EXPECT_EQ(chicken->subSkin, row.subSkin);
    }
    for (Football* ball : all<Football>(class_ids::Football)) {
        EXPECT_GE(ball->kickOffset.x, -20.0f - kWire);
        EXPECT_LT(ball->kickOffset.x, 20.0f + kWire);
        EXPECT_NEAR(ball->kickOffset.y, -30.0f, kWire);
    }
}

} // namespace

namespace {

// The fence rows by the visible height H (view scale 1): a 6 x 7 grid 1.2 W wide and 1200 high
// starts with its bottom knot row on yTop = 0.575 H + 100 and slides at 35 units per second until
// its top knot row lies on -yTop; each knot row's holders ride it for crossTime = 2 yTop / 35 s.
struct FenceRowsScreen {
    int32_t w, h;
    float gridWidth, yTop, crossTime;
};

// A half float keeps 11 significant bits: one step of it at the value's size.
double halfStepAt(double value) { return std::fabs(value) / 1024.0; }

TEST_F(WaveScriptTest, FenceRowsRideTheirKnotRowsStrungWithStaggeredFences) {
    const FenceRowsScreen screens[] = {
        {800, 480, 960.0f, 376.0f, 21.485714f}, // the fixture's screen
        {800, 600, 960.0f, 445.0f, 25.428572f},
        {1280, 768, 1536.0f, 541.6f, 30.948571f},
    };
    for (const FenceRowsScreen& s : screens) {
        SCOPED_TRACE(s.h);
        if (session) {
            ASSERT_TRUE(session->finish()) << testUtf8(session->difference()->describe());
            session.reset();
        }
        gameHooks().createShip = nullptr;
        build(16, s.w, s.h);
        EXPECT_EQ(count(class_ids::Vevezev), 28u);
        EXPECT_EQ(count(class_ids::Barrier2), 28u);
        EXPECT_EQ(count(class_ids::FormationAnchor), 14u);
        EXPECT_EQ(count(class_ids::Fence), 35u);

        const std::vector<Grid*> grids = all<Grid>(class_ids::Grid);
        ASSERT_EQ(grids.size(), 1u);
        Grid* lattice = grids[0];
        EXPECT_EQ(lattice->knotsX, 6);
        EXPECT_EQ(lattice->knotsY, 7);
        EXPECT_FLOAT_EQ(lattice->gridWidth, s.gridWidth);
        EXPECT_FLOAT_EQ(lattice->gridHeight, 1200.0f);
        EXPECT_TRUE(lattice->bColumnMajorHeadings);
        // Centre 600 above yTop, at most a frame's slide (35 u/s) under it by now.
        EXPECT_NEAR(lattice->position.x, 0.0f, kWire);
        EXPECT_LE(lattice->position.y, s.yTop + 600.0f + kWire);
        EXPECT_GE(lattice->position.y, s.yTop + 600.0f - 35.0f * 0.1f - kWire);
        const NavGotoPoint* slide = nullptr;
        for (BasicLink* c = lattice->navigator->firstChild; c && !slide; c = c->next)
            slide = dynamic_cast<NavGotoPoint*>(static_cast<QovBase*>(c));
        ASSERT_NE(slide, nullptr);
        EXPECT_NEAR(slide->end.y, -s.yTop - 600.0f, halfStepAt(s.yTop + 600.0f));
        EXPECT_NEAR(slide->speed, 35.0f, 0.05f);
        // The lattice's knots: 6 columns 1.2 W / 5 apart and 7 rows 200 apart, row 0 on top
        // (the travelling wave moves each knot by at most its amplitude of 100).
        for (int32_t r = 0; r < 7; ++r)
            for (int32_t c = 0; c < 6; ++c) {
                V3 knot;
                lattice->getKnotPosition(&knot, c, r, nullptr, true);
                EXPECT_NEAR(knot.x, -s.gridWidth * 0.5f + s.gridWidth / 5.0f * float(c), 100.0f + kWire);
                EXPECT_NEAR(knot.y, 600.0f - 200.0f * float(r), 100.0f + kWire);
            }

        // Holders in the order made: knot rows 6 down to 0, columns 0 to 5 in each.
        const std::vector<NavGlueToGrid*> glues = all<NavGlueToGrid>(class_ids::NavGlueToGrid);
        ASSERT_EQ(glues.size(), 42u);
        for (size_t k = 0; k < glues.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(glues[k]->getGrid(), lattice);
            EXPECT_EQ(glues[k]->row, 6 - int32_t(k / 6));
            EXPECT_EQ(glues[k]->column, int32_t(k % 6));
            EXPECT_FALSE(glues[k]->bLocal);
            EXPECT_NEAR(glues[k]->duration, double(s.crossTime), halfStepAt(s.crossTime));
        }
        // The holder of knot (c, r): the enemy whose first command glues it there.
        const auto knotOf = [](const GameObject* holder, int32_t* c, int32_t* r) {
            const auto* e = dynamic_cast<const Enemy*>(holder);
            const NavGlueToGrid* glue = nullptr;
            for (BasicLink* l = e && e->navigator ? e->navigator->firstChild : nullptr; l && !glue; l = l->next)
                glue = dynamic_cast<NavGlueToGrid*>(static_cast<QovBase*>(l));
            if (!glue) return false;
            *c = glue->column;
            *r = glue->row;
            return true;
        };
        // Fence c of each row between holders c and c + 1, live 4 s in every 6, the first
        // switch-on c seconds after release (the first row released has run a frame).
        const std::vector<Fence*> fences = all<Fence>(class_ids::Fence);
        for (size_t k = 0; k < fences.size(); ++k) {
            SCOPED_TRACE(100 + k);
            const Fence* fence = fences[k];
            const int32_t row = 6 - int32_t(k / 5), column = int32_t(k % 5);
            int32_t ca = -1, ra = -1, cb = -1, rb = -1;
            ASSERT_TRUE(knotOf(fence->endpoint(0), &ca, &ra));
            ASSERT_TRUE(knotOf(fence->endpoint(1), &cb, &rb));
            EXPECT_EQ(ra, row);
            EXPECT_EQ(rb, row);
            EXPECT_EQ(ca, column);
            EXPECT_EQ(cb, column + 1);
            EXPECT_EQ(fence->endpointRadius, 32.0f);
            EXPECT_EQ(fence->onDuration, 4.0);
            EXPECT_EQ(fence->offDuration, 2.0);
            if (column > 0) {
                EXPECT_NEAR(fence->stateLeft, double(column), row == 6 ? 0.2 : 1e-9);
            }
        }
        // The chickens by row: sub-skin 4 (8 - r), four to a row.
        std::multiset<int32_t> skins;
        for (int32_t r = 0; r < 7; ++r)
            for (int32_t i = 0; i < 4; ++i) skins.insert(4 * (8 - r));
        EXPECT_EQ(subSkins(class_ids::Vevezev), skins);
    }
}

} // namespace

// How many shared random numbers each wave's build draws: the scripts' own draws and those of
// the objects they make (a chicken's navigator draws two, an egg shell one, a corn cob two),
// counted from the server's generator before and after the build call. Every peer must draw the
// same count in the same order, and each wave's numbers below are worked out from its own
// description of the build.
namespace {

struct DrawRow {
    int32_t index;
    int32_t w, h;
    int32_t draws;
};

void PrintTo(const DrawRow& row, std::ostream* os) { *os << "wave " << row.index << " at " << row.w << "x" << row.h; }

class WaveDrawCountTest : public PlayFixture, public ::testing::WithParamInterface<DrawRow> {
protected:
    // The draws that lead from `before` to `after` (at most `limit`; -1 when not reached).
    static int32_t drawsBetween(const NetRandom& before, const NetRandom& after, int32_t limit) {
        NetRandom walk = before;
        for (int32_t n = 0; n <= limit; ++n) {
            if (walk.mti == after.mti && std::memcmp(walk.mt, after.mt, sizeof walk.mt) == 0) return n;
            walk.next();
        }
        return -1;
    }
};

TEST_P(WaveDrawCountTest, TheBuildDrawsItsCount) {
    const DrawRow row = GetParam();
    gameHooks().createShip = nullptr;
    screenWidth = row.w;
    screenHeight = row.h;
    // The controller leaves the build to the test, which counts the draws of the build call
    // alone (the objects' first frame may start commands that draw again).
    emptyWaves = true;
    startGame(NetHost::GAME_LOCAL, row.index);
    ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_CREATE, 400));
    NetRandom before = server->random;
    {
        const RoleRunningScope serverCode(server);
        serverGame()->currentWave->createWave();
    }
    EXPECT_EQ(drawsBetween(before, server->random, 2000), row.draws);
    frames(3); // the client builds the same
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, WaveDrawCountTest,
    ::testing::Values(
        // The second series at 1280 x 768.
        DrawRow{15, 1280, 768, 108},  // bowknot: 54 chickens
        DrawRow{91, 1280, 768, 216},  // bowknot zoomed out
        DrawRow{82, 1280, 768, 144},  // two-sided bowknot: 72 egg droppers
        DrawRow{67, 1280, 768, 24},   // bubble chain
        DrawRow{42, 1280, 768, 216},  // centipede
        DrawRow{47, 1280, 768, 48},   // corn fireworks: r1 to r4 per cob
        DrawRow{93, 1280, 768, 96},   // classic 2x2 E: 48 egg droppers
        DrawRow{110, 1280, 768, 2},   // classic two squares: the astronauts
        DrawRow{17, 1280, 768, 48},   // corn sun: height and size, then the cob's own two
        DrawRow{115, 1280, 768, 100}, // concentric triangles
        DrawRow{20, 1280, 768, 54},   // flag
        DrawRow{86, 1280, 768, 24},   // flowers
        // The four scripted waves of the later planets at 800 x 600.
        DrawRow{27, 800, 600, 112},  // football kick
        DrawRow{111, 800, 600, 216}, // football kick, variant 1
        DrawRow{87, 800, 600, 48},   // from cover to cover: 24 chickens
        DrawRow{112, 800, 600, 32},  // highway: the egg shells
        DrawRow{25, 800, 600, 72},   // infinity eight: 36 chickens
        // The first series at 1280 x 768.
        DrawRow{10, 1280, 768, 134},  // square swap: 90 entries and 44 chickens
        DrawRow{13, 1280, 768, 104},  // cyclic groups
        DrawRow{88, 1280, 768, 88},   // cyclic groups, variant 1
        DrawRow{26, 1280, 768, 120},  // lane crossing
        DrawRow{65, 1280, 768, 63},   // lane highway
        DrawRow{92, 1280, 768, 80}),  // 3 x 3 squares
    [](const ::testing::TestParamInfo<DrawRow>& info) { return "Wave" + std::to_string(info.param.index); });

} // namespace
