// The Henterprise's forms as rows of data, and the form classes that name them.
#include "base/Fatal.h"
#include "bosses/henterprise/BossHenterpriseA.h"
#include "bosses/henterprise/BossHenterpriseB.h"
#include "bosses/henterprise/BossHenterpriseC.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossHenterpriseA, BossHenterprise, class_ids::BossHenterpriseA)
QOV_RUNTIME_CLASS_ID(BossHenterpriseB, BossHenterprise, class_ids::BossHenterpriseB)
QOV_RUNTIME_CLASS_ID(BossHenterpriseC, BossHenterprise, class_ids::BossHenterpriseC)

// Wave 9: the top edge throughout; egg pairs on its sweeps.
const HenterpriseForm kHenterpriseFormA = {
    .health = 60000,
    .points = 25000,
    .stages = 1,
    .faceSigns = {{0, 1}, {0, 1}, {0, 1}, {0, 1}, {0, 1}},
    .script = HenterpriseForm::Script::Opening,
    .sweepSpeed = 200.0f,
    .launchKind = 5,
    .sweepFire = {{3, 0.25}, {3, 0.25}, {3, 0.25}, {3, 0.25}, {3, 0.25}},
    .cannonSweeps = false,
    .switchesSidesAt = {false, false, false, false, false},
    .barrageStage = -1,
    .finalWreck = false,
};

// Wave 69: the left edge, the right edge from stage 2; slow sweeps with bolt fans.
const HenterpriseForm kHenterpriseFormB = {
    .health = 180000,
    .points = 180000,
    .stages = 4,
    .faceSigns = {{-1, 0}, {-1, 0}, {1, 0}, {1, 0}, {1, 0}},
    .script = HenterpriseForm::Script::Staged,
    .sweepSpeed = 40.0f,
    .launchKind = 5,
    .sweepFire = {{4, 1.5}, {4, 1.5}, {4, 1.5}, {4, 1.5}, {4, 1.5}},
    .cannonSweeps = false,
    .switchesSidesAt = {false, false, true, false, false},
    .barrageStage = -1,
    .finalWreck = false,
};

// Wave 119: top, left, bottom, right, top, a new edge at every stage; the cannon every other
// sweep, otherwise egg pairs or (stages 1 and 3) bolt fans; the barrage in the last stage.
const HenterpriseForm kHenterpriseFormC = {
    .health = 1000000,
    .points = 1000000,
    .stages = 5,
    .faceSigns = {{0, 1}, {-1, 0}, {0, -1}, {1, 0}, {0, 1}},
    .script = HenterpriseForm::Script::Staged,
    .sweepSpeed = 200.0f,
    .launchKind = 6,
    .sweepFire = {{3, 0.25}, {4, 1.5}, {3, 0.25}, {4, 1.5}, {3, 0.25}},
    .cannonSweeps = true,
    .switchesSidesAt = {true, true, true, true, true},
    .barrageStage = 4,
    .finalWreck = true,
};

// B and C report their own name when their stage count outgrows the table.
void BossHenterpriseB::updateFaceSigns() {
    QOV_ASSERT_TEXT(HenterpriseForm::kMaxStages >= classprop_numDamageStages, u"numStages>=classprop_numDamageStages");
    applyFaceSigns(kHenterpriseFormB.faceSigns, HenterpriseForm::kMaxStages);
}

void BossHenterpriseC::updateFaceSigns() {
    QOV_ASSERT_TEXT(HenterpriseForm::kMaxStages >= classprop_numDamageStages, u"numStages>=classprop_numDamageStages");
    applyFaceSigns(kHenterpriseFormC.faceSigns, HenterpriseForm::kMaxStages);
}
