// An armoured safe that flies through a wave spinning slowly: it never shoots, cracks open
// frame by frame as it takes damage, and bursts open into one satellite per player.
#pragma once

#include "enemies/EnemyDamageStage.h"

class SoundGroup;
class Texture;

class Safebox : public EnemyDamageStage {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // Stages without the loaded sheet (the look has one stage per frame of "safebox").
    static constexpr int32_t kDefaultStages = 4;

    Safebox();

    // After the enemy's: full health, spin rate (half).
    void netSerializeState(Packet* packet) override;
    // Health (planet + 10) x 500, the spin (two shared draws, the sign first), one circle.
    void createNavigator() override;
    void tick(double time, double dt) override;
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    // Breaks open: the enemy's death, one satellite per player (server), the burst.
    void die(GameObject* killer) override;
    void updateDamageLook() override;
    void onDamageStageChanged() override;

    // Health by planet.
    static int32_t healthFor(int32_t planet) { return (planet + 10) * 500; }

    Texture* stageSheet = nullptr;
    float spinRate = 0.0f;

private:
    SoundGroup* ricochets_ = nullptr;
};
