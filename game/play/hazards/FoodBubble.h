// A soap bubble with a food item bobbing inside: shots only make it wobble (its circle passes
// no damage on), and it drops exactly one food item of its own type when it goes.
#pragma once

#include "enemies/Enemy.h"
#include "interpolation/InterpolatedValue.h"
#include "render/Renderable.h"

class FoodBubble : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kFoodTypes = 10;
    // The drop-table entry that makes each food type.
    static constexpr int32_t kFoodEntry[kFoodTypes] = {16, 2, 5, 11, 12, 13, 14, 10, 9, 8};

    FoodBubble();

    // After the enemy's: the food type.
    void netSerializeState(Packet* packet) override;
    // The enemy's, then the food sprite, the one sure drop and the scale that encloses the
    // food. A type outside 0-9 (only a broken peer sends one) shows no food and drops nothing.
    void netPostReplicate() override;
    void tick(double time, double dt) override;
    void render() override;
    void onHitEffect(GameObject* attacker, float x, float y, float z) override;

    // Call on every side: Navigator, type, health 1 and a circle that passes no damage on.
    void construct(int32_t foodType);
    void local_construct(int32_t foodType);

    // The scale that makes the bubble 1.5 times the food's larger side.
    static float enclosingScale(float foodWidth, float foodHeight, float bubbleHeight);

    int32_t foodType = 10;
    InterpolatedValue wobble{0.0f, 1.0f, 1, true};
    Renderable foodSprite;
    float baseScale = 1.0f;
    float bobPhase = 0.0f;
};

QOV_DECLARE_RPC(FoodBubbleRpcConstruct, &FoodBubble::local_construct, RPC::BOTH_SIDES);
