// One of a level's four scenery layers: a screen of its own whose camera follows the level's
// camera scaled by the layer's parallax factors, so that rear layers scroll slower and front
// layers faster than the play field.
#pragma once

#include "screen/Context.h"

class EditorParallaxLayer : public Context {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    EditorParallaxLayer();
    // QovBase's, then the container "parallaxScaling" with "x" and "y".
    void addPropertiesTo(PropertyContainer* container) override;

    float parallaxScalingX = 1.0f;
    float parallaxScalingY = 1.0f;
    float parallaxScalingZ = 1.0f; // not stored
};
