// A generator that keeps a number of its enemies in play: whenever fewer of its members are
// left, the server lets parked ones in until the number is reached or none is left.
#pragma once

#include <cstdint>

#include "formations/ParkingGroup.h"

class GeneratorEveryN : public ParkingGroup {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // As the generator, without the group bonus.
    GeneratorEveryN();

    void tick(double time, double dt) override;

    // Calls on every side (the set-up call first, then the enemies).
    void setup(int32_t numberN);
    void setContainedEnemy(Enemy* enemy);
    // Parks the enemy (the call names this class, so only such a group receives it).
    void local_setContainedEnemy(Enemy* enemy) { local_addMember(enemy); }
    // Creates the Navigator and the container.
    void local_setup(int32_t numberN);

    // The number read from a level file: at least 1, with a warning on the console (as the
    // generator's batch count).
    static int32_t numberFromLevel(int32_t value);

    int32_t numberN = 0;
};

QOV_DECLARE_RPC(GeneratorEveryNRpcSetup, &GeneratorEveryN::local_setup, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GeneratorEveryNRpcSetContainedEnemy, &GeneratorEveryN::local_setContainedEnemy, RPC::BOTH_SIDES);
