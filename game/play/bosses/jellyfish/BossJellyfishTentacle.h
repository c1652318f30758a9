// A tentacle of the jellyfish boss: a strip of the tentacle sheet hanging from its root in the
// boss's frame towards a tip point, its root swaying and its tip circling while it hangs. The
// boss moves the tip (moveTip) and makes it fire electric bolts (zap). It has no circle: it
// cannot be hit, and goes with the boss.
#pragma once

#include <cstdint>

#include "enemies/Enemy.h"
#include "math/V3.h"
#include "object/RpcCall.h"

class InterpolatedValue;
class InterpolatedVector;
class MeshSkin;

class BossJellyfishTentacle final : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kZapKinds = 2;
    // The sheet's width where the sheet is not loaded (runs without the data set).
    static constexpr float kDefaultSheetWidth = 256.0f;
    static constexpr float kBoltSpeed = 256.0f;
    // A light coral red: a pure red bolt was too dark to stand out from the deep sea.
    static constexpr uint32_t kBoltColour = 0xffffa080u;

    // The mesh on "bossJellyfishTentacle:0"; the tip at (-w, 0, 0), its angle pi, its length
    // w / 3, all easing over a second.
    BossJellyfishTentacle();
    ~BossJellyfishTentacle() override;

    // The Navigator and the three eased values; the sway; the strip laid from the root to the
    // tip; the root's place from the Navigator.
    void tick(double time, double dt) override;
    // The enemy's state, the three eased values, the base angle and the sway phase (halves).
    void netSerializeState(Packet* packet) override;

    // Call on every side: the root in the boss's frame and the direction the strip leaves it.
    void construct(float x, float y, float z, float baseAngle);
    void local_construct(const RpcPosition& root, float baseAngle);
    // Call on every side: the tip eases to the point, angle and length over the duration.
    void moveTip(float x, float y, float z, float angle, float length, float duration);
    void local_moveTip(const RpcPosition& tip, float angle, float length, float duration);
    // Call on every side: a bolt from the point along the angle (kind 1 spread by up to pi/8).
    void zap(float x, float y, float z, float angle, int32_t kind);
    void local_zap(const RpcPosition& at, float angle, int32_t kind);

    // The tip as it hangs now: the tip point plus its circling.
    V3 getTipPoint() const;
    // The world point the boss fires this tentacle's bolts from.
    V3 getMuzzlePosition();

    float sheetWidth = kDefaultSheetWidth;
    InterpolatedVector* tipPoint = nullptr;
    InterpolatedValue* tipAngle = nullptr;
    InterpolatedValue* tipLength = nullptr;
    float baseAngle = 0.0f;
    float swayPhase = 0.0f;

private:
    MeshSkin* mesh_ = nullptr;
};

// The calls: a point, angle, length or duration that is no finite number, a duration below 0
// or an unknown zap kind from a peer is refused before anything runs.
class BossJellyfishTentacleRpcConstruct final
    : public RpcCall<BossJellyfishTentacleRpcConstruct, &BossJellyfishTentacle::local_construct, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
class BossJellyfishTentacleRpcMoveTip final
    : public RpcCall<BossJellyfishTentacleRpcMoveTip, &BossJellyfishTentacle::local_moveTip, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
class BossJellyfishTentacleRpcZap final
    : public RpcCall<BossJellyfishTentacleRpcZap, &BossJellyfishTentacle::local_zap, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
