// A visible enemy source on the play field: a target over a rippling disc out of which parked
// enemies emerge, in series of batches, each at the spawner's position of the moment. It stops
// after a budget of releases and starts again once few enough of its enemies are left. It is
// a primary enemy itself with one circle, so the wave waits for it; made secondary, it
// vanishes once the primary enemies are gone.
#pragma once

#include <cstdint>

#include "formations/ParkingGroup.h"
#include "render/Renderable.h"

class MeshSkin;

class Spawner : public ParkingGroup {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int32_t kDefaultBudget = 999;
    enum SpawnerState : int32_t { STATE_IDLE = 0, STATE_SPAWNING = 1, STATE_WAITING = 2 };

    // Primary, not counted; the skin "spawner:0" and the disc over "spawner:1" where loaded.
    Spawner();
    ~Spawner() override;

    // The parked count, the server's series and budget, the disc's ripple on the display
    // sides, then the group's tick.
    void tick(double time, double dt) override;
    // The disc first (display sides), then the spawner.
    void render() override;
    void updateVisuals() override;
    // The vanish on the display sides: a burst and "vanish".
    void leave() override;
    // No member, nothing parked, no queued command, not secondary.
    bool isEmpty() override;

    // Calls on every side (the set-up call first, then the limits and the enemies).
    void setup(int32_t batchesPerSeries, int32_t batchSize, double initialDelay, double seriesDelay,
               double batchDelay);
    void setContainedEnemy(Enemy* enemy);
    // Parks the enemy (the call names this class, so only such a group receives it).
    void local_setContainedEnemy(Enemy* enemy) { local_addMember(enemy); }
    void setLimits(int32_t refillThreshold, int32_t maxMembers);
    void setAliveLimits(int32_t refillThreshold, int32_t maxMembers) { setLimits(refillThreshold, maxMembers); }
    // Creates the Navigator, the container and the circle, and starts spawning.
    void local_setup(double initialDelay, double seriesDelay, double batchDelay, int32_t batchesPerSeries,
                     int32_t batchSize);
    void local_setLimits(int32_t refillThreshold, int32_t maxMembers);
    // Display sides: the flare and "spawnerSpawn" of a batch.
    void spawnEffect();

    double spawnDelay = 0.0;
    double seriesDelay = 0.0;
    double batchDelay = 0.0;
    int32_t batchesPerSeries = 0;
    int32_t batchSize = 0;
    int32_t batchIndex = 0;
    int32_t refillThreshold = 0;
    int32_t maxMembers = kDefaultBudget;
    int32_t spawnBudget = kDefaultBudget;
    Renderable rippleDisc;

private:
    // Server: a fixed target where the spawner stands becomes the enemy's base command, then
    // the parked enemy is let in.
    void releaseHere(Enemy* enemy);
    // Where an enemy let out at `at` is placed: inside the visible area by its circles' reach.
    static V3 releasePoint(Enemy* enemy, V3 at);
    MeshSkin* discSkin_ = nullptr; // owned by the disc
};

QOV_DECLARE_RPC(SpawnerRpcSetup, &Spawner::local_setup, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(SpawnerRpcSetContainedEnemy, &Spawner::local_setContainedEnemy, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(SpawnerRpcSetLimits, &Spawner::local_setLimits, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(SpawnerRpcSpawnEffect, &Spawner::spawnEffect, RPC::CLIENTS_ONLY);
