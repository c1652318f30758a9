// Boss damage stages.
#include "bosses/EnemyGroupDamageStage.h"

#include "enemies/EnemyDamageStage.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(EnemyGroupDamageStage, EnemyGroup, class_ids::EnemyGroupDamageStage)

EnemyGroupDamageStage::EnemyGroupDamageStage() {
    countsTowardTotal = 0;
    bPrimary = false;
}

void EnemyGroupDamageStage::netSerializeState(Packet* packet) {
    EnemyGroup::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(fullHealth);
}

void EnemyGroupDamageStage::calcDamageStage() {
    damageStage = EnemyDamageStage::calcDamageStage(health, fullHealth, classprop_numDamageStages);
}

// The base class itself has no stages; a peer that sends one gets no stage rather than the
// fatal report that a boss without stages is (calcDamageStage).
void EnemyGroupDamageStage::netPostReplicate() {
    EnemyGroup::netPostReplicate();
    if (classprop_numDamageStages < 1) return;
    calcDamageStage();
    updateDamageLook();
}

void EnemyGroupDamageStage::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    EnemyGroup::onHit(attacker, x, y, z, killed);
    if (killed || classprop_numDamageStages < 1) return;
    const int32_t before = damageStage;
    calcDamageStage();
    if (damageStage != before) onDamageStageChanged();
    updateDamageLook();
}

void EnemyGroupDamageStage::updateDamageLook() {}
void EnemyGroupDamageStage::onDamageStageChanged() {}
