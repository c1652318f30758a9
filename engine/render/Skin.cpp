// The plain skin: a rectangle that draws nothing and maps points unchanged.
#include "render/Skin.h"

#include "math/Matrix4.h"

QOV_RUNTIME_CLASS(Skin, QovBase, qovFactory<Skin>)

Matrix4& Skin::applyOrigin(Matrix4& matrix) {
    matrix.m[3][0] -= origin.x;
    matrix.m[3][1] -= origin.y;
    matrix.m[3][2] -= origin.z;
    return matrix;
}

bool Skin::isPointInside(float x, float y, float) {
    return -width / 2 <= x && x < width / 2 && -height / 2 <= y && y < height / 2;
}

void Skin::draw(Renderable*) {}

V3* Skin::getSizeCorner(V3* out) {
    *out = V3(width / 2 + centre.x, height / 2 + centre.y, centre.z);
    return out;
}

V3* Skin::warpPoint(V3* out, float x, float y, float z) {
    *out = V3(x, y, z);
    return out;
}
V3* Skin::unwarpPoint(V3* out, float x, float y, float z) {
    *out = V3(x, y, z);
    return out;
}
V3* Skin::warpPointPrevious(V3* out, float x, float y, float z) {
    *out = V3(x, y, z);
    return out;
}
V3* Skin::unwarpPointPrevious(V3* out, float x, float y, float z) {
    *out = V3(x, y, z);
    return out;
}

void Skin::anchorOffset(int32_t anchor, float& dx, float& dy) const {
    const float w = width / 2, h = height / 2;
    static const int kx[10] = {0, -1, 0, 1, -1, 0, 1, -1, 0, 1};
    static const int ky[10] = {0, -1, -1, -1, 0, 0, 0, 1, 1, 1};
    const int a = (anchor >= 0 && anchor <= 9) ? anchor : 0;
    dx = float(kx[a]) * w;
    dy = float(ky[a]) * h;
}

void Skin::getAnchorPoint(int32_t anchor) {
    float dx, dy;
    anchorOffset(anchor, dx, dy);
    origin = V3(centre.x + dx, centre.y + dy, centre.z);
}

void Skin::getWarpedAnchorPoint(int32_t anchor) {
    float dx, dy;
    anchorOffset(anchor, dx, dy);
    V3 warped;
    warpPoint(&warped, dx, dy, 0.0f);
    origin = warped;
}
