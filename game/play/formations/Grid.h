// An invisible formation frame: a lattice of knotsX x knotsY knots that moves with its own
// Navigator and to which enemies are glued, one knot each. The lattice is laid out as a
// rectangle, a ring or along the path of the grid's current path move, shaped column by column
// and swayed by a wave and a ripple; every side rebuilds it each frame from the same values,
// so glued enemies move alike everywhere. Never counted as an enemy; drawn only for debugging.
#pragma once

#include <cstdint>
#include <memory>

#include "enemies/Enemy.h"
#include "formations/GridEditorSettings.h"
#include "formations/GridSettings.h"
#include "math/V3.h"
#include "object/ReferenceLink.h"

class MeshSkin;
class NavGotoBezier;

class Grid : public Enemy, public GridSettings {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The most knots a grid takes in either direction (a larger size is refused).
    static constexpr int32_t kMaxKnots = 256;

    // Not counted, neither primary nor secondary, no halo.
    Grid();
    ~Grid() override;

    // The enemy's tick, the Navigator, the effects' phases, the rebuild, the placement; on the
    // server, a grid whose bound object is gone goes.
    void tick(double time, double dt) override;
    void render() override;
    // After the enemy's: sizes, options, radii, both effects, thickness and the two phases
    // once more.
    void netSerializeState(Packet* packet) override;
    void netPostReplicate() override;

    // The knot at (column, row), clamped into the lattice, in world space with the Navigator's
    // heading added unless `local`; its heading when asked.
    void getKnotPosition(V3* out, int32_t column, int32_t row, float* heading, bool local);
    // Lays the lattice out from the parameters (nothing below 2 x 2 knots).
    void local_rebuild();
    // Before the grid's first tick (a grid parked with its members until their release, and
    // ticked after them in that frame): it stands where its Navigator puts it, so that the
    // knots its members read in their first frame are already where the grid is.
    void placeBeforeFirstTick();
    // The path move the grid lies along now, if any: the running command once started, else
    // the base command.
    NavGotoBezier* currentPathCommand() const;

    // Calls on every side.
    void bindLifetimeTo(QovBase* object);
    // Every side looks up the editor grid of that UID in its own loaded level and sets the
    // grid up from it; a grid whose editor grid is missing (another level file) goes on the
    // server, with a console line.
    void setupFromEditor(int32_t editorUID);
    void local_setupFromEditor(int32_t editorUID);
    void setSize(int32_t knotsX, int32_t knotsY, float gridWidth, float gridHeight);
    void setOptions(bool bColumnMajorHeadings, bool bInvertHeadings);
    void setRadial(float inner, float outer);
    void setWaveEffect(float phase, float amplitude, float cycles1, float cycles2, double timeFactor, float tlx,
                       float tly, float trx, float try_, float blx, float bly, float brx, float bry);
    void setRippleEffect(float centerX, float centerY, float centerZ, float phase, float amplitude, float waveLength,
                         float decayDistance, bool bPositiveOnly, double timeFactor);
    void setThicknessOffCenter(float factor);
    void setThicknessBulge(float leftValue, float rightValue, float sineAmplitude);
    void setDeformBezierAlignment(float alignment);
    void rebuild();
    void local_bindLifetimeTo(QovBase* object);
    void local_setSize(int32_t knotsX, int32_t knotsY, float gridWidth, float gridHeight);
    void local_setOptions(bool columnMajor, bool invert);
    void local_setRadial(float inner, float outer);
    void local_setWaveEffect(double timeFactor, float phase, float amplitude, float cycles1, float cycles2, float tlx,
                             float tly, float trx, float try_, float blx, float bly, float brx, float bry);
    void local_setRippleEffect(double timeFactor, float centerX, float centerY, float phase, float amplitude,
                               float waveLength, float decayDistance, bool bPositiveOnly);
    void local_setThicknessOffCenter(float factor);
    void local_setThicknessBulge(float leftValue, float rightValue, float sineAmplitude);
    void local_setDeformBezierAlignment(float alignment) { deformBezierAlignment = alignment; }

    MeshSkin* mesh() const { return pMesh.get(); }

    ReferenceLink lifetimeBinding;
    bool bLifetimeBound = false;

    // A phase advanced by rate x dt and wrapped into [0, 2 pi).
    static float advancePhase(float phase, double timeFactor, double dt);

private:
    std::unique_ptr<MeshSkin> pMesh;
    bool bTicked_ = false;
};

QOV_DECLARE_RPC(GridRpcBindLifetimeTo, &Grid::local_bindLifetimeTo, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GridRpcSetupFromEditor, &Grid::local_setupFromEditor, RPC::BOTH_SIDES);
QOV_DECLARE_RPC_RANGED(GridRpcSetSize, &Grid::local_setSize, RPC::BOTH_SIDES, {0, 0, Grid::kMaxKnots},
                       {1, 0, Grid::kMaxKnots});
QOV_DECLARE_RPC(GridRpcSetOptions, &Grid::local_setOptions, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GridRpcSetRadial, &Grid::local_setRadial, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GridRpcSetWaveEffect, &Grid::local_setWaveEffect, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GridRpcSetRippleEffect, &Grid::local_setRippleEffect, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GridRpcSetThicknessOffCenter, &Grid::local_setThicknessOffCenter, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GridRpcSetThicknessBulge, &Grid::local_setThicknessBulge, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GridRpcSetDeformBezierAlignment, &Grid::local_setDeformBezierAlignment, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GridRpcRebuild, &Grid::local_rebuild, RPC::BOTH_SIDES);
