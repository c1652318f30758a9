// The still targets of the ship and weapon tests.
#include "ShipFixture.h"

#include "controller/Spawn.h"
#include "net/RoleRunningScope.h"

QOV_RUNTIME_CLASS(ShipTestTarget, Enemy, qovFactory<ShipTestTarget>)

void ShipTestTarget::tick(double time, double dt) {
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->getPosition();
    }
    updateVisuals();
    Enemy::tick(time, dt);
}

int32_t ShipTestTarget::damage(GameObject* source, int32_t amount, uint32_t types, bool capped, float x, float y,
                               float z, CollisionCircle* circle) {
    const int32_t dealt = Enemy::damage(source, amount, types, capped, x, y, z, circle);
    taken += dealt;
    hits += 1;
    lastShooter = source ? source->playerOwner.getTarget() : nullptr;
    return dealt;
}

int32_t ShipFixture::placeTarget(float x, float y, float radius, int32_t health) {
    const RoleRunningScope serverCode(server);
    auto* target = new ShipTestTarget();
    server->registerObject(target, 0);
    target->rpcCreateNavigator();
    target->setHealth(health, -1);
    target->navigator->setFixedTarget(x, y, 0, 0, nullptr);
    auto* circle = new CollisionCircle();
    server->registerObject(circle, 0);
    target->rpcAddCollisionCircle(circle);
    circle->setup(target, 0, 0, 0, radius);
    postReplicatePair(target);
    serverGame()->spareLayer->rpcAddChild(target);
    return target->objectUID;
}
