// The in-game background screen behind the play field: starfields and the planets' scenery.
// This first form keeps what the game controller sets (starfield speed and style, hyperspace,
// scroll direction, scenery kind); the drawing of the starfields and sceneries comes with the
// background's own work.
#pragma once

#include <cstdint>

#include "controller/GameScreens.h"
#include "screen/ContextBlender.h"

class ContextBackground : public ContextBlender, public BackgroundScreen {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    void setStarfieldSpeed(float speed, bool hyperspace) override {
        starfieldSpeed = speed;
        bHyperspace = hyperspace;
    }
    void setScrollAngle(float angle) override { scrollAngle = angle; }
    void local_setSceneryKind(int32_t kind) override { sceneryKind_ = kind; }
    void local_setStarfieldStyle(int32_t style) override { starfieldStyle = style; }
    int32_t sceneryKind() const override { return sceneryKind_; }

    float starfieldSpeed = 0.0f;
    bool bHyperspace = false;
    float scrollAngle = 1.5707963705062866f;
    int32_t starfieldStyle = 0;

private:
    int32_t sceneryKind_ = 0;
};
