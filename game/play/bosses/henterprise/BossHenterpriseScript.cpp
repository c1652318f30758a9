// The Henterprise's forms at work: the two timed scripts as tables of entry actions (one
// function per state, run on every side by the state-change call), the sweep's attacks and
// the stage rewards, all read from the form's row. A new state is one more function and one
// more row of its script's table.
#include <algorithm>
#include <iterator>

#include "base/Counting.h"
#include "base/SharedRandom.h"
#include "bosses/henterprise/BossHenterprise.h"
#include "controller/GameController.h"
#include "enemies/WeaponPool.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "pickups/PickupSpawning.h"
#include "player/Satellite.h"

namespace {

// The aimed cannon of every other sweep (form C).
constexpr HenterpriseForm::SweepFire kCannonSweep = {11, 3.0};

} // namespace

const BossHenterprise::StateEntry BossHenterprise::kOpeningScript[kOpeningStates] = {
    nullptr,                               // 0: between two entries of the same state
    &BossHenterprise::glideIn,             // 1
    &BossHenterprise::chargeUp,            // 2
    &BossHenterprise::fireBeam,            // 3
    &BossHenterprise::warnFromTubes,       // 4
    &BossHenterprise::pinkBeamPairs,       // 5
    &BossHenterprise::retreatWithDrones,   // 6
    &BossHenterprise::sweepAlongEdge,      // 7
    &BossHenterprise::beginLaunches,       // 8
    &BossHenterprise::launchWhileWobbling, // 9
    &BossHenterprise::dronesThenSweep,     // 10
};

const BossHenterprise::StateEntry BossHenterprise::kStagedScript[kStagedStates] = {
    nullptr,                               // 0: between two entries of the same state
    &BossHenterprise::glideIn,             // 1
    &BossHenterprise::chargeUp,            // 2
    &BossHenterprise::fireBeam,            // 3
    &BossHenterprise::stagedRetreat,       // 4
    &BossHenterprise::sweepAlongEdge,      // 5
    &BossHenterprise::stagedBeginLaunches, // 6
    &BossHenterprise::stagedLaunches,      // 7
    &BossHenterprise::stagedDrones,        // 8
    &BossHenterprise::exitSide,            // 9
    &BossHenterprise::arriveAtNewSide,     // 10
    nullptr,                               // 11
    &BossHenterprise::barrageWarning,      // 12
    &BossHenterprise::barrageBeams,        // 13
};

std::span<const BossHenterprise::StateEntry> BossHenterprise::script() const {
    if (!form_) return {};
    if (form_->script == HenterpriseForm::Script::Staged) return kStagedScript;
    return kOpeningScript;
}

int32_t BossHenterprise::sweepState() const { return form_->script == HenterpriseForm::Script::Staged ? 5 : 7; }

int32_t BossHenterprise::stageRow() const {
    return std::clamp(damageStage, 0, HenterpriseForm::kMaxStages - 1);
}

HenterpriseForm::SweepFire BossHenterprise::sweepFire() const {
    if (form_->cannonSweeps && attackMode == 0) return kCannonSweep;
    return form_->sweepFire[stageRow()];
}

void BossHenterprise::tickScript(double time) {
    if (form_->script == HenterpriseForm::Script::Staged && !bDeleted && state == 9) {
        const RoleClientScope scope;
        if (!scope.isClient && navigatorIdle()) setState(10, 0.0);
    }
    const int32_t sweeping = sweepState();
    if (state != sweeping || bDeleted) return;
    const RoleClientScope scope;
    if (scope.isClient) return;
    if (time > nextAttackTime) {
        const HenterpriseForm::SweepFire attack = sweepFire();
        fire(attack.kind);
        nextAttackTime = time + attack.gap;
    }
    if (navigatorIdle()) setState(sweeping + 1, 0.0);
}

void BossHenterprise::updateFaceSignsHook() {
    if (form_) applyFaceSigns(form_->faceSigns, HenterpriseForm::kMaxStages);
}

void BossHenterprise::applyFaceSigns(const int32_t (*signs)[2], int32_t numStages) {
    const int32_t stage = damageStage < 0 ? 0 : (damageStage >= numStages ? numStages - 1 : damageStage);
    faceSignX = signs[stage][0];
    faceSignY = signs[stage][1];
    headingOffset = hullAngle(faceSignX, faceSignY);
}

void BossHenterprise::payReward(int32_t gifts, bool satellite) {
    const RoleClientScope scope;
    GameController* gc = controller();
    if (scope.isClient || !gc) return;
    pickups::spawnAtomFromEdge(nullptr);
    for (int32_t i = 0; i < gifts; ++i) {
        const int32_t type = pickRandomWeaponType(false);
        pickups::spawnGiftFromEdge(type);
    }
    if (satellite) Satellite::spawn(static_cast<int32_t>((nextSharedRandom() >> 16) % 4), position.x, position.y);
}

// --- Both scripts ---

void BossHenterprise::repeatState(int32_t rounds, int32_t next, double delay) {
    const int32_t again = state;
    countUp(attackCounter);
    if (attackCounter < rounds) {
        setState(0, 0.0);
        setState(again, 0.25);
    } else {
        setState(next, delay);
    }
}

void BossHenterprise::glideIn() {
    edgeGlide();
    setState(2, 4.0);
}

void BossHenterprise::chargeUp() {
    fire(0);
    setState(3, 2.0);
}

void BossHenterprise::fireBeam() {
    fire(1);
    setState(form_->barrageStage >= 0 && damageStage == form_->barrageStage ? 12 : 4, 4.0);
}

void BossHenterprise::sweepAlongEdge() {
    attackCounter = 0;
    sweep(form_->sweepSpeed);
}

// --- The opening script (form A) ---

void BossHenterprise::warnFromTubes() {
    attackCounter = 0;
    for (float& a : spreadAngles) a = 0.0f;
    fire(7);
    setState(5, 1.0);
}

void BossHenterprise::pinkBeamPairs() {
    repeatState(4, 6, 1.0);
    fire(8);
}

void BossHenterprise::retreatWithDrones() {
    retreat();
    fire(2);
    setState(7, 5.0);
}

void BossHenterprise::beginLaunches() {
    attackCounter = 0;
    setState(9, 1.0);
}

void BossHenterprise::launchWhileWobbling() {
    repeatState(8, 10, 3.0);
    wobble(3.0f, 4.0f);
    fire(form_->launchKind);
}

void BossHenterprise::dronesThenSweep() {
    fire(2);
    setState(7, 5.0);
}

// --- The staged script (forms B and C) ---

void BossHenterprise::stagedRetreat() {
    retreat();
    fire(2);
    setState(5, 5.0);
}

void BossHenterprise::stagedBeginLaunches() {
    if (form_->cannonSweeps) {
        attackMode += 1;
        if (attackMode > 1) attackMode = 0;
    }
    attackCounter = 0;
    setState(7, 1.0);
}

void BossHenterprise::stagedLaunches() {
    repeatState(8, 8, 5.0);
    if (attackCounter == 1) wobble(9.0f, 1.0f);
    fire(form_->launchKind);
}

void BossHenterprise::stagedDrones() {
    fire(2);
    setState(5, 5.0);
}

void BossHenterprise::arriveAtNewSide() {
    updateFaceSignsHook();
    placeBeyondEdge();
    if (GameController* gc = controller()) gc->setScrollAngle(headingOffset + kAnglePi / 2, 0.25f);
    setState(1, 2.0);
}

void BossHenterprise::barrageWarning() {
    if (form_->barrageStage < 0) return;
    attackCounter = 0;
    if (NetRole* r = NetRole::running())
        for (float& a : spreadAngles) {
            const float draw = r->random.getF(2.0f);
            a = (draw - 1.0f) * 0.4f * kAnglePi;
        }
    fire(9);
    setState(13, 2.0);
}

void BossHenterprise::barrageBeams() {
    if (form_->barrageStage < 0) return;
    fire(10);
    setState(12, 1.0);
}
