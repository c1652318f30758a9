// A group whose remaining members all die, credited to nobody, once a given number of its
// members has died.
#pragma once

#include <cstdint>

#include "enemies/EnemyGroup.h"

class EnemyGroupKillQuota : public EnemyGroup {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Not counted, not primary, no group bonus.
    EnemyGroupKillQuota();

    // On the server, with the quota reached: the die call without a killer to every member.
    void tick(double time, double dt) override;
    // The group's state, then the quota and the deaths so far.
    void netSerializeState(Packet* packet) override;
    // The group's rule, and one more death either way.
    void onMemberDied(Enemy* member) override;

    // Call on every side; creates the Navigator.
    void setup(int32_t killQuota);
    void local_setup(int32_t killQuota);

    int32_t killQuota = 0;
    int32_t numKilled = 0;
};

QOV_DECLARE_RPC(EnemyGroupKillQuotaRpcSetup, &EnemyGroupKillQuota::local_setup, RPC::BOTH_SIDES);
