// A point on the camera rail that a level object marks for the game (a tentacle's appearance
// and withdrawal, a crystal's removal): the rail distance, 0 for none, and a flag the owner may
// use to switch the point off. The flag is not stored and starts clear on every load.
#pragma once

#include <cstdint>

#include "object/QovBase.h"

class RailActivationLength : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // QovBase's, then "activationLength".
    void addPropertiesTo(PropertyContainer* container) override;
    // Whether the camera at `railDistance` has passed the point (never for a point of 0 or
    // less, nor while the flag is set).
    bool passedBy(float railDistance) const {
        return flag == 0 && activationLength > 0.0f && railDistance > activationLength;
    }

    float activationLength = 0.0f;
    uint8_t flag = 0;
};
