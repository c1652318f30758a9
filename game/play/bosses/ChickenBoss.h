// The body the chicken bosses (the special-forces, the special-needs and the emperor chicken)
// are built on: an enemy of parts drawn with its transform that bobs on a two-second cycle and
// breathes (squashes and stretches) with it, flinches in pain when hit, and whose death clears
// every enemy shot. Each boss names its parts in drawing order and keeps its own looks.
#pragma once

#include <cstdint>
#include <vector>

#include "enemies/Enemy.h"

class ChickenBoss : public Enemy {
public:
    // The enemy's state, then the bob phase (half).
    void netSerializeState(Packet* packet) override;
    // The parts follow the body's transform.
    void updateVisuals() override;
    // The parts in their order, then the enemy's own drawing.
    void render() override;

    float sizeFactor = 1.0f;
    int32_t initialHealth = 0;
    float pain = 0.0f;
    double lastFeatherBurst = -1.0;
    float bobPhase = 0.0f;

protected:
    // The bob of one tick: the phase before it and the cosine after it.
    struct Bob {
        float before;
        float c;
    };
    // A circle of the body: offset x, y and radius.
    struct Circle {
        float x, y, radius;
    };
    // Every side's set-up: the Navigator, the initial health, the tilt mode (none below 0), the
    // bob phase (one shared draw) and the circles.
    void setUpBody(int32_t tiltMode, const Circle* circles, int32_t count);
    // Display sides: the two sounds of a breath as the bob passes 0.1 and 0.6 (none across the
    // wrap).
    void breathSounds(const Bob& bob, const char16_t* first, const char16_t* second);
    // The drop table of a chicken boss: the prize (drop entry 0 an atom, 1 a gift), foods of
    // types 9, 8 and 7, five of random types 3 to 6 and ten of type 0, each for sure.
    void dropPrizeAndFoods(int32_t prizeEntry);
    // The Navigator's tick, the bob, then the body placed on it: below or above the Navigator's
    // point, turned by its tilt (a quarter less in modes 5 and 7, so the body's top points along
    // the flight), breathing by the pain, size x k across and size / k up.
    Bob placeOnBob(double time, double dt);
    // Display sides: the pain level and a feather burst from a hit; false on the server.
    bool flinch(float x, float y, float z);
    // The enemy's death and every enemy shot gone; whether the death shows here.
    bool dieClearingShots(GameObject* killer);
    // The pain's fall by 2 per second.
    void easePain(double dt);

    // The parts in drawing order.
    std::vector<Renderable*> parts_;
    // The time the last tick received (the game time of the hits).
    double now_ = 0.0;
};
