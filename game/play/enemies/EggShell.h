// A breakable egg that waves place around an enemy (usually a chicken): the enemy inside stays
// dormant until the shell is shot open, then hovers where the egg was. Hits set the shell
// spinning (decided on the server, sent to clients); its look changes in damage stages; it may
// release a floating coin when it breaks.
#pragma once

#include <cstdint>

#include "enemies/EnemyDamageStage.h"
#include "object/ReferenceLink.h"

class Texture;

class EggShell : public EnemyDamageStage {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kMaxSpin = 6.2831855f;
    // Stages without a loaded sheet (the look's own count is the sheet's skin count).
    static constexpr int32_t kDefaultStages = 4;

    EggShell();
    // A shell destroyed while still holding its enemy takes the enemy with it.
    ~EggShell() override;

    // Navigator, scale, health 500 + 200 x planet, one shared draw (the rotation), the coin
    // value and a circle of radius 40.
    void setup(float scale, int32_t coinValue);
    virtual void local_setup(float scale, int32_t coinValue);
    void tick(double time, double dt) override;
    void netSerializeState(Packet* packet) override;
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    // The enemy's death; on the server the held enemy is released (pending, dormant, held at the
    // shell's place by its Navigator's base command) and the coin is made.
    void die(GameObject* killer) override;
    void updateDamageLook() override;

    // Calls: on every side / clients only.
    void setHeldEnemy(Enemy* enemy);
    void local_setHeldEnemy(Enemy* enemy);
    void syncSpin(float rotationZ, float spinValue);
    void local_syncSpin(float rotationZ, float spinValue);

    Enemy* getHeldEnemy() const;
    // Display sides at detail 1 or more: shell shards and "eggShellBreak".
    void showBreak();

    ReferenceLink heldEnemy;
    float spin = 0.0f;
    int32_t coinValue = 0;
    Texture* sheet = nullptr;
};

// The egg that always drops one coin of a random kind (drop entry 7).
class EggShell2 : public EggShell {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EggShell2();
};

QOV_DECLARE_RPC(EggShellRpcSetup, &EggShell::local_setup, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(EggShellRpcSetHeldEnemy, &EggShell::local_setHeldEnemy, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(EggShellRpcSyncSpin, &EggShell::local_syncSpin, RPC::CLIENTS_ONLY);
