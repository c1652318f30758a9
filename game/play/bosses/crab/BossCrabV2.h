// The crab boss as the player fights it (wave 99): the crab body with four launch tentacles,
// an entry from above the screen, a patrol to and fro, and a cycle of a gold force field
// followed by the tentacles' volleys of energy balls.
#pragma once

#include <cstdint>

#include "bosses/ScriptedBoss.h"
#include "bosses/crab/BossCrab5.h"
#include "object/ReferenceLink.h"

class CrabTentacle5Launch;

class BossCrabV2 final : public ScriptedBoss<BossCrabV2, BossCrab5> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    friend ScriptedBoss;
    static constexpr int32_t kHealth = 275000;
    static constexpr int32_t kTentacles = 4;
    static constexpr int32_t kStates = 3;
    // The volleys: pace, shots, and the seconds between two tentacles' starts.
    static constexpr float kVolleyPace = 1.0f / 3.0f;
    static constexpr int32_t kVolleyShots = 3;
    static constexpr double kVolleyStagger = 1.0;
    static constexpr double kVolleysLast = 22.0;
    static constexpr double kBeamLasts = 4.0;

    // Where the tentacles sit: upper right, upper left, lower right, lower left.
    struct TentaclePlace {
        bool upper;
        float x, y, heading;
    };
    static const TentaclePlace kTentaclePlaces[kTentacles];

    BossCrabV2() = default;
    ~BossCrabV2() override;

    // The body, 275000 health, the four tentacles, the entry and the patrol, the beam after 2 s.
    void createNavigator() override;
    void rpcCreateNavigator() override;
    // The group's state, the full health, the state, the next state, the time in state and the
    // four tentacles.
    void netSerializeState(Packet* packet) override;
    CrabTentacle5Launch* tentacle(int32_t i) const;

    ReferenceLink tentacles[kTentacles] = {ReferenceLink(this), ReferenceLink(this), ReferenceLink(this),
                                           ReferenceLink(this)};

private:
    void engineSpeed(float speed);

    static const StateEntry kStateEntries[kStates];
    // 1 the volleys, 2 the beam (every side).
    void volleys();
    void beam();
};

class BossCrabV2RpcCreateNavigator final
    : public EnemyNavigatorCall<BossCrabV2RpcCreateNavigator, &BossCrabV2::createNavigator> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
