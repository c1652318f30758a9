// Ribbon paths of the level's scenery.
#include "levels/placements/EditorBezierSkin.h"

#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyPointer.h"
#include "property/PropertyRPC.h"
#include "render/Quad.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorBezierSkin, EditorBezierPath, class_ids::EditorBezierSkin)
QOV_RPC_CLASS(EditorBezierSkinRpcConstruct, class_ids::EditorBezierSkinRpcConstruct)

EditorBezierSkin::EditorBezierSkin() { bOwnsSkin = true; }

void EditorBezierSkin::onEdited() {
    EditorBezierPath::onEdited();
    applySkinSettings();
}

std::unique_ptr<PropertyPointer> EditorBezierSkin::getSkinSlot() {
    return std::make_unique<PropertyPointer>(u"pRefQuad", Property::RESOURCE, &pRefQuad, &Quad::classRecord);
}

void EditorBezierSkin::addPropertiesTo(PropertyContainer* container) {
    EditorBezierPath::addPropertiesTo(container);
    container->addChild(new PropertyPointer(u"pRefQuad", Property::RESOURCE, &pRefQuad, &Quad::classRecord));
    container->addChild(new PropertyInt(u"deformSegments", 0, &deformSegments));
    container->addChild(new PropertyBool(u"bSkinMap1to1", 0, &bSkinMap1to1));
    container->addChild(new PropertyFloat(u"skinThicknessScale", 0, &skinThicknessScale));
    container->addChild(new PropertyFloat(u"skinBulge", 0, &skinBulge));
    container->addChild(new PropertyFloat(u"skinOffcenter", 0, &skinOffcenter));
    container->addChild(new PropertyRPC<EditorBezierSkinRpcConstruct>(u"construct", Property::CONSTRUCTOR, this));
}

void EditorBezierSkin::netPostReplicate() {
    EditorBezierPath::netPostReplicate();
    Skin* old = pSkin;
    pSkin = nullptr;
    if (old) old->destroy();
    setSkin(new BezierStripSkin(this));
}

void EditorBezierSkin::netPostReplicate2() {
    EditorBezierPath::netPostReplicate2();
    applySkinSettings();
}

BezierStripSkin* EditorBezierSkin::strip() const { return dynamic_cast<BezierStripSkin*>(pSkin); }

void EditorBezierSkin::applySkinSettings() {
    BezierStripSkin* skin = strip();
    if (!skin) return;
    skin->setSegments(deformSegments);
    skin->rebuild();
    skin->bMap1to1 = bSkinMap1to1;
    skin->rebuild();
    // A null reference clears the ribbon's and lays nothing.
    skin->setQuad(pRefQuad);
    skin->thicknessScale = skinThicknessScale;
    skin->rebuild();
    skin->bulge = skinBulge;
    skin->rebuild();
    skin->offcenter = skinOffcenter;
    skin->rebuild();
    updateVisuals();
}

void EditorBezierSkin::local_construct(RpcResource<Quad> quad) {
    pRefQuad = quad;
    const float w = pRefQuad ? pRefQuad->width : 0.0f;
    addVertex(-w / 2.0f, 0.0f, 0.0f);
    addVertex(w / 2.0f, 0.0f, 0.0f);
}

void EditorBezierSkin::stripPoint(V3* out, float distance, float* heading) const {
    *out = evaluate(distance, heading, false, false);
}
