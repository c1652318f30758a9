// The in-game cave plant: the bud at the tip of an editor cave plant's stem, which grows to its
// size in its first second, can be shot, and drops its fruit (worth 5000 to the one who
// collects it) from the tip along the stem's heading when it dies. It stands where its
// placement's stem ends in the scrolling level, does not hold the wave and leaves once the
// level has carried it out of view.
#pragma once

#include "enemies/Enemy.h"
#include "object/RpcCall.h"

class EditorCavePlant;

class CavePlant : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kHealth = 1000;
    static constexpr int32_t kPoints = 1000;
    static constexpr float kRadius = 24.0f;
    static constexpr double kGrowTime = 1.0;
    static constexpr float kFruitDistance = 100.0f;
    // Beyond the visible area by this much the server removes it.
    static constexpr float kLeaveMargin = 200.0f;

    CavePlant();

    void tick(double time, double dt) override;
    // After the enemy's: the placement (UID) and the growth (half).
    void netSerializeState(Packet* packet) override;
    // The fruit on every side, then the enemy's death.
    void die(GameObject* killer) override;

    // Call on every side: the navigator, the placement found by its UID, health and circle.
    void setup(int32_t editorUID);
    void local_setup(int32_t editorUID);

    // The size share after `age` seconds: from 0 to 1 over the first second.
    static float growthAt(double age);

    EditorCavePlant* editorObject = nullptr;
    double age = 0.0;

private:
    void place();
};

QOV_DECLARE_RPC(CavePlantRpcSetup, &CavePlant::local_setup, RPC::BOTH_SIDES);
