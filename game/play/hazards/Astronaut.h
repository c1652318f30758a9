// An enemy in a space suit: drifts along its wave's path bobbing and breathing, swings its
// arms, fires bursts of green bolts in random directions and comes apart in five damage
// stages (the helmet glass, then pieces of the suit); it is drawn by five part sprites that
// follow its transform.
#pragma once

#include "enemies/EnemyDamageStage.h"
#include "interpolation/InterpolatedVector.h"
#include "render/Renderable.h"

class Skin;
class SoundGroup;

class Astronaut : public EnemyDamageStage {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kStages = 5;

    Astronaut();
    ~Astronaut() override;

    // Health (planet + 8) x 250, the bobbing phase (one shared draw) and two circles.
    void createNavigator() override;
    void tick(double time, double dt) override;
    void render() override;
    void updateVisuals() override;
    // Pushed away from the hit (6, times a bullet's impact factor) unless killed; display
    // sides flail and pluck.
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    void die(GameObject* killer) override;
    // One green bolt in a random direction (one shared draw) on every side.
    void attack(float x, float y, float z, int32_t value) override;
    void updateDamageLook() override;
    void onDamageStageChanged() override;

    // The push of a hit: 6, or 6 times the impact factor of a bullet (null: not a bullet).
    static float pushDistance(const GameObject* attacker);

    Renderable body;
    Renderable limbs[2];
    Renderable sideParts[2];
    InterpolatedVector knockback{3, 4.0f};
    float flail = 0.0f;
    float phase = 0.0f;

private:
    Skin* frames_[9] = {};
    SoundGroup* plucks_ = nullptr;
    SoundGroup* metals_ = nullptr;
};
