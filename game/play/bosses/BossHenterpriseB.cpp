// Form B of the Henterprise.
#include "bosses/BossHenterpriseB.h"

#include "base/Fatal.h"
#include "object/RoleClientScope.h"
#include "world/ClassIds.h"

QOV_RUNTIME_CLASS_ID(BossHenterpriseB, BossHenterprise, class_ids::BossHenterpriseB)

namespace {

// (sx, sy) by damage stage: the left edge, then the right edge from stage 2.
constexpr int32_t kFaceSigns[BossHenterpriseB::kTableStages][2] = {{-1, 0}, {-1, 0}, {1, 0}, {1, 0}, {1, 0}};

} // namespace

BossHenterpriseB::BossHenterpriseB() {
    classprop_numDamageStages = kStages;
    points = kPoints;
}

void BossHenterpriseB::updateFaceSigns() {
    QOV_ASSERT_TEXT(kTableStages >= classprop_numDamageStages, u"numStages>=classprop_numDamageStages");
    applyFaceSigns(kFaceSigns, kTableStages);
}

void BossHenterpriseB::netSerializeState(Packet* packet) {
    BossHenterprise::netSerializeState(packet);
    serializeFormState(packet);
}

void BossHenterpriseB::createNavigator() {
    BossHenterprise::createNavigator();
    updateFaceSigns();
    fullHealth = kHealth;
    setHealth(fullHealth, -1);
    placeBeyondEdge();
    setState(1, 0.0);
}

void BossHenterpriseB::local_onStateChange() {
    int32_t unused = 0;
    stagedStateEntry(false, unused);
}

void BossHenterpriseB::tick(double time, double dt) {
    BossHenterprise::tick(time, dt);
    stagedTick();
    if (state != 5 || bDeleted) return;
    const RoleClientScope scope;
    if (scope.isClient) return;
    if (time > nextAttackTime) {
        fire(4);
        nextAttackTime = time + 1.5;
    }
    if (navigatorIdle()) setState(6, 0.0);
}

void BossHenterpriseB::onDamageStageChanged() { stagedStageChange(damageStage == 2); }

void BossHenterpriseB::die(GameObject* killer) {
    BossHenterprise::die(killer);
    payReward(1, false);
    createWreck(false);
}
