// Zone rings.
#include "fx/WarningStrip.h"

#include <algorithm>

#include "fx/GameResources.h"
#include "fx/GameText.h"
#include "font/FontQuad.h"
#include "language/TextIds.h"
#include "render/Quad.h"
#include "render/RingQuad.h"

namespace {

constexpr int32_t kSegments = 48;

} // namespace

WarningStrip::WarningStrip(float x, float y, float z, float ringRadius, uint32_t colour, const WString& caption)
    : radius(ringRadius), baseColour(colour), text(caption) {
    position = V3(x, y, z);
    color = colour & 0x00FFFFFFu;
    if (auto* sprite = findGameResource<Quad>(u"warningStrip:0")) {
        auto* ring = new RingQuad(kSegments);
        ring->vertexBuffer.setVertexCount(2 * kSegments + 2);
        ring->copyTexture(sprite, 8.0f);
        const float half = sprite->height * 0.5f;
        ring->setRadii(std::max(0.0f, radius - half), radius + half);
        pSkin = ring;
        bOwnsSkin = true;
    }
    font = findGameResource<FontQuad>(u"fontSmall");
    updateVisuals();
}

WarningStrip::~WarningStrip() = default;

float WarningStrip::opacityAt(double age) {
    if (age <= 0.0 || age >= kLifetime) return 0.0f;
    const double in = age / kFadeTime, out = (kLifetime - age) / kFadeTime;
    return static_cast<float>(std::min({1.0, in, out}));
}

void WarningStrip::tick(double time, double dt) {
    age += dt;
    if (age >= kLifetime) {
        bDeleted = true;
        return;
    }
    rotation.z += kTurnRate * static_cast<float>(dt);
    const auto alpha = static_cast<uint32_t>(opacityAt(age) * float(baseColour >> 24));
    color = (baseColour & 0x00FFFFFFu) | (alpha << 24);
    updateVisuals();
    Renderable::tick(time, dt);
}

void WarningStrip::render() {
    Renderable::render();
    if (text.empty()) return;
    if (font) font->drawTextAt(position.x, position.y + radius, position.z, color, 0x14, text);
}

SafeZoneStrip::SafeZoneStrip(float x, float y, float z, float ringRadius)
    : WarningStrip(x, y, z, ringRadius, 0xFF00FF00u, gameText(TXT_SAFEZONE)) {}

DangerZoneStrip::DangerZoneStrip(float x, float y, float z, float ringRadius)
    : WarningStrip(x, y, z, ringRadius, 0xFFFF4000u, gameText(TXT_DANGERZONE)) {}
