// Form C of the Henterprise (wave 119, the last): five damage stages; it moves on to the next
// edge after every stage (top, left, bottom, right, top), paying an atom, three gifts and a
// satellite each time; its sweeps alternate the aimed cannon with bolt fans or egg pairs, and in
// its last stage it loops warning lines and pink beams at random angles. Its wreck stays and
// blows up in place.
#pragma once

#include <cstdint>

#include "bosses/BossHenterprise.h"

class BossHenterpriseC final : public BossHenterprise {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kHealth = 1000000;
    static constexpr int32_t kPoints = 1000000;
    static constexpr int32_t kStages = 5;
    // The length of the face-sign table: the most stages the form can have.
    static constexpr int32_t kTableStages = 5;

    BossHenterpriseC();

    // Server: the sweep's timed attacks and end (state 5), the exit's end (state 9).
    void tick(double time, double dt) override;
    void netSerializeState(Packet* packet) override;
    void local_onStateChange() override;
    // The hulls, the face signs of stage 0, the health, placed beyond the edge, state 1.
    void createNavigator() override;
    // The boss's death and the final wreck (no atom, no gift, no drift).
    void die(GameObject* killer) override;
    // The stage rewards and the move to the next side.
    void onDamageStageChanged() override;

    // faceSignX, faceSignY and rotOffset from the damage stage.
    void updateFaceSigns();
    void updateFaceSignsHook() override { updateFaceSigns(); }

    double nextAttackTime = 0.0;
    int32_t attackMode = 0;
};
