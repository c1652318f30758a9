// Chicks.
#include "enemies/Chick.h"

#include "base/SharedRandom.h"
#include "enemies/nav/Navigator.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "render/Quad.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(Chick, Enemy, class_ids::Chick)
QOV_RUNTIME_CLASS_ID(ChickScuba, Chick, class_ids::ChickScuba)
QOV_RUNTIME_CLASS_ID(ChickPhased, Chick, class_ids::ChickPhased)
QOV_RUNTIME_CLASS_ID(ChickFrozen, Chick, class_ids::ChickFrozen)
QOV_RUNTIME_CLASS_ID(ChickMinion, Chick, class_ids::ChickMinion)
QOV_RPC_CLASS(ChickRpcCreateNavigator, class_ids::ChickRpcCreateNavigator)
QOV_RPC_CLASS(ChickFrozenRpcCreateNavigator, class_ids::ChickFrozenRpcCreateNavigator)

Chick::Chick() {
    pSkin = gameResource<Quad, u"chick:0">();
    bOwnsSkin = false;
    eyes = gameResource<Quad, u"chickEyes:0">();
}

void Chick::useSkin(const char16_t* name) {
    pSkin = findGameResource<Quad>(name);
    bOwnsSkin = false;
}

void Chick::createNavigator() {
    Enemy::createNavigator();
    local_setHealth(50 * (currentPlanet() + 1), -1);
    addCircle(0.0f, 0.0f, 14.0f);
}

void Chick::rpcCreateNavigator() { ChickRpcCreateNavigator::call(this); }

void Chick::tick(double time, double dt) {
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->getPosition();
        const int32_t mode = navigator->getTiltMode();
        rotation.z = navigator->getTiltAngle() - ((mode == 5 || mode == 7) ? kAnglePi / 2.0f : 0.0f);
    }
    Enemy::tick(time, dt);
}

void Chick::netPostReplicate() {
    Enemy::netPostReplicate();
    points = kKillPoints;
}

void Chick::render() {
    Enemy::render();
    // Drawn with the transform the body set; a body left out (hidden or out of view) set none.
    if (eyes && bVisible && !bHidden) eyes->draw(this);
}

ChickScuba::ChickScuba() { useSkin(u"chickScuba:0"); }

ChickPhased::ChickPhased() {
    // Local only: the phase changes nothing the sides must agree on.
    animationPhase = sharedRandomUnit();
}

ChickFrozen::ChickFrozen() { useSkin(u"chickFrozen:0"); }

void ChickFrozen::rpcCreateNavigator() { ChickFrozenRpcCreateNavigator::call(this); }

ChickMinion::ChickMinion() { countsTowardTotal = 0; }

void ChickMinion::netPostReplicate() {
    Chick::netPostReplicate();
    points = 1;
}
