// The chicken placements of a level: the chicken and its ricochet and egg-dropping variants,
// with the body, face and look they give the in-game chicken, and sub-skins that step from one
// batch of spawn-sequence indices to the next.
#pragma once

#include <cstdint>

#include "levels/placements/EditorEnemy.h"

class Vevezev;

class EditorEnemyVevezev : public EditorEnemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    EditorEnemyVevezev();
    // EditorEnemy's, then "torsoStyle", "faceStyle", "lookAt", "subSkin", "subSkinDelta",
    // "subSkinBatching".
    void addPropertiesTo(PropertyContainer* container) override;
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;
    // The in-game chicken of the kind, created, registered, set up and post-replicated.
    virtual Vevezev* createInGameVevezev();

    // The sub-skin of the chicken spawned at `index`: subSkin + (index / batching) x delta,
    // with a batching below 1 taken as 1.
    int32_t subSkinFor(int32_t index) const;

    int32_t torsoStyle = 0;
    int32_t faceStyle = 0;
    int32_t lookAt = 2;
    int32_t subSkin = 0;
    int32_t subSkinDelta = 0;
    int32_t subSkinBatching = 1;
};

class EditorEnemyVevezevRicochet : public EditorEnemyVevezev {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Vevezev* createInGameVevezev() override;
};

class EditorEnemyVevezevEggDropper : public EditorEnemyVevezev {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Vevezev* createInGameVevezev() override;
};
