// A formation grid placed in a level: a lattice of knotsX x knotsY knots laid out as a rectangle
// or a ring, shaped in thickness and swayed by a wave and a ripple. In play it spawns a grid
// whose every side takes these settings from its own copy of the level (the spawn carries only
// the editor UID); enemies are glued to its knots by the glue-to-grid command. The object keeps
// a lattice of its own, built the same way, whose knots the editor shows.
#pragma once

#include <cstdint>
#include <memory>

#include "formations/GridEditorSettings.h"
#include "formations/GridSettings.h"
#include "levels/placements/EditorEnemy.h"
#include "math/V3.h"

class Grid;
class MeshSkin;

class EditorGrid : public EditorEnemy, public GridEditorSettings, public GridSettings {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // Knots in either direction: at least 2 (the lattice needs them), at most 256.
    static constexpr int32_t kMinKnots = 2;
    static constexpr int32_t kMaxKnots = 256;

    EditorGrid();
    ~EditorGrid() override;
    // EditorEnemy's, then "spawnSequenceDivider", the size, the headings, the ring, the wave,
    // the ripple, the thickness and "deformBezierAlignment".
    void addPropertiesTo(PropertyContainer* container) override;
    // Rebuilds the lattice from the properties (after reading a level, too).
    void netPostReplicate() override;

    // The grid, registered, given its Navigator, post-replicated, set up from this object on
    // every side and recorded under spawn-sequence index / divider.
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;
    // The game's first wave layer (the grid is no enemy).
    QovBase* getSpawnedObjectList() override;
    void sendSettingsTo(Grid* grid) override;

    // Knot counts into [2, 256] (written back into the properties), then the lattice.
    void rebuildPreview();
    // The lattice's knot (x, y), both clamped into the grid, in world space.
    V3 getKnotWorldPosition(int32_t x, int32_t y);
    // The entry a grid spawned for `spawnSequence` is recorded under: the index divided by the
    // divider, a divider below 1 taken as 1.
    int32_t entryFor(int32_t spawnSequence) const;
    MeshSkin* preview() const { return preview_.get(); }

    float previewWavePhase = 0.0f;
    float previewRipplePhase = 0.0f;
    int32_t spawnSequenceDivider = 1;

private:
    std::unique_ptr<MeshSkin> preview_;
};
