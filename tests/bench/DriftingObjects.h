// The moving game objects of the gameplay benchmarks: objects that drift in a circle with one
// collision circle each, as enemies move every frame on every side.
#pragma once

#include <cmath>

#include "world/CollisionCircle.h"
#include "world/GameObject.h"

namespace game_bench {

// A game object that drifts in a circle around its base, one radian per second.
class Drifter : public GameObject {
public:
    void tick(double time, double dt) override {
        phase += static_cast<float>(dt);
        setPosition(baseX + 20.0f * std::cos(phase), baseY + 20.0f * std::sin(phase), 0.0f);
        GameObject::tick(time, dt);
    }
    // Its own fields are read by its tick too; it has no class record that would give its size.
    void prefetchTick() const override {
        GameObject::prefetchTick();
        prefetchLines(&baseX, &phase + 1);
    }
    float baseX = 0.0f, baseY = 0.0f, phase = 0.0f;
};

// Gives the object a circle of the radius at its centre; returns the object.
inline GameObject* withCircle(GameObject* object, float radius) {
    auto* circle = new CollisionCircle();
    object->collisionCircles.addChild(circle);
    circle->local_setup(object, 0.0f, 0.0f, 0.0f, radius);
    return object;
}

} // namespace game_bench
