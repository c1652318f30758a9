// Generators that release in timed batches.
#include "formations/Generator.h"

#include "base/Format.h"
#include "base/SharedRandom.h"
#include "controller/GameHooks.h"
#include "object/RoleClientScope.h"
#include "world/ClassIdsFormations.h"

QOV_RUNTIME_CLASS_ID(Generator, EnemyGroup, class_ids::Generator)
QOV_RPC_CLASS(GeneratorRpcSetup, class_ids::GeneratorRpcSetup)
QOV_RPC_CLASS(GeneratorRpcSetContainedEnemy, class_ids::GeneratorRpcSetContainedEnemy)

Generator::Generator() {
    countsTowardTotal = 0;
    haloAllowed = 0;
    bPrimary = false;
    bSecondary = false;
}

void Generator::setup(int32_t batch, bool force, double initial, double minimum, double maximum) {
    GeneratorRpcSetup::call(this, initial, minimum, maximum, batch, force);
}

void Generator::setContainedEnemy(Enemy* enemy) { GeneratorRpcSetContainedEnemy::call(this, enemy); }

void Generator::local_setup(double initial, double minimum, double maximum, int32_t batch, bool force) {
    Enemy::createNavigator();
    spawnDelay = initial;
    separationDelayMin = minimum;
    separationDelayMax = maximum;
    batchCount = batch;
    bForceSpawnIfEmpty = force;
    createContainer();
}

int32_t Generator::batchCountFromLevel(int32_t value) {
    if (value >= 1) return value;
    gameConsoleLine(u"Generator::batchCountFromLevel", formatString(u"Batch count %d in the level raised to 1.", value));
    return 1;
}

double Generator::drawInterval(double minimum, double maximum, float r) {
    const float lo = static_cast<float>(minimum);
    const float hi = static_cast<float>(maximum);
    return static_cast<double>(lo + (hi - lo) * r);
}

void Generator::tick(double time, double dt) {
    countParked();
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            spawnDelay -= dt;
            if (spawnDelay <= 0.0 || (bForceSpawnIfEmpty && firstChild == nullptr)) {
                for (int32_t i = 0; i < batchCount; ++i) {
                    Enemy* enemy = firstParked();
                    if (!enemy) break;
                    release(enemy);
                }
                const float r = sharedRandomUnit();
                spawnDelay = drawInterval(separationDelayMin, separationDelayMax, r);
            }
        }
    }
    EnemyGroup::tick(time, dt);
}
