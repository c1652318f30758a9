// The pickups' rules as tables: where gravity points, the animation frames of the coin and
// the key, the denominations and food kinds, the fruit's scripted flight, and the kinds a
// peer may send.
#include <gtest/gtest.h>

#include <cmath>

#include "math/Angles.h"
#include "pickups/CollectibleCoin.h"
#include "pickups/CollectibleFood.h"
#include "pickups/CollectibleFruit.h"
#include "pickups/CollectibleGift.h"
#include "pickups/CollectibleGravityBounce.h"
#include "pickups/CollectibleKey.h"

namespace {

using GB = CollectibleGravityBounce;

TEST(PickupRulesTest, GravityPointsAgainstTheScroll) {
    const struct {
        float scroll;
        GB::Edge edge;
    } rows[] = {{kAnglePi / 2, GB::EDGE_BOTTOM}, {0.0f, GB::EDGE_LEFT}, {kAnglePi, GB::EDGE_RIGHT}, {3 * kAnglePi / 2, GB::EDGE_TOP},
                {-kAnglePi / 2, GB::EDGE_TOP}, {kAnglePi / 2 + 0.7f, GB::EDGE_BOTTOM}};
    for (const auto& r : rows) EXPECT_EQ(GB::gravityEdge(GB::gravityAngle(r.scroll)), r.edge) << r.scroll;
    const float a = GB::gravityAngle(-5.0f * kAnglePi);
    EXPECT_GE(a, 0.0f);
    EXPECT_LT(a, 2 * kAnglePi);
}

TEST(PickupRulesTest, CoinsShowAllButTheLastFrameAndKeysEveryFrame) {
    // Eight skins: the coin runs 0..6 (1/7 s each), the key 0..7 (1/8 s each).
    EXPECT_EQ(CollectibleCoin::animationFrame(0.0f, 8), 0);
    EXPECT_EQ(CollectibleCoin::animationFrame(0.999f, 8), 6);
    EXPECT_EQ(CollectibleCoin::animationFrame(0.5f, 5), 2);
    EXPECT_EQ(CollectibleKey::animationFrame(0.999f, 8), 7);
    EXPECT_EQ(CollectibleKey::animationFrame(0.125f, 8), 1);
    EXPECT_EQ(CollectibleKey::animationFrame(0.5f, 0), 0);
}

TEST(PickupRulesTest, DenominationsAndFoodKinds) {
    const struct {
        int32_t index, points;
        float scale;
    } coins[] = {{0, 100, 0.6f}, {1, 1000, 0.8f}, {2, 10000, 0.0f}};
    for (const auto& c : coins) {
        int32_t points = 0;
        float scale = -1.0f;
        ASSERT_TRUE(CollectibleCoin::denomination(c.index, points, scale));
        EXPECT_EQ(points, c.points);
        EXPECT_EQ(scale, c.scale);
    }
    int32_t p = 0;
    float s = 0;
    EXPECT_FALSE(CollectibleCoin::denomination(3, p, s));
    EXPECT_EQ(CollectibleFood::kKindTable[9].points, 12800);
    EXPECT_EQ(CollectibleFood::kKindTable[9].food, 5);
    EXPECT_EQ(CollectibleFood::kKindTable[1].points, 1000);
    EXPECT_EQ(CollectibleFood::kKindTable[1].food, 10);
    EXPECT_EQ(CollectibleFood::kKindTable[2].food, 3);
}

TEST(PickupRulesTest, TheFruitsFlightFollowsItsAge) {
    CollectibleFruit fruit;
    fruit.start = V3(0, 0, 0);
    fruit.end = V3(0, 100, 0);
    fruit.lifetime = 3.0;
    fruit.swayRate = 2.0;
    fruit.swayPhase = 0.0;
    float size = 0.0f;
    const V3 p = fruit.placeAt(1.5, &size);
    EXPECT_NEAR(p.y, 100.0f - 96.0f, 1e-3f) << "glided out, sunk by 96";
    EXPECT_NEAR(p.x, 16.0f * std::sin(3.0f) * 0.5f, 1e-3f) << "the sway halfway grown";
    EXPECT_EQ(size, 1.0f);
    fruit.placeAt(2.85, &size);
    EXPECT_NEAR(size, 1.0f / 3.0f, 1e-3f);
    fruit.end = V3(100, 0, 0);
    fruit.lifetime = 2.0;
    EXPECT_NEAR(fruit.placeAt(0.5, nullptr).x - 16.0f * std::sin(1.0f) * 0.25f, 75.0f, 1e-3f);
    fruit.placeAt(1.85, &size);
    EXPECT_NEAR(size, 0.5f, 1e-3f);
}

TEST(PickupRulesTest, KindsFromAPeerAreCheckedBeforeTheyRun) {
    const struct {
        int32_t kind;
        bool coin, food, gift;
    } rows[] = {{-1, false, false, false}, {0, true, true, true}, {2, true, true, true},
                {3, false, true, true},    {9, false, true, true}, {10, false, false, true},
                {12, false, false, true},  {13, false, false, false}};
    for (const auto& r : rows) {
        CollectibleCoinRpcConstruct coin;
        std::get<0>(coin.args) = r.kind;
        CollectibleFoodRpcConstruct food;
        std::get<0>(food.args) = r.kind;
        CollectibleGiftRpcConstruct gift;
        std::get<0>(gift.args) = r.kind;
        EXPECT_EQ(coin.isAcceptable(), r.coin) << r.kind;
        EXPECT_EQ(food.isAcceptable(), r.food) << r.kind;
        EXPECT_EQ(gift.isAcceptable(), r.gift) << r.kind;
    }
}

} // namespace
