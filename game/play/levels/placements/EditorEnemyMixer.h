// A placement that stands for one of up to three others, chosen by the spawn-sequence index in
// a fixed rhythm (every third instance of a spawner another kind, say). The chosen kind makes
// the bare enemy; the mixer's own navigation sequence and fire complete it.
#pragma once

#include <cstdint>

#include "levels/placements/EditorEnemy.h"

class EditorEnemyMixer : public EditorEnemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    EditorEnemyMixer();
    // EditorEnemy's, then "pEnemyType0" .. "pEnemyType2", "spawnOffset1", "spawnOffset2",
    // "spawnFrequency1", "spawnFrequency2".
    void addPropertiesTo(PropertyContainer* container) override;
    // The chosen kind's bare enemy, recorded in its list and the mixer's under the index. Null,
    // with a console line, when no kind is chosen.
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;

    // The kind for `index`: type 2 when its rhythm matches, else type 1 when its rhythm matches,
    // else type 0 (may be null). A frequency of 0 never matches (a file may carry it).
    EditorEnemy* chosenFor(int32_t index) const;
    // Ctrl+L: the editor enemy under the pointer fills the first empty type; with all three
    // set it replaces type 2.
    bool onEditorKey(const QovInput& input, EditorObject* hovered, const V3& pointer) override;

    EditorEnemy* pEnemyType[3] = {};
    int32_t spawnOffset1 = 0;
    int32_t spawnOffset2 = 0;
    int32_t spawnFrequency1 = 1;
    int32_t spawnFrequency2 = 1;
};
