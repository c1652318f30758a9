// Drifting snow in front of a screen: a fixed number of half-transparent flakes that rise
// slowly to the left, turn through the frames of the "snowFlake" sprite, and wrap around a box
// centred on a camera so that the drift never runs dry. The flakes live in one array that the
// field ticks and draws in one loop each; nothing is allocated after construction.
#pragma once

#include <cstdint>
#include <memory>

#include "object/QovBase.h"
#include "scene/SnowFlake.h"

class Camera;
class Texture;

class SnowField : public QovBase {
public:
    // 128 x density flakes (truncated) spread over a box `spread` screens wide and high around
    // the camera, which is not owned. The sprite must be registered with at least one skin.
    SnowField(Camera* camera, float spread, float density);
    ~SnowField() override;

    // Wraps, turns and moves every flake; the field's own state and children are not ticked.
    void tick(double time, double dt) override;
    // Every flake in array order.
    void render() override;

    Camera* camera;
    std::unique_ptr<SnowFlake[]> flakes;
    int32_t count;
    float spread;
    Texture* sprite;
};
