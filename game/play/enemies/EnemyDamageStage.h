// An enemy whose look changes in stages as it loses health; each new stage can pay points to
// the player who caused it.
#pragma once

#include <cstdint>

#include "enemies/Enemy.h"

class EnemyDamageStage : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The largest stage i below `stages` with health <= full - i * (full / stages) (integer
    // division); fatal without stages ("classprop_numDamageStages>0").
    static int32_t calcDamageStage(int32_t health, int32_t fullHealth, int32_t stages);

    void netSerializeState(Packet* packet) override;
    void netPostReplicate() override;
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    // Also keeps the value as the full health.
    void local_setHealth(int32_t health, int32_t meterAmount) override;

    virtual void updateDamageLook();
    virtual void onDamageStageChanged();

    int32_t classprop_numDamageStages = 1;
    int32_t stagePoints = 0;
    int32_t fullHealth = 0;
    int32_t damageStage = 0;
};
