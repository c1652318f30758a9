// An invisible enemy source that waves and levels fill with parked enemies: on the server it
// lets a batch of them into play whenever its timer runs out, drawing the next interval between
// two bounds, and at once when everything it let out is gone (when asked to). It counts as one
// primary enemy while anything is parked and goes when it is empty.
#pragma once

#include <cstdint>

#include "formations/ParkingGroup.h"

class Generator : public ParkingGroup {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Not counted, not primary, no halo; group bonus on.
    Generator();

    // The parked count, then on the server the timer and the batches, then the group's tick.
    void tick(double time, double dt) override;

    // Calls on every side (the set-up call first, then the enemies).
    void setup(int32_t batchCount, bool bForceSpawnIfEmpty, double initialDelay, double separationDelayMin,
               double separationDelayMax);
    void setContainedEnemy(Enemy* enemy);
    // Parks the enemy (the call names this class, so only such a group receives it).
    void local_setContainedEnemy(Enemy* enemy) { local_addMember(enemy); }
    // Creates the Navigator and the container.
    void local_setup(double initialDelay, double separationDelayMin, double separationDelayMax, int32_t batchCount,
                     bool bForceSpawnIfEmpty);

    // The next interval for a draw r in [0, 1), in single precision as the timer keeps it.
    static double drawInterval(double minimum, double maximum, float r);
    // A batch count read from a level file: at least 1, with a warning on the console. A
    // generator that releases nothing would count as an enemy for ever and never end its wave.
    static int32_t batchCountFromLevel(int32_t value);

    double spawnDelay = 0.0;
    double separationDelayMin = 0.0;
    double separationDelayMax = 0.0;
    int32_t batchCount = 0;
    bool bForceSpawnIfEmpty = false;
};

QOV_DECLARE_RPC(GeneratorRpcSetup, &Generator::local_setup, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GeneratorRpcSetContainedEnemy, &Generator::local_setContainedEnemy, RPC::BOTH_SIDES);
