// A skin of an image that was split into tile textures: one quad per tile that the skin's
// rectangle touches, laid out edge to edge, drawn like any other skin.
#pragma once

#include <vector>

#include "render/Skin.h"

class Quad;

class TiledImage : public Skin {
public:
    TiledImage() = default;
    // Frees the list only: each quad is a skin of its tile texture, which deletes it.
    ~TiledImage() override = default;

    // Reports the plain skin's class: a tiled image stands in for the quad it replaced.
    const RuntimeClass* getRuntimeClass() const override { return &Skin::classRecord; }

    void draw(Renderable* renderable) override;
    // Sizes the image from its quads and lays their vertices out, centred on the local
    // origin with the top row at positive y; uploads.
    void layout();

    int32_t columns = 0;
    int32_t rows = 0;
    int32_t tileCount = 0;
    std::vector<Quad*> tiles; // row-major, not owned
};
