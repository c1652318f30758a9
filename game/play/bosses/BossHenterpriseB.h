// Form B of the Henterprise (wave 69): four damage stages; it starts at the left edge and moves to the
// right edge at half health, paying an atom, three gifts and a satellite at every stage. Its
// sweeps are slow and fire bolt fans; it launches chicks. It dies like form A.
#pragma once

#include <cstdint>

#include "bosses/BossHenterprise.h"

class BossHenterpriseB final : public BossHenterprise {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kHealth = 180000;
    static constexpr int32_t kPoints = 180000;
    static constexpr int32_t kStages = 4;
    // The length of the face-sign table: the most stages the form can have.
    static constexpr int32_t kTableStages = 5;

    BossHenterpriseB();

    // Server: the sweep's timed attacks and end (state 5), the exit's end (state 9).
    void tick(double time, double dt) override;
    void netSerializeState(Packet* packet) override;
    void local_onStateChange() override;
    // The hulls, the face signs of stage 0, the health, placed beyond the edge, state 1.
    void createNavigator() override;
    // As form A: the boss's death, an atom and a gift, the retreat wreck.
    void die(GameObject* killer) override;
    // The stage rewards; at stage 2 the switch to the other side.
    void onDamageStageChanged() override;

    // faceSignX, faceSignY and rotOffset from the damage stage.
    void updateFaceSigns();
    void updateFaceSignsHook() override { updateFaceSigns(); }

    double nextAttackTime = 0.0;
};
