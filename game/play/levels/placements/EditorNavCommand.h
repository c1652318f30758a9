// One step of a placed enemy's movement in a level. Each kind makes its in-game navigation
// command (spawnInGameNavCommandPartial: created, registered, set up, recorded); the complete
// spawn adds what every step shares: a formation to move relative to, a duration and a blend.
#pragma once

#include <cstdint>

#include "levels/A99Object.h"
#include "property/PropertyRange.h"
#include "math/V3.h"

class EditorEnemy;
class NavCommand;

class EditorNavCommand : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kInterpolations = 18;

    EditorNavCommand();
    // EditorObject's, then "pAttachedFormation", "duration", "influenceInterpolation",
    // "influenceRate".
    void addPropertiesTo(PropertyContainer* container) override;

    // The kind's command, then the shared settings; null (with a console line) for a kind that
    // makes no command. Spawned only through a sequence, never by a trigger: canSpawn stays false.
    NavCommand* spawnInGameCommand(int32_t* spawnSequence);
    virtual NavCommand* spawnInGameNavCommandPartial(int32_t* spawnSequence);

    // A level position carried into the game's view: the level camera and the play field's
    // camera stand at the same depth, so the point moves by the level camera's place on its
    // rail; z is kept.
    static V3 levelToGameView(const V3& p);

    // The blend-in's rate of influence a second: none below 0 (the command would never take
    // over), and from a thousandth of a second on it is the same as at once.
    static constexpr PropertyRange kInfluenceRateRange{0.0, 1000.0};

    EditorEnemy* pAttachedFormation = nullptr;
    double duration = -1.0; // below 0: the kind's own
    int32_t influenceInterpolation = 0;
    float influenceRate = 1.0f;
};
