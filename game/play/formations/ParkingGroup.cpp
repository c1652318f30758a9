// Parking and releasing enemies.
#include "formations/ParkingGroup.h"

#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "net/NetRole.h"
#include "wire/Packet.h"

ParkingGroup::~ParkingGroup() {
    QovBase* container = container_.getTarget();
    container_.setTarget(nullptr);
    if (container) container->destroy();
}

void ParkingGroup::netSerializeState(Packet* packet) {
    EnemyGroup::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* container = container_.getTarget();
    packet->doPointer2(container);
    if (packet->hasError() || packet->isWriting()) return;
    // A container is a plain object: the peer may not name a game object as one.
    if (container && (dynamic_cast<GameObject*>(container) || container == this)) {
        packet->setError();
        return;
    }
    container_.setTarget(container);
}

void ParkingGroup::createContainer() {
    mirrorLocal(new QovBase(), [this](QovBase* container) { container_.setTarget(container); });
}

int32_t ParkingGroup::parkedCount() const {
    QovBase* container = container_.getTarget();
    return container ? container->countChildren() : 0;
}

void ParkingGroup::countParked() {
    if (parkedCount() == 0) return;
    if (GameController* game = controller()) game->primaryEnemyCount += 1;
}

bool ParkingGroup::isEmpty() { return EnemyGroup::isEmpty() && parkedCount() == 0; }

void ParkingGroup::local_addMember(Enemy* member) {
    QovBase* container = container_.getTarget();
    if (!member || !container || member == this) return;
    if (BasicLink* parent = member->parent) parent->removeChild(member);
    container->addChild(member);
    member->owningGroup.setTarget(this);
    member->rpcSetDormant(true);
}

void ParkingGroup::setDormant(bool dormant) {
    EnemyGroup::setDormant(dormant);
    // Parked enemies sleep until their release wakes them: waking the group (a stage let in by
    // a gate wakes all its members) leaves them asleep. Awake, they would be targets for
    // bullets and crashes at the place they were parked, unseen, and one killed there would
    // stay in the container and hold the wave open for ever.
    if (!dormant) return;
    if (QovBase* container = container_.getTarget())
        for (BasicLink* c = container->firstChild; c; c = c->next)
            if (auto* parked = dynamic_cast<GameObject*>(c)) parked->rpcSetDormant(dormant);
}

Enemy* ParkingGroup::firstParked() const {
    QovBase* container = container_.getTarget();
    if (!container) return nullptr;
    for (BasicLink* c = container->firstChild; c; c = c->next)
        if (auto* enemy = dynamic_cast<Enemy*>(c); enemy && !enemy->bDeleted) return enemy;
    return nullptr;
}

void ParkingGroup::release(Enemy* enemy) {
    QovBase* container = container_.getTarget();
    if (!container || !enemy) return;
    container->rpcRemoveChild(enemy);
    enemy->rpcSetDormant(false);
    rpcAddChild(enemy);
}
