// The simple kinds of a level's navigation steps: go to the place where the step stands (held
// in the game view, or against the level's scrolling), wait, turn on the spot, and attack.
#pragma once

#include "levels/placements/EditorNavCommand.h"

class EditorNavFixedTarget : public EditorNavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorNavFixedTarget();
    // EditorNavCommand's, then "orientation".
    void addPropertiesTo(PropertyContainer* container) override;
    NavCommand* spawnInGameNavCommandPartial(int32_t* spawnSequence) override;

    float orientation = 0.0f;
};

class EditorNavScrollTarget : public EditorNavFixedTarget {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    NavCommand* spawnInGameNavCommandPartial(int32_t* spawnSequence) override;
};

class EditorNavOrient : public EditorNavFixedTarget {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorNavOrient();
    NavCommand* spawnInGameNavCommandPartial(int32_t* spawnSequence) override;
};

class EditorNavDelay : public EditorNavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorNavDelay();
    // EditorNavCommand's, then "delay".
    void addPropertiesTo(PropertyContainer* container) override;
    NavCommand* spawnInGameNavCommandPartial(int32_t* spawnSequence) override;

    double delay = 1.0;
};

class EditorNavAttack : public EditorNavCommand {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorNavAttack();
    // EditorNavCommand's, then "attackType".
    void addPropertiesTo(PropertyContainer* container) override;
    NavCommand* spawnInGameNavCommandPartial(int32_t* spawnSequence) override;

    int32_t attackType = 0;
};
