// A node of a level's camera rail: where the camera passes, how fast it travels and zooms on
// the segment that starts here, and whether it stops here (1) or stops and starts the next wave
// section (2). The level computes the node's rail metrics once it is read.
#pragma once

#include <cstdint>

#include "levels/A99Object.h"
#include "property/PropertyRange.h"

class EditorCameraRailNode : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    QovBase* homeListIn(EditorLevel* level) override;
    static constexpr int32_t kNodeTypes = 3;

    EditorCameraRailNode();
    // EditorObject's, then "nodeType", "cameraSpeed", "cameraAcceleration", "cameraZoomFactor",
    // "cameraZoomTimeFactor", "directionOfTravel".
    void addPropertiesTo(PropertyContainer* container) override;

    // The view's zoom at the node: the play field's scale, which has a size and stays within a
    // hundred times the screen either way.
    static constexpr PropertyRange kZoomFactorRange{0.01, 100.0};

    int32_t nodeType = 0;
    float cameraSpeed = 25.0f;
    float cameraAcceleration = 25.0f;
    float cameraZoomFactor = 1.0f;
    float cameraZoomTimeFactor = 1.0f;
    float directionOfTravel = -999.0f; // below -9: the segment's own direction

    // Rail metrics, computed by the level after reading (never stored).
    int32_t railIndex = -1;
    int32_t key = -1;
    float segmentLength = 0.0f;
    float startDistance = 0.0f;
};
