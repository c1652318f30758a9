// A form of the Henterprise as one row of data: everything forms A, B and C differ in. The body
// (BossHenterprise) plays the row's script with the row's numbers; a form's class only names its
// row and carries the class ID that the wave table knows it by. A boss with forms copies this.
#pragma once

#include <cstdint>

struct HenterpriseForm {
    // The most damage stages a form can have: the length of the tables by damage stage.
    static constexpr int32_t kMaxStages = 5;

    // The timed scripts (BossHenterpriseScript.cpp). The opening one (form A): one stage,
    // beams and warning lines once, then sweeps and chick launches in a loop. The staged one
    // (B, C): a reward at every stage, the move to another side, C's last-stage barrage.
    enum class Script { Opening, Staged };

    // An attack fired while the boss sweeps along its edge, and the gap before the next.
    struct SweepFire {
        int32_t kind;
        double gap;
    };

    int32_t health;
    int32_t points;
    int32_t stages;
    // (sx, sy) by damage stage: the edge the hull faces (0, 1 is the top).
    int32_t faceSigns[kMaxStages][2];
    Script script;
    // The speed of the sweep along the edge.
    float sweepSpeed;
    // The attack kind of the launches that follow a sweep: 5 chicks, 6 chickens.
    int32_t launchKind;
    // The sweep's attack by damage stage.
    SweepFire sweepFire[kMaxStages];
    // Every other sweep fires the aimed cannon instead.
    bool cannonSweeps;
    // Whether reaching a damage stage sends the hull away to the side of that stage.
    bool switchesSidesAt[kMaxStages];
    // The damage stage whose beam leads into the barrage of warning lines and pink beams at
    // random angles (-1: none).
    int32_t barrageStage;
    // The wreck stays and blows up in place, with no atom and no gift; otherwise it retreats.
    bool finalWreck;
};

// The rows (BossHenterpriseForms.cpp).
extern const HenterpriseForm kHenterpriseFormA;
extern const HenterpriseForm kHenterpriseFormB;
extern const HenterpriseForm kHenterpriseFormC;
