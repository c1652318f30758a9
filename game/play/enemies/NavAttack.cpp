// Attack steps.
#include "enemies/NavAttack.h"

#include "enemies/Enemy.h"
#include "enemies/nav/Navigator.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(NavAttack, NavCommand, class_ids::NavAttack)
QOV_RUNTIME_CLASS_ID(NavFireAttack, NavAttack, class_ids::NavFireAttack)
QOV_RPC_CLASS(NavAttackRpcSetup, class_ids::NavAttackRpcSetup)

void NavAttack::netSerializeState(Packet* packet) {
    NavCommand::netSerializeState(packet);
    if (!packet->hasError()) packet->doInt(attackWord);
}

void NavAttack::setup(int32_t word) { NavAttackRpcSetup::call(this, word); }

void NavAttack::onStart(float x, float y, float z, float h) {
    localTarget = V3(x, y, z);
    localHeading = h;
    target = localTarget;
    heading = h;
    // The start runs on every side, so the attack call runs here on each of them once.
    if (navigator && navigator->owner && navigator->owner->isKindOf(&Enemy::classRecord))
        static_cast<Enemy*>(navigator->owner.get())->rpcAttack(x, y, attackWord);
}
