// An underwater enemy that does not shoot: a pulsing bell with a bundle of waving tentacles
// behind it, carried by its Navigator and turned to its heading. The bell and the tentacles are
// mesh skins deformed on display sides only (each client at its own point of the cycle); nothing
// of the animation is shared.
#pragma once

#include "enemies/Enemy.h"

class MeshSkin;
class SoundGroup;

class Jellyfish : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kHealth = 2000;
    static constexpr float kRadius = 25.0f;
    static constexpr float kPhaseRate = 0.25f; // cycles per second

    Jellyfish();
    ~Jellyfish() override;

    void tick(double time, double dt) override;
    // The tentacles first, the bell over them.
    void render() override;
    // Health 2000 and one circle of radius 25.
    void createNavigator() override;
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    void die(GameObject* killer) override;

    // The centres of the two bulges that run along the bell at a phase, half a cycle apart:
    // from 1.5 beyond its right end to -0.5 beyond its left end, accelerating.
    static void bulgeCentres(float phase, float* a, float* b);
    // The phase after dt seconds, kept in [0, 1).
    static float advancePhase(float phase, double dt);

    Renderable tentacles;
    float phase = 0.0f;

private:
    void animate();

    MeshSkin* bell_ = nullptr;        // owned as the skin
    MeshSkin* tentacleSkin_ = nullptr; // owned by `tentacles`
    SoundGroup* squishes_ = nullptr;
};

// The armed jellyfish boss's release: not counted, one point.
class BossJellyfishMinion : public Jellyfish {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BossJellyfishMinion();
};
