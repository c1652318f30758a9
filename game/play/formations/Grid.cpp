// Formation grids: parameters, replication, the lattice and knot queries.
#include "formations/Grid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Format.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "enemies/nav/Navigator.h"
#include "formations/NavGotoBezier.h"
#include "fx/GameResources.h"
#include "object/RoleClientScope.h"
#include "render/DrawFunctions.h"
#include "render/MeshSkin.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "render/VertexBuffer.h"
#include "render/device/RenderDevice.h"
#include "wire/Packet.h"
#include "world/ClassIdsFormations.h"
#include "world/LevelView.h"

QOV_RUNTIME_CLASS_ID(Grid, Enemy, class_ids::Grid)
QOV_RPC_CLASS(GridRpcBindLifetimeTo, class_ids::GridRpcBindLifetimeTo)
QOV_RPC_CLASS(GridRpcSetupFromEditor, class_ids::GridRpcSetupFromEditor)
QOV_RPC_CLASS(GridRpcSetSize, class_ids::GridRpcSetSize)
QOV_RPC_CLASS(GridRpcSetOptions, class_ids::GridRpcSetOptions)
QOV_RPC_CLASS(GridRpcSetRadial, class_ids::GridRpcSetRadial)
QOV_RPC_CLASS(GridRpcSetWaveEffect, class_ids::GridRpcSetWaveEffect)
QOV_RPC_CLASS(GridRpcSetRippleEffect, class_ids::GridRpcSetRippleEffect)
QOV_RPC_CLASS(GridRpcSetThicknessOffCenter, class_ids::GridRpcSetThicknessOffCenter)
QOV_RPC_CLASS(GridRpcSetThicknessBulge, class_ids::GridRpcSetThicknessBulge)
QOV_RPC_CLASS(GridRpcSetDeformBezierAlignment, class_ids::GridRpcSetDeformBezierAlignment)
QOV_RPC_CLASS(GridRpcRebuild, class_ids::GridRpcRebuild)

namespace {

constexpr double kTwoPi = 6.283185307179586;
// The debug drawing: shown under the game's debug flag, the lattice faint, the knots white.
constexpr int32_t kGridDebugBit = 0x100;
constexpr uint32_t kLatticeColour = 0x40ffffffu;
constexpr uint32_t kKnotColour = 0xffffffffu;
// A path shorter than this cannot carry a grid: the rectangle is laid out instead.
constexpr float kShortestPath = 1.0e-3f;

// The path as the lattice's layout asks for it (by reference, distances along the whole path).
struct PathForLayout {
    const BezierPath& path;
    void evaluate(V3& point, float distance, float* heading, bool before, bool after) const {
        path.evaluate(&point, distance, heading, before, after);
    }
};

void doHalfDouble(Packet* packet, double& value) {
    float f = static_cast<float>(value);
    packet->doHalf(f);
    if (!packet->isWriting()) value = f;
}

} // namespace

Grid::Grid() : lifetimeBinding(this), pMesh(std::make_unique<MeshSkin>()) {
    countsTowardTotal = 0;
    haloAllowed = 0;
    bPrimary = false;
    bSecondary = false;
}

Grid::~Grid() { lifetimeBinding.setTarget(nullptr); }

float Grid::advancePhase(float phase, double timeFactor, double dt) {
    double p = std::fmod(static_cast<double>(phase) + timeFactor * dt, kTwoPi);
    if (p < 0.0) p += kTwoPi;
    float f = static_cast<float>(p);
    // Rounding to single precision can land on 2 pi itself.
    if (f >= static_cast<float>(kTwoPi)) f = 0.0f;
    return f;
}

void Grid::tick(double time, double dt) {
    Enemy::tick(time, dt);
    if (navigator) navigator->tick(time, dt);
    if (postEffectWaveLocal_bEnable)
        postEffectWaveLocal_phase = advancePhase(postEffectWaveLocal_phase, postEffectWaveLocal_timeFactor, dt);
    if (postEffectRippleLocal_bEnable)
        postEffectRippleLocal_phase =
            advancePhase(postEffectRippleLocal_phase, postEffectRippleLocal_timeFactor, dt);
    local_rebuild();
    if (navigator) {
        position = navigator->getPosition();
        rotation = V3(0.0f, 0.0f, navigator->getHeading());
    }
    updateVisuals();
    bTicked_ = true;
    const RoleClientScope scope;
    if (!scope.isClient && bLifetimeBound && !lifetimeBinding.getTarget()) bDeleted = true;
}

void Grid::placeBeforeFirstTick() {
    if (bTicked_ || !navigator) return;
    position = navigator->getPosition();
    rotation = V3(0.0f, 0.0f, navigator->getHeading());
    updateVisuals();
}

// The lattice is a formation aid only: nothing is drawn in play.
void Grid::render() {
    if (!(render_device::debugFlags() & kGridDebugBit)) return;
    Enemy::render();
    if (!pMesh || pMesh->knotsX < 1 || pMesh->knotsY < 1) return;
    const int32_t columns = pMesh->knotsX, rows = pMesh->knotsY;
    std::vector<V3> knots(size_t(columns) * size_t(rows));
    for (int32_t r = 0; r < rows; ++r)
        for (int32_t c = 0; c < columns; ++c) getKnotPosition(&knots[size_t(r * columns + c)], c, r, nullptr, false);
    const auto vertex = [](const V3& p, uint32_t colour) { return Vertex{p.x, p.y, p.z, colour, 0.0f, 0.0f}; };
    // The lattice: from every knot to the next of its row and the next of its column.
    std::vector<Vertex> lines;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            const V3& at = knots[size_t(r * columns + c)];
            if (c + 1 < columns) {
                lines.push_back(vertex(at, kLatticeColour));
                lines.push_back(vertex(knots[size_t(r * columns + c + 1)], kLatticeColour));
            }
            if (r + 1 < rows) {
                lines.push_back(vertex(at, kLatticeColour));
                lines.push_back(vertex(knots[size_t((r + 1) * columns + c)], kLatticeColour));
            }
        }
    }
    if (!lines.empty()) drawUntextured(lines.data(), int32_t(lines.size()), PRIMITIVE_LINELIST);
    std::vector<Vertex> points;
    for (const V3& k : knots) points.push_back(vertex(k, kKnotColour));
    drawUntextured(points.data(), int32_t(points.size()), PRIMITIVE_POINTLIST);
    // The grid's symbol on its first knot.
    if (Skin* symbol = findGameResource<Skin>(u"editor_symbols:1")) {
        Renderable marker;
        marker.setSkin(symbol);
        marker.position = knots.front();
        marker.updateVisuals();
        marker.render();
        marker.pSkin = nullptr;
    }
}

void Grid::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(knotsX);
    packet->doInt(knotsY);
    packet->doHalf(gridWidth);
    packet->doHalf(gridHeight);
    packet->doBool(bColumnMajorHeadings);
    packet->doBool(bInvertHeadings);
    packet->doBool(bRadialGrid);
    packet->doHalf(radialGridRadiusInner);
    packet->doHalf(radialGridRadiusOuter);
    packet->doBool(postEffectWaveLocal_bEnable);
    doHalfDouble(packet, postEffectWaveLocal_timeFactor);
    packet->doHalf(postEffectWaveLocal_phase);
    packet->doHalf(postEffectWaveLocal_amplitude);
    packet->doHalf(postEffectWaveLocal_cycles1);
    packet->doHalf(postEffectWaveLocal_cycles2);
    for (float& v : postEffectWaveLocal_intensity) packet->doHalf(v);
    packet->doBool(postEffectRippleLocal_bEnable);
    doHalfDouble(packet, postEffectRippleLocal_timeFactor);
    packet->doHalf(postEffectRippleLocal_center.x);
    packet->doHalf(postEffectRippleLocal_center.y);
    postEffectRippleLocal_center.z = 0.0f;
    packet->doHalf(postEffectRippleLocal_phase);
    packet->doHalf(postEffectRippleLocal_amplitude);
    packet->doHalf(postEffectRippleLocal_waveLength);
    packet->doHalf(postEffectRippleLocal_decayDistance);
    packet->doBool(postEffectRippleLocal_bPositiveOnly);
    packet->doBool(thicknessOffCenter_bEnable);
    packet->doHalf(thicknessOffCenter_factor);
    packet->doBool(thicknessBulge_bEnable);
    packet->doHalf(thicknessBulge_leftValue);
    packet->doHalf(thicknessBulge_rightValue);
    packet->doHalf(thicknessBulge_sineAmplitude);
    packet->doHalf(postEffectWaveLocal_phase);
    packet->doHalf(postEffectRippleLocal_phase);
    if (!packet->isWriting() && (knotsX < 0 || knotsY < 0 || knotsX > kMaxKnots || knotsY > kMaxKnots))
        packet->setError();
}

void Grid::netPostReplicate() {
    Enemy::netPostReplicate();
    local_rebuild();
}

NavGotoBezier* Grid::currentPathCommand() const {
    if (!navigator) return nullptr;
    NavCommand* head = navigator->getHeadCommand();
    NavCommand* current = head && head->bStarted ? head : navigator->getBaseCommand();
    return dynamic_cast<NavGotoBezier*>(current);
}

void Grid::local_rebuild() {
    if (knotsX < 2 || knotsY < 2) return;
    MeshSkin& m = *pMesh;
    m.init(knotsX, knotsY);
    m.setSize(gridWidth, gridHeight);
    if (thicknessBulge_bEnable)
        m.scaleRadii(thicknessBulge_leftValue, thicknessBulge_rightValue, thicknessBulge_sineAmplitude);
    if (thicknessOffCenter_bEnable) m.shiftRadii(thicknessOffCenter_factor);

    NavGotoBezier* along = currentPathCommand();
    const float length = along && !along->path.isEmpty() ? along->path.getLength() : 0.0f;
    if (along && length >= kShortestPath) {
        const float start = along->getPathPosition() * length - gridWidth * deformBezierAlignment;
        const float end = start + gridWidth;
        for (int32_t j = 0; j < knotsX; ++j) {
            const float u = static_cast<float>(j) / static_cast<float>(knotsX - 1);
            const float t = (start + (end - start) * u) / length;
            if (along->offCenterEnabled()) {
                const float r = along->offCenterAt(t);
                m.outerFactors[size_t(j)] *= 1.0f - r;
                m.innerFactors[size_t(j)] *= 1.0f + r;
            }
            if (along->squeezeEnabled()) {
                const float s = along->squeezeAt(t);
                m.outerFactors[size_t(j)] *= s;
                m.innerFactors[size_t(j)] *= s;
            }
        }
        PathForLayout path{along->path};
        m.layoutAlongPath(path, start, end, -999999.0f, 999999.0f);
        m.setOriginOnSpine(deformBezierAlignment);
    } else if (bRadialGrid) {
        m.layoutRing(radialGridRadiusInner, radialGridRadiusOuter);
    } else {
        m.relayColumns(gridWidth, gridHeight);
    }
    if (postEffectWaveLocal_bEnable) {
        const float* c = postEffectWaveLocal_intensity;
        m.addWave(postEffectWaveLocal_phase, postEffectWaveLocal_amplitude, postEffectWaveLocal_cycles1,
                  postEffectWaveLocal_cycles2, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
    }
    if (postEffectRippleLocal_bEnable)
        m.addRipple(postEffectRippleLocal_center.x, postEffectRippleLocal_center.y, postEffectRippleLocal_center.z,
                    postEffectRippleLocal_phase, postEffectRippleLocal_amplitude, postEffectRippleLocal_waveLength,
                    postEffectRippleLocal_decayDistance, postEffectRippleLocal_bPositiveOnly);
}

void Grid::getKnotPosition(V3* out, int32_t column, int32_t row, float* heading, bool local) {
    MeshSkin& m = *pMesh;
    V3 p;
    float h = 0.0f;
    if (m.knotsX >= 2 && m.knotsY >= 2) {
        const int32_t c = std::clamp(column, 0, m.knotsX - 1);
        const int32_t r = std::clamp(row, 0, m.knotsY - 1);
        const auto knot = [&m](int32_t col, int32_t rw) {
            const Vertex& v = m.at(std::clamp(rw, 0, m.knotsY - 1), std::clamp(col, 0, m.knotsX - 1));
            return V3(v.x - m.origin.x, v.y - m.origin.y, v.z - m.origin.z);
        };
        p = knot(c, r);
        if (heading) {
            V3 d;
            if (!bColumnMajorHeadings) {
                const V3 left = knot(c - 1, r), right = knot(c + 1, r);
                d = bInvertHeadings ? V3(left.x - right.x, left.y - right.y, 0.0f)
                                    : V3(right.x - left.x, right.y - left.y, 0.0f);
            } else {
                const V3 upper = knot(c, r - 1), lower = knot(c, r + 1);
                d = bInvertHeadings ? V3(lower.x - upper.x, lower.y - upper.y, 0.0f)
                                    : V3(upper.x - lower.x, upper.y - lower.y, 0.0f);
            }
            h = std::atan2(d.y, d.x);
        }
    }
    if (local) {
        *out = p;
    } else {
        local2world(out, p.x, p.y, p.z);
        if (navigator) h += navigator->getHeading();
    }
    if (heading) *heading = h;
}

void Grid::bindLifetimeTo(QovBase* object) { GridRpcBindLifetimeTo::call(this, object); }
void Grid::setupFromEditor(int32_t uid) { GridRpcSetupFromEditor::call(this, uid); }
void Grid::setSize(int32_t x, int32_t y, float w, float h) {
    // Sizes beyond the bound change nothing, so they are not sent (a peer refuses them).
    if (x >= 0 && y >= 0 && x <= kMaxKnots && y <= kMaxKnots) GridRpcSetSize::call(this, x, y, w, h);
}
void Grid::setOptions(bool columnMajor, bool invert) { GridRpcSetOptions::call(this, columnMajor, invert); }
void Grid::setRadial(float inner, float outer) { GridRpcSetRadial::call(this, inner, outer); }
void Grid::setWaveEffect(float phase, float amplitude, float cycles1, float cycles2, double timeFactor, float tlx,
                         float tly, float trx, float try_, float blx, float bly, float brx, float bry) {
    GridRpcSetWaveEffect::call(this, timeFactor, phase, amplitude, cycles1, cycles2, tlx, tly, trx, try_, blx, bly, brx,
                               bry);
}
void Grid::setRippleEffect(float cx, float cy, float, float phase, float amplitude, float waveLength, float decay,
                           bool positiveOnly, double timeFactor) {
    GridRpcSetRippleEffect::call(this, timeFactor, cx, cy, phase, amplitude, waveLength, decay, positiveOnly);
}
void Grid::setThicknessOffCenter(float factor) { GridRpcSetThicknessOffCenter::call(this, factor); }
void Grid::setThicknessBulge(float l, float r, float a) { GridRpcSetThicknessBulge::call(this, l, r, a); }
void Grid::setDeformBezierAlignment(float a) { GridRpcSetDeformBezierAlignment::call(this, a); }
void Grid::rebuild() { GridRpcRebuild::call(this); }

void Grid::local_bindLifetimeTo(QovBase* object) {
    lifetimeBinding.setTarget(object);
    bLifetimeBound = true;
}

void Grid::local_setupFromEditor(int32_t uid) {
    GameController* gc = GameController::current();
    LevelView* level = gc ? gc->level.get() : nullptr;
    auto* settings = level ? dynamic_cast<GridEditorSettings*>(level->findMiscObjectByUID(uid)) : nullptr;
    if (settings) {
        settings->sendSettingsTo(this);
        return;
    }
    gameConsoleLine(u"Grid::local_setupFromEditor", formatString(u"Cannot find editor UID %d", uid));
    const RoleClientScope scope;
    if (!scope.isClient) bDeleted = true;
}

void Grid::local_setSize(int32_t x, int32_t y, float w, float h) {
    // Sizes beyond the bound would only allocate: the call is refused as a whole.
    if (x < 0 || y < 0 || x > kMaxKnots || y > kMaxKnots) return;
    knotsX = x;
    knotsY = y;
    gridWidth = w;
    gridHeight = h;
}

void Grid::local_setOptions(bool columnMajor, bool invert) {
    bColumnMajorHeadings = columnMajor;
    bInvertHeadings = invert;
}

void Grid::local_setRadial(float inner, float outer) {
    radialGridRadiusInner = inner;
    radialGridRadiusOuter = outer;
    bRadialGrid = true;
}

void Grid::local_setWaveEffect(double timeFactor, float phase, float amplitude, float cycles1, float cycles2, float tlx,
                               float tly, float trx, float try_, float blx, float bly, float brx, float bry) {
    postEffectWaveLocal_timeFactor = timeFactor;
    postEffectWaveLocal_phase = phase;
    postEffectWaveLocal_amplitude = amplitude;
    postEffectWaveLocal_cycles1 = cycles1;
    postEffectWaveLocal_cycles2 = cycles2;
    const float corners[8] = {tlx, tly, trx, try_, blx, bly, brx, bry};
    std::copy(corners, corners + 8, postEffectWaveLocal_intensity);
    postEffectWaveLocal_bEnable = true;
}

void Grid::local_setRippleEffect(double timeFactor, float cx, float cy, float phase, float amplitude, float waveLength,
                                 float decay, bool positiveOnly) {
    postEffectRippleLocal_timeFactor = timeFactor;
    postEffectRippleLocal_center = V3(cx, cy, 0.0f);
    postEffectRippleLocal_phase = phase;
    postEffectRippleLocal_amplitude = amplitude;
    postEffectRippleLocal_waveLength = waveLength;
    postEffectRippleLocal_decayDistance = decay;
    postEffectRippleLocal_bPositiveOnly = positiveOnly;
    postEffectRippleLocal_bEnable = true;
}

void Grid::local_setThicknessOffCenter(float factor) {
    thicknessOffCenter_factor = factor;
    thicknessOffCenter_bEnable = true;
}

void Grid::local_setThicknessBulge(float l, float r, float a) {
    thicknessBulge_leftValue = l;
    thicknessBulge_rightValue = r;
    thicknessBulge_sineAmplitude = a;
    thicknessBulge_bEnable = true;
}
