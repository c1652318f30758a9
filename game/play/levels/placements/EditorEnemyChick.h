// The chick placements of a level: the chick, the scuba chick and the chick with an animation
// phase of its own.
#pragma once

#include "levels/placements/EditorEnemy.h"

class EditorEnemyChick : public EditorEnemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemyChick();
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;

protected:
    // The in-game chick of the kind, created, registered, set up and post-replicated.
    virtual Enemy* createInGameChick();
};

class EditorEnemyChickScuba : public EditorEnemyChick {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemyChickScuba();

protected:
    Enemy* createInGameChick() override;
};

class EditorEnemyChickPhased : public EditorEnemyChick {
public:
    QOV_DECLARE_RUNTIME_CLASS();

protected:
    Enemy* createInGameChick() override;
};
