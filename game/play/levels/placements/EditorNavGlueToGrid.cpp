// The glue-to-grid navigation step.
#include "levels/placements/EditorNavGlueToGrid.h"

#include <cstdlib>

#include "base/Format.h"
#include "controller/GameHooks.h"
#include "controller/Spawn.h"
#include "formations/Grid.h"
#include "formations/NavGlueToGrid.h"
#include "fx/GameResources.h"
#include "levels/placements/EditorGrid.h"
#include "levels/LevelEnumProperty.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyInt.h"
#include "property/PropertyReferenceBase.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorNavGlueToGrid, EditorNavCommand, class_ids::EditorNavGlueToGrid)

namespace {

// The walk's moving rectangle: it shrinks by each row or column the walk finishes and is
// restored when it runs out, so the walk cycles.
struct WalkState {
    EditorNavGlueToGrid::Walk start;
    EditorNavGlueToGrid::Walk at;

    void restart() {
        at.left = start.left;
        at.top = start.top;
        at.right = start.right;
        at.bottom = start.bottom;
    }
    // Past the last knot of a row (a column): the rectangle loses the row (column) just
    // finished and the walk goes on along the next one, or restarts when none is left.
    static bool advance(int32_t& pos, int32_t& first, int32_t& last, int32_t s) {
        if (pos == first) {
            if (++first > last) return false;
            pos = first;
        } else if (pos == last) {
            if (--last < first) return false;
            pos = last;
        } else {
            pos += s;
        }
        return true;
    }
    void advanceRow(int32_t s) {
        if (!advance(at.y, at.top, at.bottom, s)) restartRows();
    }
    void advanceColumn(int32_t s) {
        if (!advance(at.x, at.left, at.right, s)) restartColumns();
    }
    void restartRows() {
        restart();
        at.y = start.y;
    }
    void restartColumns() {
        restart();
        at.x = start.x;
    }
    // One step with at most one edge event: off the right, left, bottom, top edge in that order.
    void step() {
        EditorNavGlueToGrid::Walk& w = at;
        w.x += w.dx;
        w.y += w.dy;
        const int32_t p = w.pattern;
        if (w.dx > 0 && w.x > w.right) {
            if (p == EditorNavGlueToGrid::PATTERN_WRAP) w.x = w.left + (w.x - w.right - 1);
            else if (p == EditorNavGlueToGrid::PATTERN_BOUNCE) w.x = 2 * w.right - w.x + 1, w.dx = -w.dx;
            else if (p == EditorNavGlueToGrid::PATTERN_TURN) w.x = w.right, w.dx = 0, w.dy = w.y == w.top ? 1 : -1;
            advanceRow(1);
        } else if (w.dx < 0 && w.x < w.left) {
            if (p == EditorNavGlueToGrid::PATTERN_WRAP) w.x = w.right - (w.left - w.x - 1);
            else if (p == EditorNavGlueToGrid::PATTERN_BOUNCE) w.x = 2 * w.left - w.x - 1, w.dx = -w.dx;
            else if (p == EditorNavGlueToGrid::PATTERN_TURN) w.x = w.left, w.dx = 0, w.dy = w.y == w.top ? 1 : -1;
            advanceRow(-1);
        } else if (w.dy > 0 && w.y > w.bottom) {
            if (p == EditorNavGlueToGrid::PATTERN_WRAP) w.y = w.top + (w.y - w.bottom - 1);
            else if (p == EditorNavGlueToGrid::PATTERN_BOUNCE) w.y = 2 * w.bottom - w.y + 1, w.dy = -w.dy;
            else if (p == EditorNavGlueToGrid::PATTERN_TURN) w.y = w.bottom, w.dy = 0, w.dx = w.x == w.left ? 1 : -1;
            advanceColumn(1);
        } else if (w.dy < 0 && w.y < w.top) {
            if (p == EditorNavGlueToGrid::PATTERN_WRAP) w.y = w.bottom - (w.top - w.y - 1);
            else if (p == EditorNavGlueToGrid::PATTERN_BOUNCE) w.y = 2 * w.top - w.y - 1, w.dy = -w.dy;
            else if (p == EditorNavGlueToGrid::PATTERN_TURN) w.y = w.top, w.dy = 0, w.dx = w.x == w.left ? 1 : -1;
            advanceColumn(-1);
        }
    }
};

} // namespace

EditorNavGlueToGrid::EditorNavGlueToGrid() { editorSkin = findGameResource<Skin>(u"editor_icons:12"); }

void EditorNavGlueToGrid::addPropertiesTo(PropertyContainer* container) {
    EditorNavCommand::addPropertiesTo(container);
    container->addChild(
        new PropertyReferenceBase(u"pGrid", Property::UNRESOLVED_SLOT, &pGrid, &EditorGrid::classRecord));
    container->addChild(new PropertyBool(u"bUseLocalCoordinates", 0, &bUseLocalCoordinates));
    container->addChild(new PropertyInt(u"gridSpawnSequenceDivider", 0, &gridSpawnSequenceDivider));
    auto* range = new PropertyContainer(u"initialSpawnKnotRange", 0);
    range->addChild(new PropertyInt(u"left", 0, &left));
    range->addChild(new PropertyInt(u"top", 0, &top));
    range->addChild(new PropertyInt(u"right", 0, &right));
    range->addChild(new PropertyInt(u"bottom", 0, &bottom));
    container->addChild(range);
    container->addChild(new PropertyInt(u"initialSpawnKnotX", 0, &initialSpawnKnotX));
    container->addChild(new PropertyInt(u"initialSpawnKnotY", 0, &initialSpawnKnotY));
    container->addChild(new PropertyInt(u"initialSpawnDX", 0, &initialSpawnDX));
    container->addChild(new PropertyInt(u"initialSpawnDY", 0, &initialSpawnDY));
    container->addChild(new PropertyBool(u"bSpawnInReverse", 0, &bSpawnInReverse));
    container->addChild(new PropertyBool(u"bSpawnOppositePairs", 0, &bSpawnOppositePairs));
    container->addChild(new LevelEnumProperty(u"spawnPattern", 0, &spawnPattern, PATTERN_COUNT));
}

EditorNavGlueToGrid::Walk EditorNavGlueToGrid::walkFor(int32_t gridKnotsX, int32_t gridKnotsY) const {
    Walk w;
    w.left = left;
    w.top = top;
    w.right = right < 0 ? gridKnotsX - 1 : right;
    w.bottom = bottom < 0 ? gridKnotsY - 1 : bottom;
    w.x = initialSpawnKnotX;
    w.y = initialSpawnKnotY;
    w.dx = initialSpawnDX;
    w.dy = initialSpawnDY;
    w.pattern = spawnPattern;
    w.pairs = bSpawnOppositePairs;
    return w;
}

void EditorNavGlueToGrid::knotOf(Walk walk, int32_t n, int32_t* column, int32_t* row) {
    WalkState s{walk, walk};
    for (int32_t i = 0; i < n; ++i) {
        if (!walk.pairs) {
            s.step();
            continue;
        }
        if (i == n - 1 && i % 2 == 0) {
            s.at.x = walk.left + walk.right - s.at.x;
            s.at.y = walk.top + walk.bottom - s.at.y;
        }
        if (i % 2 == 1) s.step();
    }
    *column = s.at.x;
    *row = s.at.y;
}

int32_t EditorNavGlueToGrid::gridEntryFor(int32_t spawnSequence) const {
    return gridSpawnSequenceDivider < 1 ? 0 : spawnSequence / gridSpawnSequenceDivider;
}

NavCommand* EditorNavGlueToGrid::spawnInGameNavCommandPartial(int32_t* spawnSequence) {
    if (!pGrid) {
        gameConsoleLine(u"EditorNavGlueToGrid::spawnInGameNavCommandPartial",
                        formatString(u"Editor UID %d glues to no grid; nothing spawned.", editorObjectUID));
        return nullptr;
    }
    const Walk walk = walkFor(pGrid->knotsX, pGrid->knotsY);
    if (bSpawnInReverse)
        *spawnSequence = std::abs(walk.bottom - walk.top + 1) * std::abs(walk.right - walk.left + 1) - *spawnSequence - 1;
    int32_t column = 0, row = 0;
    knotOf(walk, *spawnSequence, &column, &row);
    // A grid shot down or never spawned for the index leaves the command without one: the
    // enemy then holds where the command finds it.
    auto* grid = dynamic_cast<Grid*>(pGrid->runtime_getSpawnedObject(gridEntryFor(*spawnSequence)));
    const bool local = bUseLocalCoordinates;
    NavGlueToGrid* command =
        spawnObject(new NavGlueToGrid(), [&](NavGlueToGrid* c) { c->setup(grid, column, row, local); });
    if (command) runtime_addSpawnedObject(*spawnSequence, command);
    return command;
}
