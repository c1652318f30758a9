// Form C of the Henterprise.
#include "bosses/BossHenterpriseC.h"

#include "base/Fatal.h"
#include "object/RoleClientScope.h"
#include "world/ClassIds.h"

QOV_RUNTIME_CLASS_ID(BossHenterpriseC, BossHenterprise, class_ids::BossHenterpriseC)

namespace {

// (sx, sy) by damage stage: top, left, bottom, right, top.
constexpr int32_t kFaceSignsC[BossHenterpriseC::kTableStages][2] = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}};

} // namespace

BossHenterpriseC::BossHenterpriseC() {
    classprop_numDamageStages = kStages;
    points = kPoints;
}

void BossHenterpriseC::updateFaceSigns() {
    QOV_ASSERT_TEXT(kTableStages >= classprop_numDamageStages, u"numStages>=classprop_numDamageStages");
    applyFaceSigns(kFaceSignsC, kTableStages);
}

void BossHenterpriseC::netSerializeState(Packet* packet) {
    BossHenterprise::netSerializeState(packet);
    serializeFormState(packet);
}

void BossHenterpriseC::createNavigator() {
    BossHenterprise::createNavigator();
    updateFaceSigns();
    fullHealth = kHealth;
    setHealth(fullHealth, -1);
    placeBeyondEdge();
    setState(1, 0.0);
}

void BossHenterpriseC::local_onStateChange() { stagedStateEntry(true, attackMode); }

void BossHenterpriseC::tick(double time, double dt) {
    BossHenterprise::tick(time, dt);
    stagedTick();
    if (state != 5 || bDeleted) return;
    const RoleClientScope scope;
    if (scope.isClient) return;
    if (time > nextAttackTime) {
        if (attackMode == 0) {
            fire(11);
            nextAttackTime = time + 3.0;
        } else if (damageStage == 1 || damageStage == 3) {
            fire(4);
            nextAttackTime = time + 1.5;
        } else {
            fire(3);
            nextAttackTime = time + 0.25;
        }
    }
    if (navigatorIdle()) setState(6, 0.0);
}

void BossHenterpriseC::onDamageStageChanged() { stagedStageChange(true); }

void BossHenterpriseC::die(GameObject* killer) {
    BossHenterprise::die(killer);
    createWreck(true);
}
