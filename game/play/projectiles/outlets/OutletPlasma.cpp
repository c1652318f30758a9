// Plasma outlets.
#include "projectiles/outlets/OutletPlasma.h"

#include "fx/PlasmaBeamVisual.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(OutletPlasma, OutletContinuous, class_ids::OutletPlasma)

namespace {
BeamVisual* makePlasma() { return new PlasmaBeamVisual(); }
} // namespace

OutletPlasma::OutletPlasma()
    : OutletContinuous(8, u"plasmaMiss", u"plasmaHit", 1.0f, 1.0f, &makePlasma, u"flareSmall:0", 0xFFFF00FFu) {}

void OutletPlasma::local_hitAt(CollisionCircle* circle, float x, float y, float z) { hitWithGlints(circle, x, y, z); }
