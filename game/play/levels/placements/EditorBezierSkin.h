// A level path that wears a textured ribbon (BezierStripSkin): scenery of the level, cut from a
// reference quad's texture and as thick as that quad is high, laid again whenever the path or
// its settings are read. It spawns nothing.
//
// Its settings come from level files: without a reference quad the ribbon lays nothing, and
// the pair count is kept within the ribbon's bounds.
#pragma once

#include <cstdint>
#include <memory>

#include "levels/scenery/BezierStripSkin.h"
#include "levels/placements/EditorBezierPath.h"

class Quad;

class EditorBezierSkin : public EditorBezierPath, public BezierStripSkin::Path {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    EditorBezierSkin();

    // The path's, then "pRefQuad", "deformSegments", "bSkinMap1to1", "skinThicknessScale",
    // "skinBulge", "skinOffcenter", and its own "construct" action (a quad to lay on).
    void addPropertiesTo(PropertyContainer* container) override;
    // The skin choice sets the reference image.
    std::unique_ptr<PropertyPointer> getSkinSlot() override;
    // The path measured, then the ribbon laid again.
    void onEdited() override;
    // A new ribbon becomes the object's own skin (the previous one goes).
    void netPostReplicate() override;
    // The path's, then the settings onto the ribbon.
    void netPostReplicate2() override;
    // Copies the settings onto the ribbon one by one, each laying it again.
    void applySkinSettings();
    // A new ribbon on a quad: the reference becomes the quad and two vertices a quad's width
    // apart are appended around the object's origin.
    void local_construct(RpcResource<Quad> quad);

    // BezierStripSkin::Path: the path evaluated without extrapolation.
    float stripLength() const override { return totalLength; }
    void stripPoint(V3* out, float distance, float* heading) const override;

    BezierStripSkin* strip() const;

    int32_t deformSegments = 8;
    bool bSkinMap1to1 = false;
    Quad* pRefQuad = nullptr;
    float skinThicknessScale = 1.0f;
    float skinBulge = 0.0f;
    float skinOffcenter = 0.5f;
};

QOV_DECLARE_RPC(EditorBezierSkinRpcConstruct, &EditorBezierSkin::local_construct, RPC::BOTH_SIDES);
