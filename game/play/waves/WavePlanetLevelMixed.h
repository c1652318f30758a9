// The home planet's waves: level waves (the triggers along the rail as on the other level
// planets) that, in the first nine, also bring in a formation of their own: a swaying grid of
// 11 x 4 knots in the lower middle of the field, filled row by row by birds, saucers and other
// objects that fly up from below the bottom edge. What stands on a knot depends on the wave and
// the knot. The tenth wave is the boss wave and brings nothing of its own.
#pragma once

#include <cstdint>

#include "waves/WavePlanetLevel.h"

class Enemy;
class Grid;

class WavePlanetLevelMixed final : public WavePlanetLevel {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int32_t kColumns = 11;
    static constexpr int32_t kRows = 4;
    static constexpr int32_t kVariants = 9; // the waves with a formation; the tenth has none

    // What stands on a knot.
    enum class Kind : int32_t {
        Anchor,       // holds its knot, invisible and never counted
        Chick,
        Chicken,      // a plain chicken; its torso by the wave
        Ricochet,     // a ricochet chicken
        EggDropper,   // an egg-dropping chicken
        Saucer,
        EggSaucer,    // an egg-dropping saucer
        Astronaut,
        Safebox,
        Sphereship,
        BarrierSphere,
        Chaingun,
        Shell,        // an egg shell holding an enemy of the row (heldKindOf)
    };
    // The object of knot (column, row) in wave `variant` (0 to 8).
    static Kind kindOf(int32_t variant, int32_t column, int32_t row);
    // The enemy a shell of the sixth wave holds, by row.
    static Kind heldKindOf(int32_t row);

    // The base start, then for the formation's waves the pilot's line (and the danger ring below
    // the bottom edge in the first).
    void local_startWave() override;
    void local_createWave() override;

private:
    // The object of knot (column, row), made and set up for this wave (never null).
    Enemy* spawnEnemyOfKind(int32_t column, int32_t row);
};
