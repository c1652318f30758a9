// The ice boss's body: a swarm of ice cubes on five invisible layout parts (a breathing body,
// two flapping arms bent along arcs and two limbs). When its Navigator is made every side reads
// the parts' layout images and makes one cube per marked spot, the same on every side; every
// tick it moves the parts and places each cube on its part. It is never hit itself: the player
// shoots away its cubes, and once none is left the server removes it (it does not die).
#pragma once

#include <cstdint>
#include <vector>

#include "bosses/ice/IceCubeLayout.h"
#include "enemies/Enemy.h"
#include "object/ReferenceLink.h"
#include "render/Renderable.h"

class ArcQuad;
class Skin;

class BossIce : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kParts = 5;
    static constexpr float kBaseScale = 1.5f;
    // Each layout pixel covers this many units on every side, whatever art it shows.
    static constexpr float kPartScale = 10.0f;

    // Not counted; the parts on "bossIceLUT:0..3" (the arms bent strips of the third).
    BossIce();
    ~BossIce() override;

    // The Navigator, the cube container, the phase, then one cube per marked layout spot.
    void createNavigator() override;
    // The breathing and flapping; the cubes' places; the server removes an empty boss.
    void tick(double time, double dt) override;
    // The parts where debug drawing is on, then the cubes.
    void render() override;
    // The enemy's state, the cube container, the phase.
    void netSerializeState(Packet* packet) override;
    // The parts follow the boss's transform.
    void updateVisuals() override;

    // The boss's offset below its target, its scale factor k and the arm bend at a phase.
    struct Breath {
        float drop, k, bend;
    };
    static Breath breathAt(float phase);
    // Bends both arms and swings the limbs by the bend, then moves the parts with the boss.
    void bendParts(float bend);
    // Where the spot (x, y) of part i lies in the world as the boss and its parts stand now. The
    // arms bend from their roots on the boss along the arc of the arm layout's own size, so every
    // side places the cubes alike, whether it draws the arm strips or has none (a side without
    // art), and the drawn strips follow the same arc.
    V3 placeOnPart(int32_t i, float x, float y) const;
    // The cube spots of part i from its layout image at one pixel per art unit, read from the
    // data archive (none without it).
    static std::vector<IceCubeSpot> partSpots(int32_t i);

    QovBase* cubes() const { return cubeContainer.getTarget(); }
    int32_t cubeCount() const;

    ReferenceLink cubeContainer{this};
    // 0 the arm, 1 the mirrored arm, 2 and 3 the limbs, 4 the body.
    Renderable parts[kParts];
    float phase = 0.0f;
    int32_t initialHealth = 0;

private:
    ArcQuad* arms_[2] = {nullptr, nullptr};
    // The arm layout's size in its pixels (none without the layout) and the arms' bend.
    float armWidth_ = 0.0f, armHeight_ = 0.0f;
    float bend_ = 0.0f;
};
