// The navigation step that glues an enemy to one knot of a level's grid. The spawn-sequence
// index picks the knot by a walk over a rectangle of knots (row by row, in a snake or in a
// spiral; optionally from the far end, optionally in opposite pairs) and, divided by
// gridSpawnSequenceDivider, which of the grids the editor grid spawned to take.
#pragma once

#include <cstdint>

#include "levels/placements/EditorNavCommand.h"

class EditorGrid;

class EditorNavGlueToGrid : public EditorNavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    enum : int32_t { PATTERN_WRAP = 0, PATTERN_BOUNCE = 1, PATTERN_TURN = 2, PATTERN_COUNT = 3 };

    // The walk's settings with the rectangle resolved against a grid's knots.
    struct Walk {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        int32_t x = 0, y = 0, dx = 1, dy = 0;
        int32_t pattern = PATTERN_WRAP;
        bool pairs = false;
    };

    EditorNavGlueToGrid();
    // EditorNavCommand's, then "pGrid", "bUseLocalCoordinates", "gridSpawnSequenceDivider", the
    // group "initialSpawnKnotRange" (left, top, right, bottom), the start knot and step,
    // "bSpawnInReverse", "bSpawnOppositePairs", "spawnPattern".
    void addPropertiesTo(PropertyContainer* container) override;
    // Null, with a console line, without a grid. With bSpawnInReverse the index is counted
    // from the far end and written back for the rest of the enemy's sequence.
    NavCommand* spawnInGameNavCommandPartial(int32_t* spawnSequence) override;

    // The walk for a grid of knotsX x knotsY knots (a negative right or bottom is the last).
    Walk walkFor(int32_t gridKnotsX, int32_t gridKnotsY) const;
    // The knot (column, row) of index n: n steps of the walk (with pairs, index 2k is the knot
    // after k steps and 2k + 1 its mirror through the rectangle's centre).
    static void knotOf(Walk walk, int32_t n, int32_t* column, int32_t* row);
    // The grid entry an index uses: index / divider, every index the first with a divider
    // below 1.
    int32_t gridEntryFor(int32_t spawnSequence) const;

    EditorGrid* pGrid = nullptr;
    bool bUseLocalCoordinates = false;
    int32_t gridSpawnSequenceDivider = 999;
    int32_t left = 0;
    int32_t top = 0;
    int32_t bottom = -1;
    int32_t right = -1;
    int32_t initialSpawnKnotX = 0;
    int32_t initialSpawnKnotY = 0;
    int32_t initialSpawnDX = 1;
    int32_t initialSpawnDY = 0;
    bool bSpawnInReverse = false;
    bool bSpawnOppositePairs = false;
    int32_t spawnPattern = PATTERN_WRAP;
};
