// Formation anchors.
#include "enemies/FormationAnchor.h"

#include "enemies/nav/Navigator.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(FormationAnchor, Enemy, class_ids::FormationAnchor)

FormationAnchor::FormationAnchor() {
    countsTowardTotal = 0;
    bPrimary = false;
    bSecondary = false;
}

void FormationAnchor::tick(double time, double dt) {
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->getPosition();
        rotation.z = navigator->getTiltAngle();
    }
    Enemy::tick(time, dt);
}
