// The jellyfish boss as the player fights it: four tentacles, 120000 health and a satellite on
// arrival, then a nine-state cycle run from its state changes: it rises into view, fires four
// volleys of straight bolts from its tentacles, leaves upwards, swoops across the screen behind
// a swarm of small jellyfish, comes back in from the right, fires eight volleys of spread
// bolts, leaves again and starts over.
#pragma once

#include <cstdint>

#include "bosses/ScriptedBoss.h"
#include "bosses/jellyfish/BossJellyfish.h"
#include "math/V3.h"
#include "object/RpcCall.h"

class BossJellyfishTentacle;
class NavCommand;

class BossJellyfishArmed final : public ScriptedBoss<BossJellyfishArmed, BossJellyfish> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    friend ScriptedBoss;
    static constexpr int32_t kHealth = 120000;
    static constexpr int32_t kTentacles = 4;
    static constexpr int32_t kStates = 10;
    static constexpr int32_t kStraightVolleys = 4;
    static constexpr int32_t kSpreadVolleys = 8;

    // A tentacle's root in the boss's frame and the direction it leaves it, T1 to T4.
    struct Root {
        float x, y, angle;
    };
    static const Root kRoots[kTentacles];
    // The order the fight addresses the tentacles in: T1, T3, T4, T2.
    static const int32_t kFightOrder[kTentacles];

    // The hover points from the play field's size: A (w / 8, 0), B (w / 4, 0.2 h).
    BossJellyfishArmed();

    // The body's set-up, the health, the four tentacles, the satellite and state 1 at once.
    void createNavigator() override;
    void rpcCreateNavigator() override;
    // The enemy's state, the tentacle container, the script's state, the four tentacles and the
    // volley counter.
    void netSerializeState(Packet* packet) override;

    // Tentacle i of the fight's order (T1, T3, T4, T2), or null.
    BossJellyfishTentacle* tentacle(int32_t order) const;

    V3 pointA, pointB;
    ReferenceLink tentacleLinks[kTentacles] = {ReferenceLink(this), ReferenceLink(this), ReferenceLink(this),
                                               ReferenceLink(this)};
    int32_t volleyCounter = 0;

private:
    static const StateEntry kStateEntries[kStates];
    // 1 rise to B, 2 raise the tentacles, 3 straight volleys, 4 leave upwards, 5 swarm and
    // swoop, 6 back to A, 7 spread the tentacles, 8 spread volleys, 9 leave upwards.
    void riseToB();
    void raiseTentacles();
    void straightVolley();
    void leaveFromB();
    void swarmAndSwoop();
    void backToA();
    void spreadTentacles();
    void spreadVolley();
    void leaveFromA();

    // A path of two vertices on the Navigator (speed in path fractions per second), with its
    // easing and influence curve where given (-1: none); then a hover where asked.
    void path(float speed, int32_t easing, const V3& from, const V3& fromTangent, const V3& to, const V3& toTangent,
              int32_t influence, bool hover);
    // The tentacles back to rest and off upwards from the point (states 4 and 9).
    void leaveUpwards(const V3& from);
    // Every tentacle's tip back to rest.
    void tentaclesToRest();
    // The engine's pitch over a second, where it plays.
    void enginePitch(float pitch);
    // One volley (server): every tentacle zaps from its muzzle along pi; then the state again
    // after the gap until the volleys are done, then the next state after a second.
    void volley(int32_t volleys, double gap, int32_t kind, int32_t next);
};

class BossJellyfishArmedRpcCreateNavigator final
    : public EnemyNavigatorCall<BossJellyfishArmedRpcCreateNavigator, &BossJellyfishArmed::createNavigator> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
