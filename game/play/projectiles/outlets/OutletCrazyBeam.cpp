// Positron outlets.
#include "projectiles/outlets/OutletCrazyBeam.h"

#include "world/ClassIdsProjectiles.h"
#include "world/CrazyBeamVisual.h"
#include "world/TrailSkin.h"

QOV_RUNTIME_CLASS_ID(OutletCrazyBeam, OutletContinuous, class_ids::OutletCrazyBeam)

namespace {
BeamVisual* makeCrazyBeam() { return new CrazyBeamVisual(); }
} // namespace

OutletCrazyBeam::OutletCrazyBeam()
    : OutletContinuous(16, u"crazyBeamMiss", u"crazyBeamHit", 2.0f, 0.0f, &makeCrazyBeam, u"flare4:1", 0xFF8000FFu) {}

void OutletCrazyBeam::netPostReplicate() {
    OutletContinuous::netPostReplicate();
    if (auto* visual = dynamic_cast<CrazyBeamVisual*>(beam)) visual->strip()->widthScale = power;
}

void OutletCrazyBeam::local_hitAt(CollisionCircle* circle, float x, float y, float z) {
    hitWithGlints(circle, x, y, z);
}
