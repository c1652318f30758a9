// The moves of a placed enemy: its navigator's tilt and loop modes and up to ten navigation
// steps, queued in slot order after the enemy has been put at its placement's place in the
// game view.
#pragma once

#include <cstdint>

#include "levels/A99Object.h"

class EditorEnemy;
class EditorNavCommand;
class Enemy;

class EditorNavCommandSequence : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kSlots = 10;

    EditorNavCommandSequence();
    // EditorObject's, then "orientation", "loopMode", "bAddKillCommandAtEnd", "pCommand0" ..
    // "pCommand9".
    void addPropertiesTo(PropertyContainer* container) override;

    // Runs on every side inside the spawn of `placement`'s in-game `enemy` (whose navigator
    // exists): tilt and loop modes, the start at the placement's place, the listed steps, and
    // the removal at the end when asked for and the sequence does not loop.
    void spawnInGameNavigator(int32_t* spawnSequence, EditorEnemy* placement, Enemy* enemy);

    int32_t orientation = 0;
    int32_t loopMode = 0;
    bool bAddKillCommandAtEnd = false;
    EditorNavCommand* pCommand[kSlots] = {};
};
