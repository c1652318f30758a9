// Strikes along paths.
#include "world/PathElectroBeam.h"

#include "fx/GameResources.h"
#include "render/Quad.h"

PathElectroBeam::PathElectroBeam(const BezierPath& source)
    : PathWarningBeam(source, findGameResource<Quad>(u"electroBeam1:3"), kLifetime) {}
