// A spinning, tinted ring that a wave moves about the play field. It lives among the enemies
// only to be moved and sent away: no circles, no health, no attack; as a secondary enemy it
// never keeps the wave open and vanishes with sparks once the primary enemies are gone.
#pragma once

#include "enemies/Enemy.h"

class Portal : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Not counted; the skin "portal:0" where loaded, tinted green.
    Portal();

    // The Navigator, a quarter turn per second, growing to full size over its first second.
    void tick(double time, double dt) override;
    // The enemy's Navigator, then secondary.
    void createNavigator() override;
    // Display sides: sparks and "vanish".
    void leave() override;

    // The size at a time since creation: from 0 to 1 over the first second.
    static float growth(double timeInState);
};
