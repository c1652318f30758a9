// The crab's launch tentacles: the volley machine as a table of state entries and the two
// forms' poses as rows.
#include "bosses/crab/CrabTentacle5Launch.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "base/Fatal.h"
#include "bosses/BossScript.h"
#include "bosses/crab/CrabSegment5Launch.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "formations/DisplayEffects.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(CrabTentacle5Launch, CrabTentacle5, class_ids::CrabTentacle5Launch)
QOV_RUNTIME_CLASS_ID(CrabTentacle5LaunchUpper, CrabTentacle5Launch, class_ids::CrabTentacle5LaunchUpper)
QOV_RUNTIME_CLASS_ID(CrabTentacle5LaunchLower, CrabTentacle5Launch, class_ids::CrabTentacle5LaunchLower)
QOV_RPC_CLASS(CrabTentacle5LaunchRpcStartLaunching, class_ids::CrabTentacle5LaunchRpcStartLaunching)

namespace {
constexpr float kCrabEighth = kAnglePi / 8;
} // namespace

// Poses 1 (idle), 2 (launch) and 3 (arm): base, middle and tip angles.
const CrabPose kCrabPoseUpper = {{{3 * kCrabEighth, -4 * kCrabEighth, -2 * kCrabEighth},
                                  {4 * kCrabEighth, 6 * kCrabEighth, 2 * kCrabEighth},
                                  {2 * kCrabEighth, -4 * kCrabEighth, -2 * kCrabEighth}}};
const CrabPose kCrabPoseLower = {{{2 * kCrabEighth, -4 * kCrabEighth, -3 * kCrabEighth},
                                  {2 * kCrabEighth, 5 * kCrabEighth, 4 * kCrabEighth},
                                  {-kCrabEighth, -4 * kCrabEighth, -2 * kCrabEighth}}};

bool CrabTentacle5LaunchRpcStartLaunching::isAcceptable() const {
    const auto& [pace, delay, shots, cargo] = args;
    return std::isfinite(pace) && pace > 0.0f && std::isfinite(delay) && shots >= 0 &&
           (cargo == CrabSegment5Launch::kCargoNone || cargo == CrabSegment5Launch::kCargoEnergyBall);
}

void CrabTentacle5Launch::local_construct(const RpcPosition& at, float heading, int32_t count) {
    CrabTentacle5::local_construct(at, heading, count);
    const float size = tipSize(countChildren());
    const bool mirrored = at.value.x < 0.0f;
    spawnInto(
        new CrabSegment5Launch(),
        [&](CrabSegment5Launch* tip) { tip->construct(96.0f, 0.0f, 0.0f, 1.0f, size, mirrored); },
        [this](CrabSegment5Launch* tip) { addMember(tip); });
    setState(1, 0.0);
}

void CrabTentacle5Launch::startLaunching(float pace, double delay, int32_t shots, int32_t cargo) {
    CrabTentacle5LaunchRpcStartLaunching::call(this, pace, delay, shots, cargo);
}

void CrabTentacle5Launch::local_startLaunching(float pace, double delay, int32_t shots, int32_t cargo) {
    speed = pace;
    shotsLeft = shots;
    cargoType = cargo;
    setState(2, delay);
}

CrabSegment5Launch* CrabTentacle5Launch::getLaunchSegment() {
    BasicLink* last = firstChild;
    while (last && last->next) last = last->next;
    // Null once the tip has been shot off: the chain then ends in a plain segment or nothing.
    return dynamic_cast<CrabSegment5Launch*>(last);
}

void CrabTentacle5Launch::setPose(int32_t pose) {
    if (!pose_ || pose < 1 || pose > 3) return;
    const float* a = pose_->angles[pose - 1];
    curl(a[0], a[1], a[2], 0.0f, speed);
}

float CrabTentacle5Launch::swishPitch(float pace) { return std::clamp(2.0f * (pace - 0.5f), 0.0f, 1.0f); }

const CrabTentacle5Launch::StateEntry CrabTentacle5Launch::kStateEntries[kStates] = {
    nullptr,                           // 0: not built yet
    &CrabTentacle5Launch::idle,        // 1
    &CrabTentacle5Launch::launchNow,   // 2
    &CrabTentacle5Launch::arm,         // 3
};

void CrabTentacle5Launch::local_onStateChange() { boss_script::enterState(this, kStateEntries, state); }

void CrabTentacle5Launch::idle() { setPose(1); }

// A loaded tip fires now, aimed or not; then the next shot is armed after a period.
void CrabTentacle5Launch::launchNow() {
    CrabSegment5Launch* tip = getLaunchSegment();
    if (!tip) {
        setState(1, 0.0);
        return;
    }
    tip->setForceLaunch(true);
    if (shotsLeft > 0) {
        shotsLeft -= 1;
        setPose(2);
        setState(3, 1.0 / speed);
    } else {
        setState(1, 0.0);
    }
}

// The tip takes its cargo and a target every side picks with the shared numbers.
void CrabTentacle5Launch::arm() {
    CrabSegment5Launch* tip = getLaunchSegment();
    if (!tip) {
        setState(1, 0.0);
        return;
    }
    tip->setCargoType(cargoType);
    PlayerInfo* target = nullptr;
    if (MyRootObject* root = MyRootObject::running()) {
        const std::vector<PlayerInfo*> players = root->players();
        NetRole* role = NetRole::running();
        const uint32_t pick = role ? role->random.getI(static_cast<uint32_t>(players.size())) : 0;
        if (!players.empty()) target = players[pick % players.size()];
    }
    tip->setLaunchTarget(target);
    setPose(3);
    const float pitch = swishPitch(speed);
    playSound(display_effects::findSound(u"swish"), position.x, position.y, position.z, pitch, pitch);
    setState(2, 1.0 / speed);
}

void CrabTentacle5Launch::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    boss_script::serializeScriptState(packet, *this);
    if (packet->hasError()) return;
    packet->doHalf(speed);
    packet->doInt(shotsLeft);
    packet->doInt(cargoType);
    if (packet->isWriting()) return;
    if (!(speed > 0.0f)) speed = 1.0f;
    if (shotsLeft < 0) shotsLeft = 0;
    // An unknown cargo from a peer is no cargo: the tip's skin would take it for a fault of ours.
    if (cargoType != CrabSegment5Launch::kCargoNone && cargoType != CrabSegment5Launch::kCargoEnergyBall)
        cargoType = CrabSegment5Launch::kCargoNone;
}
