// The bolt-firing saucer: every 5 to 20 seconds a pair of bolts down the play field; when it
// is shot down its pilot, a chick, bails out of the dome and roams the screen until shot.
// The passive kind fires only when a navigation command fires its attack.
#pragma once

#include "hazards/Ufo.h"

class UfoPilot23 : public Ufo {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    UfoPilot23();
    // Ufo's, then health planet x 200 + 500.
    void createNavigator() override;
    // Mode 0 only: two bolts pi/16 either side of straight down the play field.
    void attack(float x, float y, float z, int32_t mode) override;
    // Ufo's death, then (server) the pilot chick bails out.
    void die(GameObject* killer) override;

    static int32_t healthFor(int32_t planet) { return planet * 200 + 500; }
};

class UfoPilot23Passive final : public UfoPilot23 {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    UfoPilot23Passive();
};
