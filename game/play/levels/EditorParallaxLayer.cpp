// Parallax layers of a level.
#include "levels/EditorParallaxLayer.h"

#include "camera/Camera.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorParallaxLayer, Context, class_ids::EditorParallaxLayer)

EditorParallaxLayer::EditorParallaxLayer() { camera->bPixelSnap = false; }

void EditorParallaxLayer::addPropertiesTo(PropertyContainer* container) {
    // A screen's own fields are not level data: only the object base and the scaling are stored.
    QovBase::addPropertiesTo(container);
    auto* scaling = new PropertyContainer(u"parallaxScaling", 0);
    scaling->addChild(new PropertyFloat(u"x", 0, &parallaxScalingX));
    scaling->addChild(new PropertyFloat(u"y", 0, &parallaxScalingY));
    container->addChild(scaling);
}
