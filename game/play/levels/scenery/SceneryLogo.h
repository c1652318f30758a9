// Level scenery that shows a sprite as a softly wobbling round shape that can turn slowly. It
// takes no part in the game's rules and is not drawn at the lowest detail setting.
#pragma once

#include "levels/scenery/Scenery.h"

class Quad;
class WobbleFanQuad;

class SceneryLogo : public Scenery {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The sprite "qorbelmaw:0" until a level file names another.
    SceneryLogo();

    // EditorObject's, then "pRefQuad" (a resource), "rotationRate", "timeFactor".
    void addPropertiesTo(PropertyContainer* container) override;
    // A new wobbling skin from the sprite.
    void netPostReplicate() override;
    void onEdited() override;
    // Wobbles with the time (times timeFactor) and turns by rotationRate while it is seen.
    void tick(double time, double dt) override;
    void render() override;

    WobbleFanQuad* wobble() const;

    Quad* pRefQuad = nullptr;
    double timeFactor = 1.0;
    float rotationRate = 0.0f;
};
