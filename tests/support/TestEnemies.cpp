// The play tests' own enemy classes, registered once for the whole test program.
#include "TestEnemies.h"

QOV_RUNTIME_CLASS(NavigatedTestEnemy, Enemy, qovFactory<NavigatedTestEnemy>)
QOV_RUNTIME_CLASS(StillTestTarget, Enemy, qovFactory<StillTestTarget>)
