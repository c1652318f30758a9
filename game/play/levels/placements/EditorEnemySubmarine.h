// The submarine placement of a level: it makes the submarine, which finds this object again by
// its editor UID and reads the mirroring from it while it plays, so the placement must stay in
// the level's misc list.
#pragma once

#include "levels/placements/EditorEnemy.h"

class EditorEnemySubmarine : public EditorEnemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemySubmarine();
    // EditorEnemy's, then "bFlipHorizonal".
    void addPropertiesTo(PropertyContainer* container) override;
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;

    bool bFlipHorizonal = false;
};
