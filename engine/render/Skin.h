// The base of every shape a Renderable draws: a rectangle of a width and a height around a
// centre, a pivot (the origin) and a vertex buffer of its own. Deforming skins map points
// between their flat and their deformed shape.
#pragma once

#include "math/V3.h"
#include "object/QovBase.h"
#include "render/VertexBuffer.h"

struct Matrix4;
class Renderable;

class Skin : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    Skin() = default;
    ~Skin() override = default;

    // Subtracts the origin from the translation row.
    virtual Matrix4& applyOrigin(Matrix4& matrix);
    // -width/2 <= x < width/2 and -height/2 <= y < height/2 (z ignored).
    virtual bool isPointInside(float x, float y, float z);
    virtual void draw(Renderable* renderable);
    // (width/2 + centre.x, height/2 + centre.y, centre.z): the corner for the bounding sphere.
    virtual V3* getSizeCorner(V3* out);
    // Flat shape to deformed shape, and back; the Previous forms use the previous frame's
    // shape. The identity here.
    virtual V3* warpPoint(V3* out, float x, float y, float z);
    virtual V3* unwarpPoint(V3* out, float x, float y, float z);
    virtual V3* warpPointPrevious(V3* out, float x, float y, float z);
    virtual V3* unwarpPointPrevious(V3* out, float x, float y, float z);

    // Puts the origin on an anchor of the rectangle, numbered like a keypad (7 8 9 along the
    // top, 1 2 3 along the bottom, 0 and 5 the centre).
    void getAnchorPoint(int32_t anchor);
    // The same offset (without the centre) taken through warpPoint.
    void getWarpedAnchorPoint(int32_t anchor);

    V3 origin;
    V3 centre;
    VertexBuffer vertexBuffer;
    float width = 0.0f;
    float height = 0.0f;

protected:
    // The keypad offset of an anchor in half sizes.
    void anchorOffset(int32_t anchor, float& dx, float& dy) const;
};
