// The strike along a Bezier path: the strip "electroBeam1:3" laid on a copy of the path,
// flashing for half a second while it fades. Local only: never registered.
#pragma once

#include "world/PathWarningBeam.h"

class PathElectroBeam : public PathWarningBeam {
public:
    static constexpr double kLifetime = 0.5;

    explicit PathElectroBeam(const BezierPath& path);
};
