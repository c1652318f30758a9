// The first fighting form of the Henterprise (wave 9): one damage stage and a timed script.
// It glides in at the top edge, charges, fires its beam, its warning lines and four pairs of
// pink beams, retreats with a drone squadron, then loops sweeps with egg pairs and chick
// launches until it dies, when its wreck takes over.
#pragma once

#include <cstdint>

#include "bosses/BossHenterprise.h"

class BossHenterpriseA final : public BossHenterprise {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kHealth = 60000;
    static constexpr int32_t kPoints = 25000;

    BossHenterpriseA();

    // Server, state 7: an egg pair every 0.25 s, then state 8 once the sweep is flown.
    void tick(double time, double dt) override;
    void netSerializeState(Packet* packet) override;
    void local_onStateChange() override;
    // The hulls, 60000 health, the top edge, placed beyond it, state 1.
    void createNavigator() override;
    // The boss's death, an atom and a gift on every side, the retreat wreck on the server.
    void die(GameObject* killer) override;

    double nextAttackTime = 0.0;
};
