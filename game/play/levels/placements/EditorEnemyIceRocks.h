// An ice-rock placement: each spawn throws one large ice rock into play from a point of the
// placement's spawn path, in a random direction and at a random speed. The point along the path
// comes from the spawn-sequence index and a seed of the placement, so the same index always
// gives the same point; without a usable path the rock starts at the placement itself.
#pragma once

#include <cstdint>

#include "levels/placements/EditorEnemy.h"

class EditorBezierPath;

class EditorEnemyIceRocks : public EditorEnemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kMaxAngle = 1.3744468688964844f; // 7 pi / 16
    static constexpr float kMinSpeed = 100.0f;
    static constexpr float kSpeedRange = 100.0f;

    EditorEnemyIceRocks();
    // EditorEnemy's, then "pSpawnBezier".
    void addPropertiesTo(PropertyContainer* container) override;
    // Ctrl+L: the path under the pointer becomes the one along which rocks appear.
    bool onEditorKey(const QovInput& input, EditorObject* hovered, const V3& pointer) override;
    // The rock: its point, then the angle and the speed drawn from the shared generator, the
    // rock made, registered, constructed large there and recorded under the index.
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;

    // The point along the spawn path, for when the path is evaluated: the placement's seed in
    // [0, 65535), taken from its editor UID so that every side (a late joiner too) has it
    // without drawing; and the upper 16 bits of the seed taken n + 2 steps along the game's
    // generator (one step for a negative index), the distance along the path of index n as a
    // fraction of 65536 of its length.
    int32_t seedOf() const;
    static uint32_t pointValue(int32_t seed, int32_t index);
    // Where the rock of spawn index n starts, in level space: its point along the spawn path
    // (a path with at least one segment), else the placement's own position.
    V3 spawnPoint(int32_t index);

    EditorBezierPath* pSpawnBezier = nullptr;
};
