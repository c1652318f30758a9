// Arc-shaped beams.
#include "fx/ArcBeamVisual.h"

#include "fx/ElectricityArcSkin.h"

ArcBeamVisual::ArcBeamVisual(int32_t mode, int32_t knots, Quad* source) {
    bSkipVisibility = true;
    arc_ = new ElectricityArcSkin(mode, knots);
    arc_->setSourceQuad(source);
    arc_->taper = 0.5f;
    pSkin = arc_;
    bOwnsSkin = true;
    shape(kInitialLength, 0.0f);
}

float ArcBeamVisual::widthScaleFor(float length) { return 1.0f + 0.25f * (length / kInitialLength - 1.0f); }

void ArcBeamVisual::shape(float length, float bend) {
    arc_->widthScale = widthScaleFor(length);
    arc_->shapeArc(length, 1.0f, bend);
    arc_->getAnchorPoint(4);
    updateVisuals();
}
