// The cave and storm planets' waves on their generated levels in a solo game (the audit of
// server and client compared in the fixture's teardown): each wave's trigger spawns its section's
// grid from the level's editor grid on every side and glues the section's birds to its knots;
// the storm level's collision circles get colliders while they are in view.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "PlayFixture.h"
#include "StandinDataFolder.h"
#include "enemies/nav/Navigator.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "hazards/IceRock.h"
#include "levels/placements/EditorCollisionCircle.h"
#include "levels/placements/EditorGrid.h"
#include "levels/EditorLevel.h"
#include "levels/EditorSpawnTrigger.h"
#include "levels/placements/LevelCollisionProxy.h"
#include "world/CircleList.h"
#include "world/CollisionCircle.h"

namespace {

std::vector<Grid*> gridsOf(GameController* game) {
    std::vector<Grid*> grids;
    for (BasicLink* c = game && game->waveLayerA ? game->waveLayerA->firstChild : nullptr; c; c = c->next)
        if (auto* g = dynamic_cast<Grid*>(static_cast<QovBase*>(c)); g && !g->bDeleted) grids.push_back(g);
    return grids;
}

// The knots (column, row) of the birds glued to `grid`, one entry a bird.
std::set<std::pair<int32_t, int32_t>> gluedKnots(GameController* game, Grid* grid, int* birds) {
    std::set<std::pair<int32_t, int32_t>> knots;
    *birds = 0;
    for (BasicLink* c = game->waveLayerB->firstChild; c; c = c->next) {
        auto* enemy = dynamic_cast<Enemy*>(static_cast<QovBase*>(c));
        Navigator* nav = enemy ? enemy->getNavigator() : nullptr;
        if (!nav) continue;
        for (NavCommand* command : {nav->getHeadCommand(), nav->getBaseCommand()}) {
            auto* glue = dynamic_cast<NavGlueToGrid*>(command);
            if (glue && glue->getGrid() == grid) {
                knots.emplace(glue->column, glue->row);
                ++*birds;
                break;
            }
        }
    }
    return knots;
}

int firedTriggers(GameController* game) {
    auto* level = game ? dynamic_cast<EditorLevel*>(game->level.get()) : nullptr;
    int n = 0;
    for (BasicLink* c = level ? level->triggerList->firstChild : nullptr; c; c = c->next)
        n += static_cast<EditorSpawnTrigger*>(static_cast<QovBase*>(c))->bFired ? 1 : 0;
    return n;
}

// The grid a wave script would make with the editor grid's numbers, at the live grid's phases.
void expectSameAsScriptGrid(EditorGrid& settings, Grid& live) {
    Grid script;
    script.local_setSize(settings.knotsX, settings.knotsY, settings.gridWidth, settings.gridHeight);
    script.local_setOptions(settings.bColumnMajorHeadings, settings.bInvertHeadings);
    if (settings.bRadialGrid) script.local_setRadial(settings.radialGridRadiusInner, settings.radialGridRadiusOuter);
    const float* c = settings.postEffectWaveLocal_intensity;
    if (settings.postEffectWaveLocal_bEnable)
        script.local_setWaveEffect(settings.postEffectWaveLocal_timeFactor, live.postEffectWaveLocal_phase,
                                   settings.postEffectWaveLocal_amplitude, settings.postEffectWaveLocal_cycles1,
                                   settings.postEffectWaveLocal_cycles2, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    if (settings.postEffectRippleLocal_bEnable)
        script.local_setRippleEffect(settings.postEffectRippleLocal_timeFactor, settings.postEffectRippleLocal_center.x,
                                     settings.postEffectRippleLocal_center.y, live.postEffectRippleLocal_phase,
                                     settings.postEffectRippleLocal_amplitude, settings.postEffectRippleLocal_waveLength,
                                     settings.postEffectRippleLocal_decayDistance,
                                     settings.postEffectRippleLocal_bPositiveOnly);
    if (settings.thicknessBulge_bEnable)
        script.local_setThicknessBulge(settings.thicknessBulge_leftValue, settings.thicknessBulge_rightValue,
                                       settings.thicknessBulge_sineAmplitude);
    script.local_rebuild();
    live.local_rebuild();
    for (int32_t r = 0; r < settings.knotsY; ++r) {
        for (int32_t k = 0; k < settings.knotsX; ++k) {
            V3 a, b;
            script.getKnotPosition(&a, k, r, nullptr, true);
            live.getKnotPosition(&b, k, r, nullptr, true);
            EXPECT_NEAR(a.x, b.x, 0.05f) << k << "," << r;
            EXPECT_NEAR(a.y, b.y, 0.05f) << k << "," << r;
        }
    }
}

class RailLevelGridsPlayTest : public PlayFixture, public ::testing::WithParamInterface<int32_t> {
protected:
    StandinDataFolder data_;
};

TEST_P(RailLevelGridsPlayTest, EachWaveGluesItsBirdsToTheGridItsLevelDescribes) {
    const int32_t first = GetParam();
    autopilot = true;
    screenWidth = 1280;
    screenHeight = 768;
    startGame(NetHost::GAME_LOCAL, first);
    bool compared = false;
    int wavesWithAGrid = 0;
    int32_t lastWave = -1;
    for (int i = 0; i < 30000 && serverGame()->wave < first + 9; ++i) {
        frame();
        GameController* s = serverGame();
        GameController* c = clientGame();
        const std::vector<Grid*> serverGrids = gridsOf(s), clientGrids = gridsOf(c);
        if (serverGrids.size() != 1 || clientGrids.size() != 1) continue;
        if (s->wave != lastWave) {
            lastWave = s->wave;
            ++wavesWithAGrid;
            EXPECT_EQ(firedTriggers(s), 1) << s->wave;
            // Every bird of the section is glued to a knot of its own: nine on the cave's 3 x 3,
            // eight around the storm's ring.
            for (GameController* game : {s, c}) {
                int birds = 0;
                const auto knots = gluedKnots(game, gridsOf(game).front(), &birds);
                EXPECT_EQ(birds, first == 50 ? 9 : 8) << s->wave;
                EXPECT_EQ(int(knots.size()), birds) << s->wave;
            }
        }
        // Both sides' lattices agree knot by knot, every frame.
        Grid* a = serverGrids.front();
        Grid* b = clientGrids.front();
        ASSERT_EQ(a->knotsX, b->knotsX);
        ASSERT_EQ(a->knotsY, b->knotsY);
        for (int32_t r = 0; r < a->knotsY; ++r) {
            for (int32_t k = 0; k < a->knotsX; ++k) {
                V3 pa, pb;
                a->getKnotPosition(&pa, k, r, nullptr, true);
                b->getKnotPosition(&pb, k, r, nullptr, true);
                ASSERT_EQ(pa.x, pb.x) << s->wave << " knot " << k << "," << r;
                ASSERT_EQ(pa.y, pb.y) << s->wave << " knot " << k << "," << r;
            }
        }
        if (!compared) {
            auto* level = dynamic_cast<EditorLevel*>(s->level.get());
            for (BasicLink* l = level->miscList->firstChild; l && !compared; l = l->next)
                if (auto* settings = dynamic_cast<EditorGrid*>(static_cast<QovBase*>(l))) {
                    expectSameAsScriptGrid(*settings, *a);
                    compared = true;
                }
        }
    }
    EXPECT_EQ(serverGame()->wave, first + 9);
    EXPECT_TRUE(compared);
    EXPECT_EQ(wavesWithAGrid, 9);
}

INSTANTIATE_TEST_SUITE_P(CaveAndStorm, RailLevelGridsPlayTest, ::testing::Values(50, 70));

// The storm level's clouds: a collider stands in for each cloud while it is in view, on both
// sides with its circle in both circle lists, and goes once the camera has left it behind.
class StormLevelCollidersPlayTest : public PlayFixture {
protected:
    StandinDataFolder data_;

    static bool listHolds(CircleList& list, CollisionCircle* circle) {
        bool found = false;
        list.walkAll([&](BasicLink* e) {
            found = CircleList::circleOf(e) == circle;
            return found;
        });
        return found;
    }

    std::vector<LevelCollisionProxy*> colliders(GameController* game) {
        std::vector<LevelCollisionProxy*> out;
        for (BasicLink* c = game->levelEnemyLayer->firstChild; c; c = c->next)
            if (auto* p = dynamic_cast<LevelCollisionProxy*>(static_cast<QovBase*>(c)); p && !p->bDeleted)
                out.push_back(p);
        return out;
    }

    // The UIDs of the level's clouds that have a collider in play (the server keeps the links).
    std::vector<int32_t> cloudsInPlay() {
        std::vector<int32_t> uids;
        auto* level = dynamic_cast<EditorLevel*>(serverGame()->level.get());
        for (BasicLink* c = level->collisionList->firstChild; c; c = c->next) {
            auto* circle = static_cast<EditorCollisionCircle*>(static_cast<QovBase*>(c));
            if (circle->inPlay.getTarget()) uids.push_back(circle->editorObjectUID);
        }
        return uids;
    }

    // The storm planet's first wave on a 1280 x 768 screen, ships that take no damage, a second
    // after its start (its first clouds in view).
    void startIntoTheFirstWave() {
        invincibleShips = true;
        screenWidth = 1280;
        screenHeight = 768;
        startGame(NetHost::GAME_LOCAL, 70);
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
        frames(20);
    }

    void expectBothSidesAgree() {
        const std::vector<LevelCollisionProxy*> s = colliders(serverGame()), c = colliders(clientGame());
        ASSERT_EQ(s.size(), c.size());
        ASSERT_FALSE(s.empty());
        for (size_t i = 0; i < s.size(); ++i) {
            ASSERT_NE(s[i]->editorObject(), nullptr);
            ASSERT_NE(c[i]->editorObject(), nullptr);
            EXPECT_EQ(s[i]->editorObject()->editorObjectUID, c[i]->editorObject()->editorObjectUID);
            EXPECT_NEAR(s[i]->position.x, c[i]->position.x, 1.0f);
            EXPECT_EQ(s[i]->position.y, c[i]->position.y);
            EXPECT_TRUE(EditorCollisionCircle::overlaps(s[i]->position.x, s[i]->position.y, 40.0f,
                                                        serverGame()->visibleArea));
        }
        for (GameController* game : {serverGame(), clientGame()}) {
            int inEnemyList = 0, inPlayerList = 0;
            for (LevelCollisionProxy* p : colliders(game)) {
                for (BasicLink* l = p->collisionCircles.firstChild; l; l = l->next) {
                    auto* circle = static_cast<CollisionCircle*>(static_cast<QovBase*>(l));
                    EXPECT_EQ(circle->radius, 40.0f);
                    inEnemyList += listHolds(game->enemyCircles, circle) ? 1 : 0;
                    inPlayerList += listHolds(game->playerCircles, circle) ? 1 : 0;
                }
            }
            EXPECT_EQ(inEnemyList, int(colliders(game).size()));
            EXPECT_EQ(inPlayerList, int(colliders(game).size()));
        }
    }
};

// The storm level's ice rocks: thrown on both sides alike, shot down into medium and small ones.
TEST_F(StormLevelCollidersPlayTest, IceRocksFlyAndBreakAlikeOnBothSides) {
    autopilot = true;
    screenWidth = 1280;
    screenHeight = 768;
    startGame(NetHost::GAME_LOCAL, 70);
    const auto rocks = [](GameController* game) {
        std::vector<IceRock*> out;
        for (BasicLink* c = game->waveLayerB->firstChild; c; c = c->next)
            if (auto* r = dynamic_cast<IceRock*>(static_cast<QovBase*>(c)); r && !r->bDeleted) out.push_back(r);
        return out;
    };
    int seenSizes[3] = {0, 0, 0};
    for (int i = 0; i < 20000 && serverGame()->wave < 72; ++i) {
        frame();
        const std::vector<IceRock*> s = rocks(serverGame()), c = rocks(clientGame());
        if (s.size() != c.size()) continue; // a removal on its way to the client
        for (size_t k = 0; k < s.size(); ++k) {
            ASSERT_EQ(s[k]->size, c[k]->size);
            ASSERT_EQ(s[k]->chunkKind, c[k]->chunkKind);
            EXPECT_NEAR(s[k]->position.x, c[k]->position.x, 1.0f);
            EXPECT_NEAR(s[k]->position.y, c[k]->position.y, 1.0f);
            seenSizes[s[k]->size] += 1;
        }
    }
    EXPECT_EQ(serverGame()->wave, 72);
    EXPECT_GT(seenSizes[IceRock::SIZE_LARGE], 0);
    EXPECT_GT(seenSizes[IceRock::SIZE_MEDIUM], 0);
}

TEST_F(StormLevelCollidersPlayTest, CloudsAreSolidWhileInViewOnBothSides) {
    autopilot = true;
    ASSERT_NO_FATAL_FAILURE(startIntoTheFirstWave());
    const std::vector<int32_t> first = cloudsInPlay();
    ASSERT_FALSE(first.empty());
    expectBothSidesAgree();
    for (int i = 0; i < 20000 && serverGame()->wave < 73; ++i) frame();
    ASSERT_EQ(serverGame()->wave, 73);
    frames(20);
    const std::vector<int32_t> later = cloudsInPlay();
    ASSERT_FALSE(later.empty());
    // The first clouds have been left behind: their colliders went and newer clouds have theirs.
    EXPECT_NE(first.front(), later.front());
    expectBothSidesAgree();

    // A client that joins now (on a screen of another size, while the wave runs on without
    // volleys) finds each collider's cloud in its own copy of the level.
    autopilot = false;
    late = join();
    frames(60);
    GameController* joined = rootOf(*late)->gameController;
    ASSERT_NE(joined, nullptr);
    const std::vector<LevelCollisionProxy*> joinedColliders = colliders(joined);
    EXPECT_EQ(joinedColliders.size(), colliders(serverGame()).size());
    for (LevelCollisionProxy* p : joinedColliders) {
        ASSERT_NE(p->editorObject(), nullptr);
        EXPECT_NE(p->collisionCircles.firstChild, nullptr);
    }
}

// The level goes (as at the set-up of the planet after a level planet) while colliders are in
// play: they lose their clouds and the server removes them, on both sides.
TEST_F(StormLevelCollidersPlayTest, CollidersWhoseLevelHasGoneAreRemoved) {
    ASSERT_NO_FATAL_FAILURE(startIntoTheFirstWave());
    ASSERT_FALSE(colliders(serverGame()).empty());
    serverGame()->level.reset();
    clientGame()->level.reset();
    frames(4);
    EXPECT_TRUE(colliders(serverGame()).empty());
    EXPECT_TRUE(colliders(clientGame()).empty());
}

} // namespace
