// Bent-quad scenery: the mesh, its bend and its convulsions.
#include "levels/scenery/SceneryBentQuad.h"

#include <algorithm>
#include <cmath>

#include "fx/EffectDetail.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "property/PropertyPointer.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(SceneryBentQuad, Scenery, class_ids::SceneryBentQuad)

SceneryBentQuad::SceneryBentQuad() {
    bOwnsSkin = true;
    pRefQuad = findGameResource<Quad>(u"qorbelmaw:0");
}

void SceneryBentQuad::addPropertiesTo(PropertyContainer* container) {
    Scenery::addPropertiesTo(container);
    container->addChild(new PropertyPointer(u"pRefQuad", Property::RESOURCE, &pRefQuad, &Quad::classRecord));
    container->addChild(new PropertyBool(u"bMirrorSkin", 0, &bMirrorSkin));
    container->addChild(new PropertyFloat(u"baseBendAngle", 0, &baseBendAngle));
}

MeshSkin* SceneryBentQuad::mesh() const { return static_cast<MeshSkin*>(pSkin); }

float SceneryBentQuad::wrapBendAngle(float angle) {
    // One step instead of adding turns one at a time: a huge angle, where a turn no longer
    // changes a single-precision value, would never come back into range.
    if (!std::isfinite(angle)) return 0.0f;
    return std::remainder(angle, kAngleTwoPi);
}

void SceneryBentQuad::bendBy(float angle) {
    baseBendAngle = wrapBendAngle(baseBendAngle + angle);
    onEdited();
}

void SceneryBentQuad::netPostReplicate() {
    Scenery::netPostReplicate();
    if (!std::isfinite(baseBendAngle)) baseBendAngle = 0.0f;
    Skin* old = pSkin;
    pSkin = nullptr;
    delete old;
    if (!pRefQuad) return;
    auto* skin = new MeshSkin();
    if (effectDetailLevel() >= 1)
        skin->init(16, 4);
    else
        skin->init(8, 2);
    skin->setQuad(pRefQuad, false, bMirrorSkin, false);
    setSkin(skin);
    deform();
}

void SceneryBentQuad::onEdited() {
    updateVisuals();
    deform();
}

void SceneryBentQuad::addConvulsion(float intensity, double timeFactor) {
    Convulsion c;
    c.rate = timeFactor;
    c.intensity = intensity;
    convulsions_.push_back(c);
}

void SceneryBentQuad::deform() {
    MeshSkin* skin = mesh();
    if (!skin) return;
    std::fill(skin->outerFactors.begin(), skin->outerFactors.end(), 1.0f);
    std::fill(skin->innerFactors.begin(), skin->innerFactors.end(), 1.0f);
    std::fill(skin->columnOffsets.begin(), skin->columnOffsets.end(), 0.0f);
    for (const Convulsion& c : convulsions_) {
        const float centre = convulsionCentre(c.progress);
        skin->addRadiusBulge(centre, 0.5f, c.intensity, 0.0f, 0.25f, 1.0f, 1.0f);
        skin->addAngleBulge(centre, 0.5f, 0.1f, 0.0f, 0.25f, 1.0f, 1.0f);
    }
    skin->layoutArc(baseBendAngle);
    skin->updateStrips();
    updateVisuals();
}

void SceneryBentQuad::tick(double time, double dt) {
    Scenery::tick(time, dt);
    for (Convulsion& c : convulsions_) c.progress += float(c.rate * dt);
    convulsions_.erase(std::remove_if(convulsions_.begin(), convulsions_.end(),
                                      [](const Convulsion& c) { return c.progress > 1.0f; }),
                       convulsions_.end());
    deform();
}
