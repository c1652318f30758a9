// Enemies the play tests place themselves, classes of their own registered as the game's are.
#pragma once

#include "enemies/Enemy.h"
#include "enemies/nav/Navigator.h"

// Moves as its navigator does and turns by the navigator's tilt, as the game's enemy classes do.
class NavigatedTestEnemy final : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void tick(double time, double dt) override {
        if (navigator) {
            navigator->tick(time, dt);
            position = navigator->getPosition();
            rotation.z = navigator->getTiltAngle();
        }
        Enemy::tick(time, dt);
    }
};

// Stands where its navigator holds it with one circle of radius 20 and plenty of health, its
// visuals following it: a target, or a shooter when a test gives it an attack.
class StillTestTarget : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void createNavigator() override {
        Enemy::createNavigator();
        local_setHealth(100000, -1);
        addCircle(0.0f, 0.0f, 20.0f);
    }
    void tick(double time, double dt) override {
        if (navigator) {
            navigator->tick(time, dt);
            position = navigator->getPosition();
        }
        updateVisuals();
        Enemy::tick(time, dt);
    }
};
