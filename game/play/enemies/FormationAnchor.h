// An invisible enemy that other enemies' commands attach to: it moves by its own Navigator and
// never dies, so a whole formation follows one chain of commands.
#pragma once

#include "enemies/Enemy.h"

class FormationAnchor : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Not counted, neither primary nor secondary, no circles.
    FormationAnchor();
    // Navigator, then position and rotation from it, then the enemy's tick.
    void tick(double time, double dt) override;
};
