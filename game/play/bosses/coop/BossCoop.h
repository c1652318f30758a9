// The coop boss's body: one sprite that squashes and stretches like a jelly when it is hit or
// hatches minions. Five damage stages, each change paying a weapon gift and an atom (the second
// stage also a satellite); a death that clears every enemy shot, leaves a satellite and
// explodes. It has no attack or move of its own: the fighting coop boss (BossCoopArmed) adds
// the attacks, and its placement moves it.
#pragma once

#include <cstdint>

#include "bosses/EnemyGroupDamageStage.h"

class SoundGroup;

class BossCoop : public EnemyGroupDamageStage {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kStages = 5;
    static constexpr int32_t kPoints = 300000;
    // The wobble of a hit or a hatching dies away at this rate per second.
    static constexpr float kWobbleDecay = 2.0f;

    // Counted, primary, kept when empty; five stages, the points, the masks, an atom, the
    // sprite "bossCoop:0".
    BossCoop();

    // The group's tick; on the display sides the wobble.
    void tick(double time, double dt) override;
    // The Navigator and the two circles.
    void createNavigator() override;
    // The stage bookkeeping; on the display sides, on every hit, a wobble and a crack.
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    // The enemy's death, every enemy shot gone, the server's satellite, then the explosion.
    void die(GameObject* killer) override;
    // Server: a weapon gift and an atom from the edge, at the second stage also a satellite at
    // the middle of the bottom edge.
    void onDamageStageChanged() override;

    // The stretch of the wobble: 1 + sin((wobble - 1) 4 pi) x wobble x 0.05; the sprite's
    // scale is (1 / s, s, 1).
    static float wobbleStretch(float wobble);

    float wobble = 0.0f;

private:
    SoundGroup* cracks_ = nullptr;
};
