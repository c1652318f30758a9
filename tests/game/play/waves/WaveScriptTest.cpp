// What the wave scripts build, on a 1280 x 768 screen unless a case says otherwise: the counts
// and kinds of their enemies, the looks and health the scripts give them, and the positions
// their formulas give, taken from the server right after the script ran (the fixture compares
// both sides' audits, so the client built the same objects in the same order).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "PlayFixture.h"
#include "controller/Wave.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGroup.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavFixedTarget.h"
#include "enemies/nav/Navigator.h"
#include "formations/BezierPathObject.h"
#include "formations/NavGlueToGrid.h"
#include "formations/NavOnPathObjectSpaced.h"
#include "waves/WaveScript.h"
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
