// The small chick enemy and its variants (scuba, phased, minion): a circle of radius 14, health
// 50 per planet reached, drawn upright along its Navigator's heading.
#pragma once

#include <cstdint>

#include "enemies/Enemy.h"

class Quad;

class Chick : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kKillPoints = 100;

    Chick();
    // The enemy's creation, then health 50 x (planet + 1) and the circle.
    void createNavigator() override;
    // Navigator, position and rotation, then the enemy's tick.
    void tick(double time, double dt) override;
    // Sets the kill points.
    void netPostReplicate() override;
    void render() override;
    void rpcCreateNavigator() override;

    // Looks found when built (null where no resources are loaded).
    Quad* eyes = nullptr;

protected:
    void useSkin(const char16_t* name);
};

// The chick of underwater waves.
class ChickScuba : public Chick {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    ChickScuba();
};

// A chick whose animation starts at a phase of its own (local only, never a shared draw).
class ChickPhased : public Chick {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    ChickPhased();
    float animationPhase = 0.0f;
};

// The chick of the ice waves: same body, its own creation call.
class ChickFrozen : public Chick {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    ChickFrozen();
    void rpcCreateNavigator() override;
};

// A chick a boss releases: not counted toward the wave's totals, worth one point.
class ChickMinion : public Chick {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    ChickMinion();
    void netPostReplicate() override;
};

// The create-navigator call under the chick's and the frozen chick's own call classes.
class ChickRpcCreateNavigator final : public EnemyNavigatorCall<ChickRpcCreateNavigator, &Chick::createNavigator> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
class ChickFrozenRpcCreateNavigator final
    : public EnemyNavigatorCall<ChickFrozenRpcCreateNavigator, &Chick::createNavigator> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
