// The skin of a terrain decoration: a mesh grid whose columns the decoration's terrain edge
// places (one column per terrain segment from the decoration's starting segment), with the
// decoration's taper, nudges, slant and texture options. A strip of eight or more columns draws
// only the columns near the view.
#pragma once

#include "render/MeshSkin.h"

class SceneryTerrainDeco;

class TerrainDecoSkin : public MeshSkin {
public:
    explicit TerrainDecoSkin(SceneryTerrainDeco* deco);

    // Lays the grid out from the decoration and its terrain; nothing without both, or without
    // the decoration's sprite.
    void rebuild();
    void draw(Renderable* renderable) override;

    // The taper factor of column i of n under the decoration's flags (1 without taper).
    static float taperFactor(int32_t flags, int32_t i, int32_t n);

    SceneryTerrainDeco* deco;
};
