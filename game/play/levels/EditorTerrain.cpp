// Level terrain: the band's geometry, its editing operations and play's solid and bounce tests.
#include "levels/EditorTerrain.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "enemies/nav/LevelCamera.h"
#include "fx/GameResources.h"
#include "levels/EditorLevel.h"
#include "math/Easing.h"
#include "property/PropertyArray.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyRPC.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorTerrain, A99Object, class_ids::EditorTerrain)
QOV_RPC_CLASS(EditorTerrainRpcConstruct, class_ids::EditorTerrainRpcConstruct)
QOV_RPC_CLASS(EditorTerrainRpcResizeTerrain, class_ids::EditorTerrainRpcResizeTerrain)

QovBase* EditorTerrain::homeListIn(EditorLevel* level) { return level->terrainList; }

namespace {

constexpr float kTerrainKeepHeight = -9999.0f;
constexpr float kTerrainHalfPi = 1.5707963705062866f;
constexpr float kTerrainTwoPi = 6.2831854820251465f;

} // namespace

EditorTerrain::EditorTerrain() {
    editorSkin = findGameResource<Skin>(u"editor_icons:4");
    bHasInvXform = true;
    updateVisuals();
}

EditorTerrain::~EditorTerrain() { freeArrays(); }

void EditorTerrain::freeArrays() {
    for (int e = 0; e < 2; ++e) {
        delete[] heights[e];
        delete[] normals[e];
        delete[] headings[e];
        heights[e] = nullptr;
        normals[e] = nullptr;
        headings[e] = nullptr;
    }
}

void EditorTerrain::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(new PropertyInt(u"segments", Property::EDITOR_MARK, &segments));
    container->addChild(new PropertyInt(u"segmentWidth", Property::EDITOR_MARK, &segmentWidth));
    container->addChild(new PropertyArray<float>(u"heights[0]", 0, &heights[0], &segments));
    container->addChild(new PropertyArray<float>(u"heights[1]", 0, &heights[1], &segments));
    container->addChild(new PropertyArray<V3>(u"normals[0]", 0, &normals[0], &segments));
    container->addChild(new PropertyArray<V3>(u"normals[1]", 0, &normals[1], &segments));
    container->addChild(new PropertyArray<float>(u"headings[0]", 0, &headings[0], &segments));
    container->addChild(new PropertyArray<float>(u"headings[1]", 0, &headings[1], &segments));
    container->addChild(new PropertyFloat(u"totalWidth", 0, &totalWidth));
    container->addChild(new PropertyFloat(u"totalHeight", 0, &totalHeight));
    container->addChild(new PropertyBool(u"bUseForCollisions", 0, &bUseForCollisions));
    container->addChild(new PropertyRPC<EditorTerrainRpcConstruct>(u"construct", Property::CONSTRUCTOR, this));
    container->addChild(new PropertyRPC<EditorTerrainRpcResizeTerrain>(u"resizeTerrain", 0, this));
}

bool EditorTerrain::usable() const {
    // Fewer than two vertices leave no segment (the lookup's index would fall below 0), and a
    // width that is not positive makes the lookup's fraction 0/0.
    return segments >= 2 && heights[0] && heights[1] && normals[0] && normals[1] && totalWidth > 0.0f &&
           std::isfinite(totalWidth);
}

V3 EditorTerrain::getVertex(int32_t edge, int32_t i) const {
    if (segments <= 0 || !heights[edge & 1]) return V3();
    const int32_t j = std::clamp(i, 0, segments - 1);
    float x = float(segmentWidth * j) - totalWidth * 0.5f;
    if (i < 0) x -= float(-int64_t(i) * segmentWidth);
    return V3(x, heights[edge & 1][j], 0.0f);
}

V3 EditorTerrain::getNormal(int32_t edge, int32_t i) const {
    if (segments <= 0 || !normals[edge & 1]) return V3(0.0f, 1.0f, 0.0f);
    return normals[edge & 1][std::clamp(i, 0, segments - 1)];
}

int32_t EditorTerrain::segmentIndexAt(float x) const {
    if (!usable()) return 0;
    const float half = totalWidth / 2.0f;
    float t = (x - -half) / (half - -half);
    // A point that is not a number lands on the first vertex.
    if (!(t > 0.0f)) t = 0.0f;
    if (t > 1.0f) t = 1.0f;
    return int32_t(float(segments - 1) * t);
}

bool EditorTerrain::lookup(float lx, Lookup& out) const {
    if (!usable()) return false;
    const float W = totalWidth;
    if (!(lx >= -W * 0.5f && lx <= W * 0.5f)) return false;
    const float t = (lx - -W / 2.0f) / (W / 2.0f - -W / 2.0f);
    int32_t k = int32_t(float(segments - 1) * t);
    k = std::max(k, 0);
    k = std::min(k, segments - 2);
    const float x0 = getVertex(0, k).x, x1 = getVertex(0, k + 1).x;
    float u = (lx - x0) / (x1 - x0);
    if (!(u > 0.0f)) u = 0.0f;
    if (u > 1.0f) u = 1.0f;
    out.k = k;
    out.top = heights[0][k] + (heights[0][k + 1] - heights[0][k]) * u;
    out.bottom = heights[1][k] + (heights[1][k + 1] - heights[1][k]) * u;
    return true;
}

bool EditorTerrain::isPointInside(float x, float y, float z) {
    V3 local;
    world2local(&local, x, y, z);
    Lookup at;
    // No level is ever open for editing here, so the editor's picking handle never applies.
    return lookup(local.x, at) && at.top > local.y && local.y > at.bottom;
}

bool EditorTerrain::collidePoint(float x, float y, float z, V3* velocity) {
    V3 local;
    world2local(&local, x, y, z);
    Lookup at;
    if (!lookup(local.x, at)) return false;
    if (local.y > at.top || at.bottom > local.y) return false;
    const int32_t edge = local.y > (at.top + at.bottom) * 0.5f ? 0 : 1;
    V3 nrm = getNormal(edge, at.k);
    if (edge == 1) nrm = V3(-nrm.x, -nrm.y, -nrm.z);
    const float angle = rotation.z;
    V3 v = velocity->rotatedZ(-angle);
    const float d = v.x * nrm.x + v.y * nrm.y + v.z * nrm.z;
    if (d > 0.0f) return false;
    const float k = d * -2.0f;
    v = V3(v.x + nrm.x * k, v.y + nrm.y * k, v.z + nrm.z * k);
    *velocity = v.rotatedZ(angle);
    return true;
}

void EditorTerrain::updateVertexNormal(int32_t i) {
    const int32_t n = segments;
    i = std::clamp(i, 0, n - 1);
    const int32_t next = std::clamp(i + 1, 0, n - 1), prev = std::clamp(i - 1, 0, n - 1);
    const float w2 = float(2 * segmentWidth);
    for (int e = 0; e < 2; ++e) {
        const float d = heights[e][next] - heights[e][prev];
        normals[e][i] = V3(-d, w2, 0.0f).normalized();
        if (e == 0)
            headings[0][i] = std::atan2(d, w2);
        else
            headings[1][i] = std::atan2(normals[1][i].y, normals[1][i].x) - kTerrainHalfPi;
    }
}

void EditorTerrain::setVertexHeights(int32_t i, float top, float bottom) {
    if (segments <= 0) return;
    i = std::clamp(i, 0, segments - 1);
    if (top == kTerrainKeepHeight) top = heights[0][i];
    if (bottom == kTerrainKeepHeight) bottom = heights[1][i];
    if (bottom > top) bottom = top;
    heights[0][i] = top;
    heights[1][i] = bottom;
    updateVertexNormal(i - 1);
    updateVertexNormal(i);
    updateVertexNormal(i + 1);
    float maxTop = -999999.0f, minBottom = 999999.0f;
    for (int32_t j = 0; j < segments; ++j) {
        maxTop = std::max(maxTop, heights[0][j]);
        minBottom = std::min(minBottom, heights[1][j]);
    }
    totalHeight = maxTop > maxTop - minBottom ? maxTop : maxTop - minBottom;
}

void EditorTerrain::resizeTerrain(int32_t count, int32_t width) {
    // The numbers are typed by the user: a band needs two vertices, and the arrays and the
    // width must stay within what memory and an int hold.
    if (count < 2 || count > kMaxVertices || width < 1 || int64_t(count - 1) * width > INT32_MAX) {
        gameConsoleLine(u"EditorTerrain::resizeTerrain",
                        formatString(u"%d vertices %d apart: refused (2 to %d vertices, at least 1 apart).", count,
                                     width, kMaxVertices));
        return;
    }
    const int32_t oldCount = segments;
    float* oldHeights[2] = {heights[0], heights[1]};
    V3* oldNormals[2] = {normals[0], normals[1]};
    float* oldHeadings[2] = {headings[0], headings[1]};
    count = std::max(count, 0);
    segments = count;
    segmentWidth = width;
    totalWidth = float((count - 1) * width);
    for (int e = 0; e < 2; ++e) {
        heights[e] = new float[size_t(count)];
        normals[e] = new V3[size_t(count)];
        headings[e] = new float[size_t(count)];
        for (int32_t i = 0; i < count; ++i) {
            heights[e][i] = e == 0 ? 256.0f : 0.0f;
            normals[e][i] = V3(0.0f, e == 0 ? 1.0f : -1.0f, 0.0f);
            headings[e][i] = e == 0 ? 1.5707964f : -1.5707964f;
        }
        const int32_t kept = oldHeights[e] ? std::min(oldCount, count) : 0;
        std::copy(oldHeights[e], oldHeights[e] + kept, heights[e]);
        std::copy(oldNormals[e], oldNormals[e] + kept, normals[e]);
        std::copy(oldHeadings[e], oldHeadings[e] + kept, headings[e]);
        delete[] oldHeights[e];
        delete[] oldNormals[e];
        delete[] oldHeadings[e];
    }
    notifyEdited();
}

void EditorTerrain::local_construct() {
    resizeTerrain(256, 32);
    const int32_t n = segments;
    for (int32_t i = 0; i < n; ++i)
        setVertexHeights(i, 400.0f + 300.0f * std::cos(kTerrainTwoPi * float(i) / float(n - 1)), kTerrainKeepHeight);
}

bool EditorTerrain::topNormalAt(float x, float y, float z, V3* normal) {
    if (!isPointInside(x, y, z)) return false;
    V3 local;
    world2local(&local, x, y, z);
    const int32_t k = std::clamp(segmentIndexAt(local.x), 0, std::max(segments - 1, 0));
    *normal = usable() ? getNormal(0, k).rotatedZ(rotation.z) : V3(0.0f, 1.0f, 0.0f);
    return true;
}

void EditorTerrain::clearMarks() {
    for (int e = 0; e < 2; ++e) {
        markFirst[e] = 999999;
        markLast[e] = -1;
    }
}

void EditorTerrain::paintStroke(V3 from, V3 to, bool tops, bool bottoms, bool mark) {
    if (!usable()) return;
    int32_t lo = segmentIndexAt(from.x), hi = segmentIndexAt(to.x);
    float ylo = from.y, yhi = to.y;
    if (lo > hi) {
        std::swap(lo, hi);
        std::swap(ylo, yhi);
    }
    for (int e = 0; e < 2; ++e)
        if (mark || (e == 0 ? tops : bottoms)) {
            markFirst[e] = std::min(markFirst[e], lo);
            markLast[e] = std::max(markLast[e], hi);
        }
    for (int32_t i = lo; i <= hi; ++i) {
        const float y = lo == hi ? ylo : remap(ylo, yhi, float(lo), float(hi), float(i));
        if (tops) setVertexHeights(i, y, kTerrainKeepHeight);
        if (bottoms) setVertexHeights(i, kTerrainKeepHeight, y);
    }
}

void EditorTerrain::smoothMarked(bool whole) {
    if (!usable()) return;
    if (whole)
        for (int e = 0; e < 2; ++e) {
            markFirst[e] = -1;
            markLast[e] = 999999;
        }
    for (int32_t i = 1; i + 1 < segments; ++i) {
        const float top = isMarked(0, i) ? (heights[0][i - 1] + heights[0][i + 1]) * 0.5f : heights[0][i];
        const float bottom = isMarked(1, i) ? (heights[1][i - 1] + heights[1][i + 1]) * 0.5f : heights[1][i];
        setVertexHeights(i, top, bottom);
    }
    // An empty range stays empty (999998 .. 0 marks nothing).
    for (int e = 0; e < 2; ++e) {
        markFirst[e] -= 1;
        markLast[e] += 1;
    }
}
