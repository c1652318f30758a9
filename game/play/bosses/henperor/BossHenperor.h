// The emperor chicken's body, boss of wave 49: a large chicken drawn from a body sprite and four
// limb sprites that breathes on a two-second cycle (bobs, squashes and flaps its bending
// limbs), cracks when hit and dies in fragments, a red ring, a flare and feathers. A plain
// enemy without damage stages; its fighting form (BossHenperorArmed) adds the entrance and the
// attack cycle.
#pragma once

#include <cstdint>

#include "bosses/ChickenBoss.h"
#include "render/Renderable.h"

class SoundGroup;

class BossHenperor : public ChickenBoss {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kBodySize = 1.25f;
    static constexpr int32_t kStartHealth = 140000;
    static constexpr uint32_t kResisted = 128;
    static constexpr uint32_t kFavoured = 2;

    // Size 1.25, 140000 points and health to come (the breath is the bob), the masks, the drop table (an atom, three
    // foods, five random foods, ten of food 0) and the parts.
    BossHenperor();
    ~BossHenperor() override;

    // Navigator, the health, tilt mode 2, the breath phase (one shared draw), four circles.
    void createNavigator() override;
    // The breathing on every side; the limbs and the breathing sounds where the game is shown.
    void tick(double time, double dt) override;
    // Display sides: a crack unless killed.
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    // The enemy's death, every enemy projectile gone, then the burst where the game is shown.
    void die(GameObject* killer) override;

    Renderable body;
    Renderable limbArcs[2];
    Renderable limbSprites[2];

private:
    SoundGroup* cracks_ = nullptr;
};
