// The galaxy picture behind the intro and the route map, with glints appearing over it every
// 0.1 to 0.5 s anywhere in an area three times the screen around the origin. Local only.
#pragma once

#include "object/QovBase.h"

class Renderable;

class GalaxyBackdrop : public QovBase {
public:
    // The "galaxy:0" picture at the origin as its one child.
    GalaxyBackdrop();
    ~GalaxyBackdrop() override;

    // The children first; then, once the time passes the next glint time, a glint (never on
    // the first tick) and the next glint time 0.1 to 0.5 s later.
    void tick(double time, double dt) override;

    double nextGlintTime = 0.0;
    Renderable* picture = nullptr; // the first child
};
