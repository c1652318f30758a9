// The base of every boss: a group (it can own member parts and moves by its Navigator) whose
// health is divided into damage stages. Each side derives the stage from the health after
// every hit that does not kill and after every replication, and tells the boss: a new stage
// through onDamageStageChanged, every recomputation through updateDamageLook.
#pragma once

#include <cstdint>

#include "enemies/EnemyGroup.h"

class EnemyGroupDamageStage : public EnemyGroup {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // A group that is neither counted nor primary, with no stages yet: each boss sets its
    // count, turns counting and primary on and delete-when-empty off.
    EnemyGroupDamageStage();

    // The group's state, then the full health.
    void netSerializeState(Packet* packet) override;
    // The circles join the enemy list; the stage is recomputed and the look updated (no
    // stage-change action: a side that learns of a stage only from replication just shows it).
    void netPostReplicate() override;
    // Unless killed: the stage, the change hook when it moved, then the look.
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;

    // damageStage from the health, the full health and the stage count; fatal without stages
    // ("classprop_numDamageStages>0").
    void calcDamageStage();

    virtual void updateDamageLook();
    virtual void onDamageStageChanged();

    int32_t classprop_numDamageStages = 0;
    int32_t fullHealth = 0;
    int32_t damageStage = 0;
};
