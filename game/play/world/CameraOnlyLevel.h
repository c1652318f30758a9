// A level of nothing but a camera: no rail, no trigger points, nothing drawn. The scenery's
// debug screens move its camera to show the depth-dependent backgrounds; tests and benchmarks
// use it where the background reads a level camera.
#pragma once

#include "world/LevelView.h"

class CameraOnlyLevel : public LevelView {
public:
    explicit CameraOnlyLevel(float cameraY = 0.0f) : camera(0.0f, cameraY, 0.0f) {}
    int32_t railNodeCount() const override { return 0; }
    const RailNode* railNode(int32_t) const override { return nullptr; }
    void setCameraPosition(float x, float y, float z) override { camera = V3(x, y, z); }
    V3 cameraPosition() const override { return camera; }
    void renderView() override { ++viewsDrawn; }
    void resetTriggerPoints() override {}
    void tick(double, double) override {}

    V3 camera;
    int viewsDrawn = 0;
};
