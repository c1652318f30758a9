// Form A of the Henterprise.
#include "bosses/BossHenterpriseA.h"

#include "object/RoleClientScope.h"
#include "world/ClassIds.h"

QOV_RUNTIME_CLASS_ID(BossHenterpriseA, BossHenterprise, class_ids::BossHenterpriseA)

BossHenterpriseA::BossHenterpriseA() {
    classprop_numDamageStages = 1;
    points = kPoints;
}

void BossHenterpriseA::netSerializeState(Packet* packet) {
    BossHenterprise::netSerializeState(packet);
    serializeFormState(packet);
}

void BossHenterpriseA::createNavigator() {
    BossHenterprise::createNavigator();
    fullHealth = kHealth;
    faceSignX = 0;
    faceSignY = 1;
    headingOffset = 0.0f;
    setHealth(kHealth, -1);
    placeBeyondEdge();
    setState(1, 0.0);
}

void BossHenterpriseA::local_onStateChange() {
    switch (state) {
    case 1:
        edgeGlide();
        setState(2, 4.0);
        break;
    case 2:
        fire(0);
        setState(3, 2.0);
        break;
    case 3:
        fire(1);
        setState(4, 4.0);
        break;
    case 4:
        attackCounter = 0;
        for (float& a : spreadAngles) a = 0.0f;
        fire(7);
        setState(5, 1.0);
        break;
    case 5:
        attackCounter += 1;
        if (attackCounter < 4) {
            setState(0, 0.0);
            setState(5, 0.25);
        } else {
            setState(6, 1.0);
        }
        fire(8);
        break;
    case 6:
        retreat();
        fire(2);
        setState(7, 5.0);
        break;
    case 7:
        attackCounter = 0;
        sweep(200.0f);
        break;
    case 8:
        attackCounter = 0;
        setState(9, 1.0);
        break;
    case 9:
        attackCounter += 1;
        if (attackCounter < 8) {
            setState(0, 0.0);
            setState(9, 0.25);
        } else {
            setState(10, 3.0);
        }
        wobble(3.0f, 4.0f);
        fire(5);
        break;
    case 10:
        fire(2);
        setState(7, 5.0);
        break;
    default:
        break;
    }
}

void BossHenterpriseA::tick(double time, double dt) {
    BossHenterprise::tick(time, dt);
    if (state != 7 || bDeleted) return;
    const RoleClientScope scope;
    if (scope.isClient) return;
    if (time > nextAttackTime) {
        fire(3);
        nextAttackTime = time + 0.25;
    }
    if (navigatorIdle()) setState(8, 0.0);
}

void BossHenterpriseA::die(GameObject* killer) {
    BossHenterprise::die(killer);
    payReward(1, false);
    createWreck(false);
}
