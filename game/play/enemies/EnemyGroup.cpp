// Enemy groups: members, the order of their deaths and the group bonus.
#include "enemies/EnemyGroup.h"

#include "base/Counting.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "enemies/EnemyScoring.h"
#include "enemies/nav/Navigator.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(EnemyGroup, Enemy, class_ids::EnemyGroup)
QOV_RPC_CLASS(EnemyGroupRpcAddMember, class_ids::EnemyGroupRpcAddMember)

EnemyGroup::EnemyGroup() {
    countsTowardTotal = 0;
    bPrimary = false;
    bSecondary = false;
}

void EnemyGroup::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(deadMembers);
    bool order = inOrder != 0;
    packet->doBool(order);
    if (!packet->isWriting()) inOrder = order ? 1 : 0;
}

bool EnemyGroup::isEmpty() {
    for (BasicLink* c = firstChild; c; c = c->next)
        if (!c->bDeleted) return false;
    return true;
}

void EnemyGroup::onMemberDied(Enemy* member) {
    BasicLink* first = firstChild;
    while (first && first->bDeleted) first = first->next;
    if (first == member) countUp(deadMembers);
    else inOrder = 0;
}

void EnemyGroup::addMember(Enemy* member) { EnemyGroupRpcAddMember::call(this, member); }

void EnemyGroup::local_addMember(Enemy* member) {
    if (!member) return;
    if (BasicLink* parent = member->parent) parent->removeChild(member);
    addChild(member);
    member->owningGroup.setTarget(this);
    member->rpcSetDormant(bDormant);
}

void EnemyGroup::setDormant(bool dormant) {
    Enemy::setDormant(dormant);
    for (BasicLink* c = firstChild; c; c = c->next)
        if (auto* member = dynamic_cast<GameObject*>(c)) member->rpcSetDormant(dormant);
}

void EnemyGroup::tick(double time, double dt) {
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->getPosition();
        if (navigator->getTiltMode() != 6) rotation.z = navigator->getTiltAngle() + headingOffset;
    }
    Enemy::tick(time, dt);
    if (bDeleted) return;
    const RoleClientScope scope;
    if (scope.isClient || !deleteWhenEmpty || !isEmpty()) return;
    if (bonusWhenCleared && inOrder && deadMembers > 3 && !bBonusPaid) {
        bBonusPaid = true;
        if (MyRootObject* root = MyRootObject::running())
            for (PlayerInfo* player : root->players()) creditBonus(player, kPeckingOrder, deadMembers);
    }
    bDeleted = true;
}
