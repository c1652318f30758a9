// The waves of the planets played on levels: they build nothing of their own. While the wave
// runs, the server fires each of the level's triggers that the camera has passed inside the
// wave's section of the rail, by a call that spawns the trigger's objects on every side. The
// tenth wave of such a planet is its boss wave, with the planet's boss title.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "waves/TableWave.h"

class EditorLevel;
class GameController;

class WavePlanetLevel : public TableWave {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    WavePlanetLevel();
    // The boss flag and title of the planet's tenth wave, then the base start.
    void local_startWave() override;
    void local_createWave() override {}
    // The children, then (on the server) the triggers the camera has passed and a collider for
    // each of the level's collision circles that has come into view.
    void tick(double time, double dt) override;

    // Fires the trigger of the current level with the editor UID; an unknown UID (a peer's
    // level that differs) is reported and changes nothing.
    void fireTriggerPoint(int32_t uid);
    void local_fireTriggerPoint(int32_t uid);

    // Whether a trigger at rail distance `activation` fires: inside the wave's section, from its
    // start up to the next section's start (exclusive), and passed by the camera.
    static bool firesAt(float activation, float sectionStart, float camera, float nextSection);
    // The boss title of a level planet's tenth wave (0 for any other planet).
    static int32_t bossTitle(int32_t planet);

private:
    static void giveCollidersInView(GameController* gc, EditorLevel* level);
};

QOV_DECLARE_RPC(WavePlanetLevelRpcFireTriggerPoint, &WavePlanetLevel::local_fireTriggerPoint, RPC::BOTH_SIDES);

// The second wave of the storm planet: a level wave that also switches to the planet's music.
class WavePlanetMusic : public WavePlanetLevel {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void local_createWave() override;
};
