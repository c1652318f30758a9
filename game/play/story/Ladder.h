// The ladder-textured ribbon the route map draws behind the travelling ship: a strip as wide
// as the "ladder" picture that follows a path from its start to a distance, the picture
// repeating every texture width along the way.
#pragma once

#include "render/Renderable.h"

class BezierPath;
class Quad;
class Texture;

class Ladder : public Renderable {
public:
    // Segment length of the strip along the path.
    static constexpr float kStep = 12.0f;

    // A quad on "ladder" fitted to the texture, owned and set as the skin.
    Ladder();
    ~Ladder() override;

    // Rebuilds the strip from the path's start to `distance` (negative: 0): trunc(d / 12 + 2)
    // vertex pairs every 12 units, the last ones collapsing onto the end point; uploads once.
    void build(const BezierPath* path, float distance);

    Quad* quad = nullptr;
    Texture* texture = nullptr;
};
