// Chainguns: the aim-and-burst cycle.
#include "enemies/Chaingun.h"

#include <cmath>

#include "base/Counting.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "enemies/nav/Navigator.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "projectiles/EnemyShots.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(Chaingun, Enemy, class_ids::Chaingun)
QOV_RPC_CLASS(ChaingunRpcConstruct, class_ids::ChaingunRpcConstruct)
QOV_RPC_CLASS(ChaingunRpcStep, class_ids::ChaingunRpcStep)

Chaingun::Chaingun() {
    pSkin = findGameResource<Quad>(u"chaingunBase:0");
    bOwnsSkin = false;
}

void Chaingun::construct(int32_t burst, float angle, double firstDelay, double aim, double interval) {
    ChaingunRpcConstruct::call(this, burst, angle, firstDelay, aim, interval);
}

void Chaingun::local_construct(int32_t burst, float angle, double firstDelay, double aim, double interval) {
    Enemy::createNavigator();
    burstCount = burst;
    gunAngle = wrapAngle(angle);
    if (gunAngle >= kAngleTwoPi) gunAngle = 0.0f;
    aimTime = aim;
    shotInterval = interval;
    local_setHealth((currentPlanet() + 10) * 1000, -1);
    addCircle(0.0f, 0.0f, 30.0f);
    clock = 0.0;
    stepDue = firstDelay;
}

void Chaingun::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(burstCount);
    packet->doHalf(gunAngle);
    packet->doDouble(aimTime);
    packet->doDouble(shotInterval);
    packet->doInt(shots);
    packet->doInt(step);
}

void Chaingun::netPostReplicate() {
    Enemy::netPostReplicate();
    points = kKillPoints;
}

void Chaingun::local_step(int32_t newStep) {
    step = newStep;
    switch (newStep) {
    case STEP_AIM: {
        NetRole* role = NetRole::running();
        MyRootObject* root = MyRootObject::running();
        const std::vector<PlayerInfo*> players = root ? root->players() : std::vector<PlayerInfo*>();
        target = nullptr;
        if (!players.empty()) target = players[role->random.getI(static_cast<uint32_t>(players.size()))];
        break;
    }
    case STEP_FIRE: {
        countUp(shots);
        const RoleClientScope scope;
        if (!scope.isClient) {
            shotsFired += 1;
            V3 muzzle;
            local2world(&muzzle, kMuzzleDistance * std::cos(gunAngle), kMuzzleDistance * std::sin(gunAngle), 0.0f);
            enemy_shots::fireBolt(3, muzzle.x, muzzle.y, 0.0f, gunAngle, kShotSpeed, 1.0f, kShotColour);
        }
        if (shots >= burstCount) shots = 0;
        break;
    }
    default: break;
    }
}

void Chaingun::tick(double time, double dt) {
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->getPosition();
    }
    clock += dt;
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted && stepDue >= 0.0 && clock >= stepDue) {
            // Aim, then fire the burst shot by shot (each later shot passes the reload step);
            // after the last shot aim again at once.
            if (step == 0) {
                ChaingunRpcStep::call(this, int32_t(STEP_AIM));
                stepDue = clock + aimTime;
            } else {
                if (step == STEP_FIRE) ChaingunRpcStep::call(this, int32_t(STEP_RELOAD));
                ChaingunRpcStep::call(this, int32_t(STEP_FIRE));
                if (shots == 0) {
                    ChaingunRpcStep::call(this, int32_t(STEP_AIM));
                    stepDue = clock + aimTime;
                } else {
                    stepDue = clock + shotInterval;
                }
            }
        }
    }
    Enemy::tick(time, dt);
}
