// Lightning outlets.
#include "projectiles/outlets/OutletLightning.h"

#include "fx/LightningBeamVisual.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(OutletLightning, OutletContinuous, class_ids::OutletLightning)

namespace {
BeamVisual* makeLightning() { return new LightningBeamVisual(); }
} // namespace

OutletLightning::OutletLightning()
    : OutletContinuous(4, u"lightningMiss", u"lightningHit", 1.0f, 1.0f, &makeLightning, u"flareSmall:1", 0xFFFFFFFFu) {
}

void OutletLightning::local_hitAt(CollisionCircle* circle, float x, float y, float z) {
    hitWithGlints(circle, x, y, z);
}
