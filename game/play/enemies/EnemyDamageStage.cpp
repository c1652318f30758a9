// Damage stages.
#include "enemies/EnemyDamageStage.h"

#include "base/Fatal.h"
#include "controller/PlayerInfo.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(EnemyDamageStage, Enemy, class_ids::EnemyDamageStage)

int32_t EnemyDamageStage::calcDamageStage(int32_t health, int32_t fullHealth, int32_t stages) {
    QOV_ASSERT_TEXT(stages > 0, u"classprop_numDamageStages>0");
    const int32_t step = fullHealth / stages;
    int32_t stage = 0;
    for (int32_t i = 0; i < stages; ++i)
        if (health <= fullHealth - i * step) stage = i;
    return stage;
}

void EnemyDamageStage::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(fullHealth);
}

void EnemyDamageStage::netPostReplicate() {
    Enemy::netPostReplicate();
    damageStage = calcDamageStage(health, fullHealth, classprop_numDamageStages);
    updateDamageLook();
}

void EnemyDamageStage::local_setHealth(int32_t value, int32_t meterAmount) {
    Enemy::local_setHealth(value, meterAmount);
    fullHealth = value;
    damageStage = calcDamageStage(health, fullHealth, classprop_numDamageStages);
}

void EnemyDamageStage::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    Enemy::onHit(attacker, x, y, z, killed);
    if (!killed) {
        const int32_t stage = calcDamageStage(health, fullHealth, classprop_numDamageStages);
        if (stage != damageStage) {
            damageStage = stage;
            if (stagePoints > 0 && attacker)
                if (auto* player = dynamic_cast<PlayerInfo*>(attacker->playerOwner.getTarget()))
                    player->addScore(calcFinalPoints(stagePoints));
            onDamageStageChanged();
        }
    }
    updateDamageLook();
}

void EnemyDamageStage::updateDamageLook() {}
void EnemyDamageStage::onDamageStageChanged() {}
