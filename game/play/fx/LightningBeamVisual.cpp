// Lightning beams.
#include "fx/LightningBeamVisual.h"

#include "effects/EffectRandom.h"
#include "fx/ElectricityArcSkin.h"
#include "fx/GameResources.h"
#include "render/Quad.h"

LightningBeamVisual::LightningBeamVisual()
    : ArcBeamVisual(ElectricityArcSkin::JITTER, kKnots, findGameResource<Quad>(u"lightning:0")) {}

void LightningBeamVisual::setBeamShape(float length, float bend, bool) { shape(length, bend); }

void LightningBeamVisual::tick(double time, double dt) {
    if (!bHidden) {
        arc_->textureOffset = effectRandom();
        arc_->tick(time, dt);
    }
    Renderable::tick(time, dt);
}
