// Groups that collapse after a number of deaths.
#include "formations/EnemyGroupKillQuota.h"

#include <vector>

#include "base/Counting.h"
#include "object/RoleClientScope.h"
#include "wire/Packet.h"
#include "world/ClassIdsFormations.h"

QOV_RUNTIME_CLASS_ID(EnemyGroupKillQuota, EnemyGroup, class_ids::EnemyGroupKillQuota)
QOV_RPC_CLASS(EnemyGroupKillQuotaRpcSetup, class_ids::EnemyGroupKillQuotaRpcSetup)

EnemyGroupKillQuota::EnemyGroupKillQuota() {
    countsTowardTotal = 0;
    bPrimary = false;
    bSecondary = false;
    bonusWhenCleared = 0;
}

void EnemyGroupKillQuota::setup(int32_t quota) { EnemyGroupKillQuotaRpcSetup::call(this, quota); }

void EnemyGroupKillQuota::local_setup(int32_t quota) {
    Enemy::createNavigator();
    killQuota = quota;
}

void EnemyGroupKillQuota::netSerializeState(Packet* packet) {
    EnemyGroup::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(killQuota);
    packet->doInt(numKilled);
}

void EnemyGroupKillQuota::onMemberDied(Enemy* member) {
    EnemyGroup::onMemberDied(member);
    countUp(numKilled);
}

void EnemyGroupKillQuota::tick(double time, double dt) {
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted && numKilled >= killQuota) {
            // Each death changes the child list's flags, so the members are taken first.
            std::vector<Enemy*> members;
            for (BasicLink* c = firstChild; c; c = c->next)
                if (auto* m = dynamic_cast<Enemy*>(c); m && !m->bDeleted) members.push_back(m);
            for (Enemy* m : members) EnemyRpcDie::call(m, static_cast<GameObject*>(nullptr));
        }
    }
    EnemyGroup::tick(time, dt);
}
