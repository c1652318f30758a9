// The heavy saucer: fires a wide blue tapering beam straight down the screen, announced by a
// warning, only when its navigation commands fire its attack (mode -1 the warning, 0 the
// beam). It never releases a pilot.
#pragma once

#include "hazards/Ufo.h"

class UfoPilot01 : public Ufo {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    enum { ATTACK_WARNING = -1, ATTACK_BEAM = 0 };

    UfoPilot01();
    // Ufo's, then health (planet + 6) x 250.
    void createNavigator() override;
    void attack(float x, float y, float z, int32_t mode) override;

    static int32_t healthFor(int32_t planet) { return (planet + 6) * 250; }
};
