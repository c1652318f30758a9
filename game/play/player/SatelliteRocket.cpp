// The rocket satellite.
#include "player/SatelliteRocket.h"

#include <algorithm>

#include "audio/Sound.h"
#include "fx/GameResources.h"
#include "object/RoleServerScope.h"
#include "render/Quad.h"
#include "world/ClassIdsPlayer.h"

QOV_RUNTIME_CLASS_ID(SatelliteRocket, SatelliteArmed, class_ids::SatelliteRocket)

namespace {
// The three rockets' places, sizes and colours from q = 0 to q = 1, and the shots left below
// which each is hidden.
struct RocketPlace {
    float x0, y0, x1, y1;
    float scale0, scale1;
    uint32_t colour0, colour1;
    int32_t hiddenAtOrBelow;
};
constexpr RocketPlace kPlaces[3] = {
    {-15.0f, 10.0f, -10.0f, 10.0f, 0.0f, 0.5f, 0x00808080u, 0xFF808080u, 2},
    {-10.0f, 10.0f, -5.0f, -10.0f, 0.5f, 0.75f, 0xFF808080u, 0xFFCCCCCCu, 1},
    {-5.0f, -10.0f, 0.0f, 0.0f, 0.75f, 1.0f, 0xFFCCCCCCu, 0xFFFFFFFFu, 0},
};

uint32_t blendColour(uint32_t a, uint32_t b, float q) {
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float ca = static_cast<float>((a >> shift) & 0xFFu), cb = static_cast<float>((b >> shift) & 0xFFu);
        out |= static_cast<uint32_t>(ca + (cb - ca) * q) << shift;
    }
    return out;
}
} // namespace

SatelliteRocket::SatelliteRocket() {
    satelliteType = kType;
    ammoCapacity = 3;
    spinUpTime = 0.0;
    autoFireInterval = 999.0;
    refireDelay = 3.0;
    // Only the rockets are drawn, never a body of its own.
    pSkin = nullptr;
    Quad* rocket = findGameResource<Quad>(u"satelliteRocket:0");
    for (Renderable& r : rockets) {
        r.pSkin = rocket;
        r.bSkipVisibility = true;
    }
}

SatelliteRocket::~SatelliteRocket() {
    for (Renderable& r : rockets) r.pSkin = nullptr;
}

void SatelliteRocket::local_shoot(const RpcPosition& at, float angle) {
    SatelliteArmed::local_shoot(at, angle);
    makeProjectile(at.value, angle, 0.0f, 0.0f, kRocketSpeed);
    reload.setValue(0.0f);
    reload.setTarget(1.0f, 0.0f);
    playSound(findGameResource<Sound>(u"satelliteRocketFire"), at.value.x, at.value.y, 0.0f, 0.0f, 0.0f);
}

void SatelliteRocket::tick(double time, double dt) {
    SatelliteArmed::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer) return;
    reload.tick(time, dt);
    const float q = std::clamp((reload.value - 0.5f) * 2.0f, 0.0f, 1.0f);
    const int32_t remaining = ammoCapacity - shotsUsed;
    for (int i = 0; i < 3; ++i) {
        const RocketPlace& p = kPlaces[i];
        Renderable& r = rockets[i];
        r.position = V3(p.x0 + (p.x1 - p.x0) * q, p.y0 + (p.y1 - p.y0) * q, 0.0f);
        const float s = p.scale0 + (p.scale1 - p.scale0) * q;
        r.scale = V3(s, s, 1.0f);
        r.color = blendColour(p.colour0, p.colour1, q);
        r.bHidden = remaining <= p.hiddenAtOrBelow;
        r.setPostXform(&xform);
        r.updateVisuals();
    }
}

void SatelliteRocket::render() {
    SatelliteArmed::render();
    for (Renderable& r : rockets)
        if (r.pSkin) r.render();
}
