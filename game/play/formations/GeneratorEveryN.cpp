// Generators that keep N enemies in play.
#include "formations/GeneratorEveryN.h"

#include "base/Format.h"
#include "controller/GameHooks.h"
#include "object/RoleClientScope.h"
#include "world/ClassIdsFormations.h"

QOV_RUNTIME_CLASS_ID(GeneratorEveryN, EnemyGroup, class_ids::GeneratorEveryN)
QOV_RPC_CLASS(GeneratorEveryNRpcSetup, class_ids::GeneratorEveryNRpcSetup)
QOV_RPC_CLASS(GeneratorEveryNRpcSetContainedEnemy, class_ids::GeneratorEveryNRpcSetContainedEnemy)

GeneratorEveryN::GeneratorEveryN() {
    countsTowardTotal = 0;
    haloAllowed = 0;
    bPrimary = false;
    bSecondary = false;
    bonusWhenCleared = 0;
}

void GeneratorEveryN::setup(int32_t n) { GeneratorEveryNRpcSetup::call(this, n); }

void GeneratorEveryN::setContainedEnemy(Enemy* enemy) { GeneratorEveryNRpcSetContainedEnemy::call(this, enemy); }

void GeneratorEveryN::local_setup(int32_t n) {
    Enemy::createNavigator();
    numberN = n;
    createContainer();
}

void GeneratorEveryN::tick(double time, double dt) {
    countParked();
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            // Members that died this frame still count until they are taken out of the list;
            // each release adds one child at once (the call runs here too).
            while (countChildren() < numberN) {
                Enemy* enemy = firstParked();
                if (!enemy) break;
                release(enemy);
            }
        }
    }
    EnemyGroup::tick(time, dt);
}

int32_t GeneratorEveryN::numberFromLevel(int32_t value) {
    if (value >= 1) return value;
    gameConsoleLine(u"GeneratorEveryN::numberFromLevel", formatString(u"Number %d in the level raised to 1.", value));
    return 1;
}
