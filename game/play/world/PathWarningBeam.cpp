// Warning lines along paths.
#include "world/PathWarningBeam.h"

#include <algorithm>
#include <cmath>

#include "fx/GameResources.h"
#include "render/Quad.h"
#include "world/TrailSkin.h"

PathWarningBeam::PathWarningBeam(const BezierPath& source)
    : PathWarningBeam(source, findGameResource<Quad>(u"warningBeam:0"), kLifetime) {}

PathWarningBeam::PathWarningBeam(const BezierPath& source, Quad* sprite, double life) : path(source), lifetime(life) {
    bSkipVisibility = true;
    strip_ = new TrailSkin(kSegments);
    strip_->setTexture(sprite);
    strip_->bTiled = true;
    strip_->path = &path;
    pSkin = strip_;
    bOwnsSkin = true;
    if (!path.isEmpty()) strip_->buildAlongPath(0.0f, path.getLength(), 0.0f, path.getLength());
    updateVisuals();
}

PathWarningBeam::~PathWarningBeam() = default;

void PathWarningBeam::tick(double time, double dt) {
    Renderable::tick(time, dt);
    age += dt;
    if (age >= lifetime) {
        bDeleted = true;
        return;
    }
    const double fadeStart = 0.75 * lifetime;
    const double fade = age > fadeStart ? (age - fadeStart) / (lifetime - fadeStart) : 0.0;
    color = (color & 0x00FFFFFFu) | (uint32_t(255.0 * (1.0 - std::clamp(fade, 0.0, 1.0))) << 24);
    strip_->textureOffset = float(std::fmod(double(strip_->textureOffset) + kScrollRate * dt, 1.0));
    if (!path.isEmpty()) strip_->buildAlongPath(0.0f, path.getLength(), 0.0f, path.getLength());
}
