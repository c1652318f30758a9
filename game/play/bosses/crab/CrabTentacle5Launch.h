// A crab tentacle that shoots: its last segment is a launch tip, and it runs a small volley
// machine: arm the tip with cargo and a target, wait, force the launch, again for each shot.
// Its forms (upper and lower) differ only in the poses they curl to in the machine's three
// states, rows of CrabPose.
#pragma once

#include <cstdint>

#include "bosses/crab/CrabTentacle5.h"

class CrabSegment5Launch;

// The curl angles (base, middle, tip) of a launch tentacle's three poses: idle, launch, arm.
struct CrabPose {
    float angles[3][3];
};
extern const CrabPose kCrabPoseUpper;
extern const CrabPose kCrabPoseLower;

class CrabTentacle5Launch : public CrabTentacle5 {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kStates = 4;

    CrabTentacle5Launch() = default;

    // The enemy's state, the state, the next state, the time in state, speed, shots and cargo.
    void netSerializeState(Packet* packet) override;
    // The volley machine's state entry (every side).
    void local_onStateChange() override;
    // The tentacle with its ordinary segments, then the tip (size 0.75 after two segments, else
    // 0.5625) 96 along the last one, then idle.
    void local_construct(const RpcPosition& at, float heading, int32_t count) override;

    // Call on every side: after the delay, shots armed launches at the pace.
    void startLaunching(float pace, double delay, int32_t shots, int32_t cargo);
    void local_startLaunching(float pace, double delay, int32_t shots, int32_t cargo);

    // The tip (the last child); fatal without children ("cs!=NULL").
    CrabSegment5Launch* getLaunchSegment();
    // Curls to a pose (1 idle, 2 launch, 3 arm) of the form's row; other poses do nothing.
    void setPose(int32_t pose);
    // The tip's size factor after `children` children.
    static float tipSize(int32_t children) { return children == 2 ? 0.75f : 0.5625f; }
    // The "swish" pitch offset for a pace: 0 up to 0.5, 1 from 1.
    static float swishPitch(float pace);

    float speed = 1.0f;
    int32_t shotsLeft = 0;
    int32_t cargoType = 0;

protected:
    explicit CrabTentacle5Launch(const CrabPose* pose) : pose_(pose) {}

private:
    const CrabPose* pose_ = nullptr;

    using StateEntry = void (CrabTentacle5Launch::*)();
    static const StateEntry kStateEntries[kStates];
    void idle();
    void launchNow();
    void arm();
};

class CrabTentacle5LaunchUpper final : public CrabTentacle5Launch {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    CrabTentacle5LaunchUpper() : CrabTentacle5Launch(&kCrabPoseUpper) {}
};

class CrabTentacle5LaunchLower final : public CrabTentacle5Launch {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    CrabTentacle5LaunchLower() : CrabTentacle5Launch(&kCrabPoseLower) {}
};

// From a peer: a pace or delay that is no finite number, a pace of 0 or less, a negative shot
// count or an unknown cargo type is refused.
class CrabTentacle5LaunchRpcStartLaunching final
    : public RpcCall<CrabTentacle5LaunchRpcStartLaunching, &CrabTentacle5Launch::local_startLaunching,
                     RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
