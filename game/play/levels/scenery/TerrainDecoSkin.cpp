// The terrain decoration's strip layout.
#include "levels/scenery/TerrainDecoSkin.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "camera/Camera.h"
#include "levels/EditorTerrain.h"
#include "levels/scenery/SceneryTerrainDeco.h"
#include "math/Angles.h"
#include "render/Quad.h"
#include "math/Matrix4.h"
#include "render/Renderable.h"
#include "render/device/RenderDevice.h"

namespace {

using Deco = SceneryTerrainDeco;

// Columns drawn beyond each side of the view, so that a strip that leans or sways in from
// outside is not cut off.
constexpr int32_t kColumnsBeyondView = 9;
constexpr float kDecoHalfPi = kAnglePi / 2.0f;
constexpr float kDecoQuarterPi = kAnglePi / 4.0f;

} // namespace

TerrainDecoSkin::TerrainDecoSkin(SceneryTerrainDeco* owner) : deco(owner) {}

float TerrainDecoSkin::taperFactor(int32_t flags, int32_t i, int32_t n) {
    const float t = n > 1 ? float(i) / float(n - 1) : 0.0f;
    float w = 1.0f;
    const int32_t taper = flags & (Deco::FLAG_TAPER_IN | Deco::FLAG_TAPER_OUT);
    if (taper == Deco::FLAG_TAPER_IN) w = std::sin(kDecoHalfPi * t);
    if (taper == Deco::FLAG_TAPER_OUT) w = std::sin(kDecoHalfPi * t + kDecoHalfPi);
    if (taper == (Deco::FLAG_TAPER_IN | Deco::FLAG_TAPER_OUT)) w = std::sin(kAnglePi * t);
    const int32_t q = n / 4, m = n - q - 1;
    if ((flags & Deco::FLAG_EASE_IN) && i < q) {
        const float a = 1.0f - float(i) / float(q);
        w = 1.0f - a * a;
    }
    if ((flags & Deco::FLAG_EASE_OUT) && i > m) {
        const float a = float(i - m) / float(q);
        w = 1.0f - a * a;
    }
    return w;
}

void TerrainDecoSkin::rebuild() {
    EditorTerrain* terrain = deco->pTerrain;
    Quad* sprite = deco->pSkinRefQuad;
    if (!terrain || !sprite || terrain->segments <= 0 || !terrain->heights[0] || !terrain->heights[1] ||
        !terrain->normals[0] || !terrain->normals[1])
        return;
    const int32_t flags = deco->skinFlags;
    const int32_t columns = deco->skinSegmentsX, rows = deco->skinSegmentsY;
    init(columns, rows);
    setQuad(sprite, false, false, false);
    float rootV = sprite->v1, tipV = sprite->v0;
    if (flags & Deco::FLAG_FLIP_V) std::swap(rootV, tipV);
    // The texture's width in art units: the sprite spans its share of it.
    const float spanU = sprite->u1 - sprite->u0;
    const float textureWidth = spanU != 0.0f ? std::fabs(sprite->width / spanU) : std::fabs(sprite->width);
    const float spriteHeight = sprite->height;
    const int32_t edge = (flags & Deco::FLAG_EDGE1) ? 1 : 0;
    const float segmentWidth = float(terrain->segmentWidth);
    const V3 tex = deco->skinTexScale;
    V3 n(0.0f, 1.0f, 0.0f);
    float h0 = 0.0f;
    for (int32_t i = 0; i < columns; ++i) {
        const int32_t s = std::clamp(deco->skinStartingSegmentX + i, 0, terrain->segments - 1);
        const float h = terrain->heights[edge][s];
        if (!(flags & Deco::FLAG_UPRIGHT)) n = terrain->normals[edge][s];
        if (i == 0) h0 = h;
        const V3 base(segmentWidth * float(i), h - h0, 0.0f);
        const float along = (flags & Deco::FLAG_U_FROM_SEGMENT) ? float(deco->skinStartingSegmentX + i) : float(i);
        // A sprite without a texture (a level read without the program's resources) has no
        // width to repeat at.
        const float u = textureWidth > 0.0f ? along * segmentWidth / textureWidth / tex.x : 0.0f;
        const float w = taperFactor(flags, i, columns);
        float H = w * tex.y * spriteHeight;
        if (flags & Deco::FLAG_THICKNESS) H = terrain->heights[0][s] - terrain->heights[1][s];
        if (flags & Deco::FLAG_NEGATE) H = -H;
        float tipVHere = tipV;
        if (flags & Deco::FLAG_TIP_V_FOLLOWS) {
            const float dv = H / (tex.y * spriteHeight);
            tipVHere = (flags & Deco::FLAG_FLIP_V) ? rootV - dv : rootV + dv;
        }
        const float lift = w * deco->skinNudge.y + deco->skinNudgeAbs.y;
        V3 root(base.x + n.x * lift, base.y + n.y * lift, base.z + n.z * lift);
        V3 tip(root.x + n.x * H, root.y + n.y * H, root.z + n.z * H);
        root.z = -std::fabs(H) * deco->zSlantRoot;
        tip.z = -std::fabs(H) * deco->zSlantLeaf;
        Vertex top{}, bottom{};
        top.x = tip.x, top.y = tip.y, top.z = tip.z;
        bottom.x = root.x, bottom.y = root.y, bottom.z = root.z;
        top.colour = bottom.colour = 0xFFFFFFFFu;
        top.u = u, top.v = tipVHere;
        bottom.u = u, bottom.v = rootV;
        if (flags & Deco::FLAG_SWAP_UV) {
            std::swap(top.u, top.v);
            std::swap(bottom.u, bottom.v);
        }
        setColumnVertices(i, top, bottom);
        if (flags & Deco::FLAG_BEND) {
            for (int32_t r = 0; r < rows; ++r) {
                const float a = float(r) / float(rows - 1) * kDecoHalfPi + kDecoQuarterPi;
                at(r, i).z += (std::sin(a) - std::sin(kDecoQuarterPi)) * std::fabs(H);
            }
        }
    }
    updateStrips();
    const float last = at(0, columns - 1).x;
    width = last;
    height = last;
    centre = V3(width / 2.0f, 0.0f, 0.0f);
}

void TerrainDecoSkin::draw(Renderable* renderable) {
    if (vertexBuffer.vertices <= 0 || knotsX < 2) return;
    int32_t first = 0, last = knotsX - 1;
    const Camera* camera = render_device::camera();
    if (knotsX >= 8 && camera && renderable->bHasInvXform) {
        // The columns whose x lies in the view (on the strip's plane), in the strip's space.
        float area[4];
        camera->getViewRect(area, 0.0f);
        V3 a, b;
        v3TransformCoord(a, V3(area[0], area[1], 0.0f), renderable->invXform());
        v3TransformCoord(b, V3(area[2], area[3], 0.0f), renderable->invXform());
        const float lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
        const float step = knotsX > 1 ? at(0, knotsX - 1).x / float(knotsX - 1) : 0.0f;
        if (step > 0.0f && std::isfinite(lo) && std::isfinite(hi)) {
            first = std::clamp(int32_t(std::floor(lo / step)) - kColumnsBeyondView, 0, knotsX - 1);
            last = std::clamp(int32_t(std::ceil(hi / step)) + kColumnsBeyondView, 0, knotsX - 1);
        }
    }
    if (last <= first) return;
    vertexBuffer.vertexArray[0].colour = renderable->color;
    for (int32_t r = 0; r + 1 < knotsY; ++r)
        vertexBuffer.draw(texture, PRIMITIVE_TRIANGLESTRIP, 2 * knotsX * r + 2 * first, 2 * (last - first + 1));
}
