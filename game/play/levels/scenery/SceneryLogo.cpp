// Logo scenery.
#include "levels/scenery/SceneryLogo.h"

#include "fx/EffectDetail.h"
#include "fx/GameResources.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDouble.h"
#include "property/PropertyFloat.h"
#include "property/PropertyPointer.h"
#include "render/Quad.h"
#include "scene/WobbleFanQuad.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(SceneryLogo, Scenery, class_ids::SceneryLogo)

SceneryLogo::SceneryLogo() {
    bOwnsSkin = true;
    pRefQuad = findGameResource<Quad>(u"qorbelmaw:0");
}

void SceneryLogo::addPropertiesTo(PropertyContainer* container) {
    Scenery::addPropertiesTo(container);
    container->addChild(new PropertyPointer(u"pRefQuad", Property::RESOURCE, &pRefQuad, &Quad::classRecord));
    container->addChild(new PropertyFloat(u"rotationRate", 0, &rotationRate));
    container->addChild(new PropertyDouble(u"timeFactor", 0, &timeFactor));
}

WobbleFanQuad* SceneryLogo::wobble() const { return static_cast<WobbleFanQuad*>(pSkin); }

void SceneryLogo::netPostReplicate() {
    Scenery::netPostReplicate();
    Skin* old = pSkin;
    pSkin = nullptr;
    delete old;
    setSkin(new WobbleFanQuad());
    onEdited();
}

void SceneryLogo::onEdited() {
    updateVisuals();
    // A sprite without a texture (a level read without the program's resources) has no
    // rectangle to make the fan from: the logo then shows nothing.
    if (!wobble() || !pRefQuad || !pRefQuad->texture) return;
    wobble()->setSkin(pRefQuad);
    wobble()->updateShape(0.0f);
    updateVisuals();
}

void SceneryLogo::tick(double time, double dt) {
    Scenery::tick(time, dt);
    if (!bVisible || !wobble() || !pRefQuad) return;
    if (pRefQuad->texture) wobble()->updateShape(float(timeFactor * time));
    if (rotationRate != 0.0f) {
        rotation.z += rotationRate * float(dt);
        updateVisuals();
    }
}

void SceneryLogo::render() {
    if (effectDetailLevel() >= 1) Scenery::render();
}
