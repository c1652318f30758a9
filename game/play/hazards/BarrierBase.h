// What the two barrier families share: armoured obstacles that absorb shots and show their
// damage in stages, move only by their Navigator, can be tied to another object (they leave the
// moment it is gone) and leave with smoke when sent away, spoiling the wave's clean sweep.
// BarrierLed shows its stages by a light strip over a fixed sprite, BarrierStaged by its own
// frames; the per-kind numbers come from the concrete classes.
#pragma once

#include <cstdint>

#include "enemies/EnemyDamageStage.h"
#include "object/ReferenceLink.h"

class ArcQuad;
class Quad;
class SoundGroup;

class BarrierBase : public EnemyDamageStage {
public:
    // A damage-stage enemy with a cap of 500 per capped hit, a halo size of 150, not counted.
    BarrierBase();
    ~BarrierBase() override;

    // The Navigator's place and heading (with the bend and angle offset), the kind's own
    // placement; on the server, a barrier whose link is gone leaves; then the enemy's tick.
    void tick(double time, double dt) override;
    // After the stage enemy's: the full health, the link, the linked flag, bend and angle.
    void netSerializeState(Packet* packet) override;
    // The stages, then on the display sides an iron clang pitched by the kind.
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    // The enemy's death, then the kind's explosion on the display sides.
    void die(GameObject* killer) override;
    // Spoils the wave's clean sweep; smoke and "vanish" on the display sides.
    void leave() override;

    // Runs on every side: the Navigator, the link, the scale, bend and angle, the health from
    // the planet and the factor, then the kind's circles.
    virtual void local_setup(QovBase* link, float healthFactor, float scale, float bend, float angleOffset);

    // truncate((base + planet x 100) x factor).
    static int32_t fullHealthFor(int32_t baseHealth, int32_t planet, float healthFactor);

    int32_t baseHealth = 0;
    float hitPitchOffset = 0.0f;
    ReferenceLink link;
    bool bLinked = false;
    float bend = 0.0f;
    float angleOffset = 0.0f;

    struct Circle {
        float x, y, radius;
    };

protected:
    // The kind's circles, in creation order (at most three).
    virtual int32_t circles(Circle (&out)[3]) const = 0;
    // The display sides' placement after the barrier's own (the lights), with the heading a.
    virtual void placeParts(float) {}
    // The display sides' explosion of the kind.
    virtual void explode(float s) = 0;
    // The skin for a frame: the frame itself without bend, else an owned arc strip over it.
    void showFrame(Quad* frame);

    SoundGroup* hitSounds_ = nullptr;
};
