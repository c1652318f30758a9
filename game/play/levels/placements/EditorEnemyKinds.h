// The enemy placements of a level beside the chicks and chickens: the invisible anchor a
// formation's commands attach to, the chaingun turret, the sphere ship and the two flying
// saucers. Each places one in-game enemy with the set-up its class needs.
#pragma once

#include <cstdint>

#include "levels/placements/EditorEnemy.h"

class EditorEnemyFormationAnchor : public EditorEnemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemyFormationAnchor();
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;
};

// The turret takes its five values in its construct call, which also makes its navigator.
class EditorEnemyChaingun : public EditorEnemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemyChaingun();
    // EditorEnemy's, then "initialDelay", "acquireTargetDelay", "interBurstDelay",
    // "burstCount", "initialHeading".
    void addPropertiesTo(PropertyContainer* container) override;
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;

    double initialDelay = 0.0;
    double acquireTargetDelay = 1.0;
    double interBurstDelay = 0.25;
    int32_t burstCount = 1;
    float initialHeading = 0.0f;
};

class EditorEnemySphereship : public EditorEnemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemySphereship();
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;
};

class EditorEnemyUfoPilot23 : public EditorEnemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemyUfoPilot23();
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;
};

class EditorEnemyUfoEggDropper : public EditorEnemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemyUfoEggDropper();
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;
};
