// The lightning-strike placement of a level: each firing of its trigger makes a strike that
// carries its own copy of the placement's path, taken into the game's view. The automatic-fire
// values and the navigation sequence of an enemy placement are kept in the file but not used.
#pragma once

#include "levels/placements/EditorEnemy.h"

class EditorBezierPath;

class EditorThunder : public EditorEnemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // EditorEnemy's, then "pBezier".
    void addPropertiesTo(PropertyContainer* container) override;
    // The strike, registered and set up; null, with a console line, without a path.
    QovBase* spawnInGameObject(int32_t* spawnSequence) override;

    EditorBezierPath* pBezier = nullptr;
};
