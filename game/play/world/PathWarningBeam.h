// A line along a Bezier path that warns where a strike will land: the strip "warningBeam:0"
// laid on a copy of the path, its texture scrolling along it; it removes itself after its
// lifetime. Local only: never registered; the caller appends it to a container.
#pragma once

#include "render/Renderable.h"
#include "world/BezierPath.h"

class TrailSkin;
class Quad;

class PathWarningBeam : public Renderable {
public:
    static constexpr int32_t kSegments = 32;
    static constexpr double kLifetime = 1.0;
    static constexpr float kScrollRate = -0.25f; // sprite widths per second

    explicit PathWarningBeam(const BezierPath& path);
    ~PathWarningBeam() override;

    // Scrolls, fades over the last quarter of its life and marks itself deleted at its end.
    void tick(double time, double dt) override;

    TrailSkin* strip() const { return strip_; }

    BezierPath path; // a copy: the strike that made the beam may go first
    double lifetime;
    double age = 0.0;

protected:
    PathWarningBeam(const BezierPath& path, Quad* sprite, double lifetime);

private:
    TrailSkin* strip_ = nullptr; // owned as the skin
};
