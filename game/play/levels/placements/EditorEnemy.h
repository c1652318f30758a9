// An enemy placement in a level. Each kind makes its bare in-game enemy
// (spawnInGameEnemyPartial: created, registered, set up, recorded under the spawn-sequence
// index); the complete spawn then lets the placement's navigation sequence put the enemy at the
// placement's place in the game view and queue its moves. The caller links the enemy into the
// game.
#pragma once

#include <cstdint>

#include "controller/Spawn.h"
#include "levels/A99Object.h"

class Enemy;
class EditorNavCommandSequence;

class EditorEnemy : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    EditorEnemy();
    // EditorObject's, then "bAffectsSpawnSequence", the six "autofire_..." values and
    // "pNavigator" (a reference to a navigation sequence).
    void addPropertiesTo(PropertyContainer* container) override;

    bool canSpawn() const override { return true; }
    // The kind's partial spawn, then the navigation sequence (when there is one). Null, with a
    // console line, when the kind makes nothing (the abstract kinds a file may name).
    QovBase* spawnInGameObject(int32_t* spawnSequence) override;
    // The game's wave-object layer.
    QovBase* getSpawnedObjectList() override;
    // Created, registered, set up and recorded; not placed, not linked. Null in the base.
    virtual Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence);

    bool bAffectsSpawnSequence = true;
    EditorNavCommandSequence* pNavigator = nullptr;
    // The automatic fire a placement gives its enemy. Stored with the level; the enemies have no
    // automatic fire to take them yet.
    double autofire_minFireSeparation = 0.0;
    double autofire_maxFireSeparation = 0.0;
    double autofire_firstFireSeparation = 0.0;
    int32_t autofire_burstCount = 1;
    double autofire_burstSeparation = 0.0;
    int32_t autofire_autoAttackType = 0;

protected:
    // The bare in-game enemy of the kinds whose set-up is their navigator alone: made through
    // the spawn door with its create-navigator call. Null when no role runs.
    template <class T> static T* enemyWithNavigator() {
        return spawnObject(new T(), [](T* enemy) { enemy->rpcCreateNavigator(); });
    }
    // The kind's look in the editor: the sprite of the enemy it places.
    void lookLike(const char16_t* name);
};
