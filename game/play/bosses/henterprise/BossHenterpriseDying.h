// The wreck that replaces a fighting Henterprise when it dies: it looks like the boss, is
// neither hit nor counted, and only puts on the show. A retreat wreck (forms A and B) throws a
// chain of sparks, says "Success!" and "The Henterprise retreats" and drifts off past its
// edge while small explosions burst on it; the final wreck (form C) stays, bursts ever faster
// for 13 s and ends in six large explosions over the upper half of the screen.
#pragma once

#include <cstdint>

#include "bosses/henterprise/BossHenterprise.h"
#include "object/RpcCall.h"

class BossHenterpriseDying final : public BossHenterprise {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Not counted toward the destruction total.
    BossHenterpriseDying();

    // The hull's tick; on the display sides, in state 2, the next explosion when it is due.
    void tick(double time, double dt) override;
    // The forms' replication, then the final-wreck flag as one bit.
    void netSerializeState(Packet* packet) override;
    // The wreck's script from its table (every side).
    void local_onStateChange() override;

    // Call on every side: the hulls and circle (the circle switched off: the wreck is not hit
    // and nothing crashes into it), the angle and flag, state 1 after 0.1 s.
    void construct(float angle, bool finalWreck);
    virtual void local_construct(float angle, bool finalWreck);

    // The gap before the next explosion: the final wreck's shrinks from up to 2 s to 0.1 s over
    // its first 10 s in state 2; a retreat wreck's is 0.1 to 0.5 s. u in [0, 1).
    static double explosionGap(bool finalWreck, double timeInState, float u);

    // Display sides: a burst, sparks and (detail 1 or more) debris at a point.
    static void spawnHullExplosion(QovBase* parent, float x, float y, float z, float angle, float size, float t);

    double nextEffectTime = 0.0;
    bool bFinalWreck = false;

private:
    using DyingEntry = void (BossHenterpriseDying::*)();
    static constexpr int32_t kDyingStates = 4;
    static const DyingEntry kDyingScript[kDyingStates];
    void retreatShow();
    void burn();
    void finalExplosions();
    static bool onServer();
};

// From a peer: an angle that is no finite number is refused with its message.
class BossHenterpriseDyingRpcConstruct final
    : public RpcCall<BossHenterpriseDyingRpcConstruct, &BossHenterpriseDying::local_construct, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
