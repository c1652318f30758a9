// Expanding rings.
#include "fx/ExpandingRing.h"

#include <algorithm>

#include "fx/EffectDetail.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"

ExpandingRing::ExpandingRing(Skin* skin, int32_t widthFactor, float x, float y, float z, uint32_t colour,
                             float radius, double delayFraction, double ringRate)
    : maxRadius(radius), baseColour(colour), delay(delayFraction), rate(ringRate) {
    quad_ = dynamic_cast<Quad*>(skin);
    bandWidth = quad_ ? float(widthFactor) * std::abs(quad_->width) : 0.0f;
    bSkipVisibility = true;
    color = colour;
    position = V3(x, y, z);
    if (quad_) {
        mesh_ = new MeshSkin();
        if (effectDetailLevel() >= 1) mesh_->init(64, 6);
        else mesh_->init(32, 2);
        mesh_->setQuad(quad_, false, false, false);
        pSkin = mesh_;
        bOwnsSkin = true;
    }
    bHidden = true; // radius 0 until the delay has passed
    updateVisuals();
}

ExpandingRing::~ExpandingRing() = default;

float ExpandingRing::radiusAt(double p) const {
    double g = delay < 1.0 ? (p - delay) / (1.0 - delay) : (p >= 1.0 ? 1.0 : 0.0);
    g = std::clamp(g, 0.0, 1.0);
    if (bEased) g = g * g;
    if (bReversed) g = p > delay ? 1.0 - g : 0.0;
    return float(g) * maxRadius;
}

void ExpandingRing::layout(float r) {
    if (!mesh_) return;
    const float inner = std::max(0.0f, r - bandWidth);
    mesh_->layoutRing(inner, r);
    mesh_->updateStrips();
}

void ExpandingRing::tick(double time, double dt) {
    Renderable::tick(time, dt);
    progress += rate * dt;
    if (progress >= 1.0) {
        bDeleted = true;
        return;
    }
    const float r = radiusAt(progress);
    bHidden = r <= 0.0f;
    if (bHidden) return;
    const double fade = delay < 1.0 ? std::clamp((progress - delay) / (1.0 - delay), 0.0, 1.0) : 0.0;
    const auto alpha = static_cast<uint32_t>(float(baseColour >> 24) * float(1.0 - fade));
    color = (baseColour & 0x00FFFFFFu) | (alpha << 24);
    layout(r);
    updateVisuals();
}
