// Table tests of the enemy framework's rules: damage, damage stages, drops, the weapon pool,
// the Navigator's loop words and Bezier path evaluation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FatalTrap.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyDamageStage.h"
#include "enemies/WeaponPool.h"
#include "enemies/nav/NavCommand.h"
#include "enemies/nav/Navigator.h"
#include "world/BezierPath.h"

namespace {

TEST(EnemyDamageTest, FormulaTable) {
    struct Case {
        int32_t amount;
        float factor;
        uint32_t types, immune, resisted, vulnerable;
        int32_t difficulty, players;
        bool paint;
        int32_t expected;
    };
    const Case cases[] = {
        {100, 1.0f, 1, 0, 0, 0, 0, 1, false, 100},  // plain
        {100, 0.5f, 1, 0, 0, 0, 0, 1, false, 50},   // circle factor
        {100, 1.0f, 1, 1, 0, 0, 0, 1, false, 0},    // immune
        {100, 1.0f, 2, 1, 0, 0, 0, 1, false, 100},  // immune to another kind
        {100, 1.0f, 1, 0, 1, 0, 0, 1, false, 85},   // resisted
        {100, 1.0f, 1, 0, 0, 1, 0, 1, false, 125},  // vulnerable
        {100, 1.0f, 3, 0, 1, 2, 0, 1, false, 106},  // both: 100 * 0.85 * 1.25 = 106.25
        {100, 1.0f, 1, 0, 0, 0, 1, 1, false, 50},   // difficulty 1 halves
        {100, 1.0f, 1, 0, 0, 0, 2, 1, false, 33},   // difficulty 2 thirds, truncated
        {100, 1.0f, 1, 0, 0, 0, 0, 2, false, 76},   // two players: / 1.3
        {100, 1.0f, 1, 0, 0, 0, 0, 4, false, 52},   // four players: / 1.9
        {100, 1.0f, 1, 0, 0, 0, 0, 1, true, 120},   // black paint
        {1, 1.0f, 1, 0, 0, 0, 2, 1, false, 0},      // below one point
    };
    for (const Case& c : cases)
        EXPECT_EQ(Enemy::scaleDamage(c.amount, c.factor, c.types, c.immune, c.resisted, c.vulnerable, c.difficulty,
                                     c.players, c.paint),
                  c.expected)
            << c.amount << " x" << c.factor << " types " << c.types << " d" << c.difficulty << " p" << c.players;
}

TEST(EnemyDamageStageTest, StagesByHealth) {
    struct Case {
        int32_t health, full, stages, expected;
    };
    const Case cases[] = {
        {1000, 1000, 4, 0}, {751, 1000, 4, 0}, {750, 1000, 4, 1}, {500, 1000, 4, 2}, {250, 1000, 4, 3},
        {1, 1000, 4, 3},    {0, 1000, 4, 3},   {10, 10, 1, 0},    {7, 10, 3, 1},     {4, 10, 3, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EnemyDamageStage::calcDamageStage(c.health, c.full, c.stages), c.expected)
            << c.health << "/" << c.full << " in " << c.stages;
    EXPECT_FATAL(EnemyDamageStage::calcDamageStage(1, 1, 0), u"Assertion failed.");
}

struct Rolls {
    std::vector<float> values;
    size_t next = 0;
    static float take(void* self) {
        auto* r = static_cast<Rolls*>(self);
        return r->next < r->values.size() ? r->values[r->next++] : 0.99f;
    }
};

TEST(EnemyDropTest, FirstGroupStopsTheRestAndCapsHold) {
    Enemy::DropEntry table[Enemy::kDropEntries];
    table[0] = {0.5f, 1};
    table[1] = {0.5f, 1};
    table[3] = {1.0f, 2};
    table[4] = {1.0f, 3};
    table[6] = {1.0f, 3};
    int32_t counts[Enemy::kDropEntries];
    Enemy::DropRules rules;
    rules.powerUpsLeft = 5;
    rules.keysLeft = 2;
    {
        Rolls rolls{{0.25f, 0.0f, 0.0f}}; // entry 0 drops: 1 and 3 are skipped without a roll
        EXPECT_EQ(Enemy::rollDrops(table, rules, Rolls::take, &rolls, counts), 1 + 2 + 3);
        EXPECT_EQ(counts[0], 1);
        EXPECT_EQ(counts[1], 0);
        EXPECT_EQ(counts[3], 0);
        EXPECT_EQ(counts[4], 2) << "keys within their cap";
        EXPECT_EQ(counts[6], 3);
        EXPECT_EQ(rolls.next, 3u);
    }
    {
        Rolls rolls{{0.75f, 0.0f, 0.0f, 0.0f}}; // entry 0 misses, entry 1 drops
        Enemy::rollDrops(table, rules, Rolls::take, &rolls, counts);
        EXPECT_EQ(counts[0], 0);
        EXPECT_EQ(counts[1], 1);
        EXPECT_EQ(counts[3], 0);
    }
    {
        Rolls rolls{{0.25f, 0.0f, 0.0f}};
        Enemy::DropRules none = rules;
        none.noPowerUps = true; // power-ups switched off: entry 0 "drops" nothing but still ends 0-3
        Enemy::rollDrops(table, none, Rolls::take, &rolls, counts);
        EXPECT_EQ(counts[0], 0);
        EXPECT_EQ(counts[3], 0);
    }
    {
        Rolls rolls{{0.9f, 0.5f, 0.0f, 0.0f, 0.0f}}; // 0 and 1 miss: entry 3 rolls
        Enemy::rollDrops(table, rules, Rolls::take, &rolls, counts);
        EXPECT_EQ(counts[3], 2);
    }
}

TEST(WeaponPoolTest, ByPlanetAndUnlockables) {
    bool unlocks[31] = {};
    EXPECT_EQ(weaponPool(0, unlocks, 31), (std::vector<int32_t>{0, 1, 2, 10}));
    EXPECT_EQ(weaponPool(1, unlocks, 31), (std::vector<int32_t>{0, 1, 2, 10, 4, 12}));
    EXPECT_EQ(weaponPool(2, unlocks, 31), (std::vector<int32_t>{0, 1, 2, 10, 4, 12, 9, 11}));
    EXPECT_EQ(weaponPool(3, unlocks, 31), (std::vector<int32_t>{0, 1, 2, 10, 4, 12, 9, 11, 7, 8}));
    EXPECT_EQ(weaponPool(11, unlocks, 31), (std::vector<int32_t>{0, 1, 2, 10, 4, 12, 9, 11, 7, 8}));
    unlocks[27] = unlocks[16] = true;
    EXPECT_EQ(weaponPool(3, unlocks, 31), (std::vector<int32_t>{0, 1, 2, 10, 4, 12, 9, 11, 7, 8}));
    EXPECT_EQ(weaponPool(4, unlocks, 31), (std::vector<int32_t>{0, 1, 2, 10, 4, 12, 9, 11, 7, 8, 6, 3}));
    unlocks[15] = true;
    unlocks[17] = true;
    EXPECT_EQ(weaponPool(0, unlocks, 31), (std::vector<int32_t>{0, 1, 2, 10, 4, 12, 9, 11, 7, 8, 6, 5, 3}));
}

// The loop word decides what becomes of the command a hand-over displaces: 0 drops it, 1 puts
// it back at the end of the queue, and a larger word drops it and counts down, so 2 drops the
// entry command once and repeats the rest. Queue A B C behind the entry command E; each row is
// the queue after four hand-overs to the queue's head, and the word left.
TEST(NavigatorLoopWordTest, HandOversDropOrRequeueTheDisplacedCommand) {
    struct Row {
        int32_t word;
        const char* queues[4];
        int32_t wordLeft;
    };
    const Row rows[] = {
        {0, {"BC", "C", "", ""}, 0},
        {1, {"BCE", "CEA", "EAB", "ABC"}, 1},
        {2, {"BC", "CA", "AB", "BC"}, 1},
        {3, {"BC", "C", "B", "C"}, 1},
    };
    for (const Row& row : rows) {
        Navigator nav;
        auto* entry = new NavCommand();
        entry->heading = 'E';
        nav.local_setCurrentCommand(entry);
        for (char name : {'A', 'B', 'C'}) {
            auto* cmd = new NavCommand();
            cmd->heading = name;
            nav.local_addCommand(cmd);
        }
        nav.local_setLoopMode(row.word);
        for (int i = 0; i < 4; ++i) {
            if (NavCommand* head = nav.getHeadCommand()) nav.local_setCurrentCommand(head);
            std::string queue;
            for (BasicLink* c = nav.firstChild; c; c = c->next)
                queue += static_cast<char>(static_cast<NavCommand*>(c)->heading);
            EXPECT_EQ(queue, row.queues[i]) << "word " << row.word << ", hand-over " << i + 1;
        }
        EXPECT_EQ(nav.loopWord, row.wordLeft) << row.word;
    }
}

// A straight segment from (0, 0) to (300, 0) whose tangents lie on the line: the samples give
// the exact length, and the point at a distance moves along x.
TEST(BezierPathTest, EvaluationByStyleLoopAndExtension) {
    BezierPath path;
    path.addVertex(0, 0, 0, 100, 0, 0);
    EXPECT_TRUE(path.isEmpty()) << "the first vertex adds no segment";
    path.addVertex(300, 0, 0, 100, 0, 0);
    ASSERT_EQ(path.segments.size(), 1u);
    EXPECT_NEAR(path.getLength(), 300.0f, 1e-3f);
    V3 p;
    float h = 1.0f;
    path.evaluate(&p, 150.0f, &h, false, false);
    EXPECT_NEAR(p.x, 150.0f, 1e-3f);
    EXPECT_NEAR(h, 0.0f, 1e-6f);
    path.evaluate(&p, -50.0f, &h, true, false);
    EXPECT_NEAR(p.x, -50.0f, 1e-3f) << "extended before the start";
    path.evaluate(&p, -50.0f, &h, false, false);
    EXPECT_NEAR(p.x, 0.0f, 1e-3f) << "clamped";
    path.evaluate(&p, 350.0f, &h, false, true);
    EXPECT_NEAR(p.x, 350.0f, 1e-3f) << "extended after the end";

    // A bent segment: the length is the sum of the seven chords between the eight samples.
    BezierPath bent;
    bent.addVertex(0, 0, 0, 0, 200, 0);
    bent.addVertex(200, 0, 0, 0, -200, 0);
    float chords = 0.0f;
    V3 prev(0, 0, 0);
    for (int i = 1; i < 8; ++i) {
        const float t = static_cast<float>(i) / 7.0f, u = 1.0f - t;
        // control points (0,0) (0,200) (200,200) (200,0)
        const V3 q(3 * u * t * t * 200 + t * t * t * 200, 3 * u * u * t * 200 + 3 * u * t * t * 200, 0);
        chords += std::hypot(q.x - prev.x, q.y - prev.y);
        prev = q;
    }
    EXPECT_NEAR(bent.getLength(), chords, 1e-2f);
    bent.evaluate(&p, bent.getLength() * 0.5f, &h, false, false);
    EXPECT_NEAR(p.x, 100.0f, 1e-2f);
    EXPECT_NEAR(p.y, 150.0f, 1e-2f);
    EXPECT_NEAR(h, 0.0f, 1e-2f) << "level at the top of the arch";
    bent.style = BezierPath::STYLE_LINEAR;
    bent.evaluateStyle(&p, bent.getLength() * 0.5f, &h);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f) << "on the chord";
    bent.style = BezierPath::STYLE_MIXED;
    bent.evaluateStyle(&p, bent.getLength() * 0.25f, &h);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
    EXPECT_GT(h, 0.1f) << "the curve's heading, climbing";
    bent.style = 3;
    EXPECT_FATAL(bent.evaluateStyle(&p, 0.0f, &h), u"Should not be here.");

    // A closed loop wraps distances both ways.
    BezierPath loop;
    loop.addVertex(0, 0, 0, 50, 0, 0);
    loop.addVertex(100, 100, 0, 0, 50, 0);
    loop.closeLoop();
    ASSERT_TRUE(loop.bLooping);
    ASSERT_EQ(loop.segments.size(), 2u);
    V3 a, b;
    loop.evaluate(&a, 10.0f, nullptr, false, false);
    loop.evaluate(&b, 10.0f + 3.0f * loop.getLength(), nullptr, false, false);
    EXPECT_NEAR(a.x, b.x, 1e-2f);
    loop.evaluate(&b, 10.0f - loop.getLength(), nullptr, false, false);
    EXPECT_NEAR(a.y, b.y, 1e-2f);

    BezierPath empty;
    EXPECT_FATAL(empty.evaluate(&p, 0.0f, nullptr, false, false), u"Assertion failed.");
}

} // namespace
