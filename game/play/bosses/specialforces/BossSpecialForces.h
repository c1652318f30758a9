// The special-forces chicken, boss of waves 19 and 89: a big chicken in combat gear drawn from
// six parts (body, head, two bending arms, two limb sprites) that bobs, breathes, swings its
// arms, flinches and sheds feathers when hit and dies in fragments, feathers, a ring and
// flares. This body never fights by itself: its fighting forms (BossSpecialForcesArmed) add
// the state machine and the attacks.
#pragma once

#include <cstdint>

#include "bosses/ChickenBoss.h"
#include "render/Renderable.h"

class Texture;

class BossSpecialForces : public ChickenBoss {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Resists damage kind 0x10 (the crazy beam), favours 0x04 (lightning).
    static constexpr uint32_t kResisted = 0x10;
    static constexpr uint32_t kFavoured = 0x04;

    // Size 1, no health of its own yet, the parts and their skins, the masks and the drop
    // table (a gift, three foods, five random foods, ten of food 0).
    BossSpecialForces();
    ~BossSpecialForces() override;

    // Navigator, the initial health, tilt mode 2, the bob phase (one shared draw) and three
    // circles.
    void createNavigator() override;
    // The bob and breathing on every side; arms, limbs, footsteps, the head's pain frame and
    // the pain's fall where the game is shown.
    void tick(double time, double dt) override;
    // Display sides: pain, a feather burst, the pain sound unless killed.
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    // The enemy's death, every enemy projectile gone, then the burst where the game is shown.
    void die(GameObject* killer) override;

    // The head frame for a pain level among n frames.
    static int32_t headFrame(int32_t frames, float pain);

    Renderable body;
    Renderable arms[2];
    Renderable limbs[2];
    Renderable head;
    Texture* headFrames = nullptr;
};
