// The jellyfish placement of a level.
#pragma once

#include "levels/placements/EditorEnemy.h"

class EditorEnemyJellyfish : public EditorEnemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemyJellyfish();
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;
};
