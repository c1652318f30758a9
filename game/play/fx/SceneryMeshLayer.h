// A sprite stretched over the whole play-field screen on a grid that sways slowly, so that the
// picture seems to move: the base of the water caustics and the storm's foreground rain, which
// the background lays over the play field. Local only: never registered, never replicated.
#pragma once

#include <cstdint>

#include "render/Renderable.h"

class MeshSkin;

class SceneryMeshLayer : public Renderable {
public:
    // The columns and rows of the grid.
    static constexpr int32_t kKnotsX = 9;
    static constexpr int32_t kKnotsY = 6;
    // How far past the screen's edges the grid reaches, so the sway never shows an edge.
    static constexpr float kOverscan = 1.1f;

    // The skin (a "name:k" sprite; none in runs without the program's resources) in the
    // colour, over a screen of the size, swaying by `amplitude` units at `speed` radians per
    // second.
    SceneryMeshLayer(const char16_t* skinName, uint32_t colour, int32_t screenWidth, int32_t screenHeight,
                     float amplitude, float speed);
    ~SceneryMeshLayer() override;

    // Advances the sway and bends the grid again.
    void tick(double time, double dt) override;

    MeshSkin* mesh = nullptr; // owned (bOwnsSkin), null without a sprite
    float amplitude;
    float speed;
    float phase = 0.0f;
};
