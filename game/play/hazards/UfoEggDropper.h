// The egg-dropping saucer: every 5 to 20 seconds it aims an egg at a random player's ship,
// released a little to one side; its pilot, a full-grown chicken, bails out when it is shot
// down and roams the screen until shot.
#pragma once

#include "hazards/Ufo.h"
#include "render/Renderable.h"

class UfoEggDropper : public Ufo {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr float kEggSpeed = 150.0f;

    UfoEggDropper();
    ~UfoEggDropper() override;

    void tick(double time, double dt) override;
    // The pilot, the hull, then the overlay.
    void render() override;
    // Ufo's, then health (planet + 5) x 200.
    void createNavigator() override;
    // Server: one egg at a random player's ship (none without a player or ship); every side
    // plays "eggDrop".
    void attack(float x, float y, float z, int32_t mode) override;
    // Ufo's death, then (server) the pilot bails out.
    void die(GameObject* killer) override;

    static int32_t healthFor(int32_t planet) { return (planet + 5) * 200; }
    // The release point r units across the aim line from (x, y).
    static V3 releasePoint(float x, float y, float z, float aim, float r);

    Renderable overlay;

protected:
    void dressPilot(Enemy* pilot) override;
};
