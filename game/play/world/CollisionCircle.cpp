// Collision circles: following the owner, the plain, swept, beam and cone tests, replication.
#include "world/CollisionCircle.h"

#include <cmath>

#include "base/Format.h"
#include "font/FontQuad.h"
#include "math/Angles.h"
#include "math/Geometry.h"
#include "net/NetRole.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "render/device/RenderDevice.h"
#include "resource/ResourceManager.h"
#include "wire/Packet.h"
#include "world/CircleList.h"
#include "world/ClassIdsWorld.h"
#include "world/GameObject.h"
#include "world/GameView.h"

QOV_RUNTIME_CLASS_ID(CollisionCircle, QovBase, class_ids::CollisionCircle)
QOV_RPC_CLASS(CollisionCircleRpcSetup, class_ids::CollisionCircleRpcSetup)
QOV_RPC_CLASS(CollisionCircleRpcSetEnabled, class_ids::CollisionCircleRpcSetEnabled)
QOV_RPC_CLASS(CollisionCircleRpcSetPrimary, class_ids::CollisionCircleRpcSetPrimary)
QOV_RPC_CLASS(CollisionCircleRpcSetExcluded, class_ids::CollisionCircleRpcSetExcluded)
QOV_RPC_CLASS(CollisionCircleRpcSetDamageFactor, class_ids::CollisionCircleRpcSetDamageFactor)
QOV_RPC_CLASS(CollisionCircleRpcDamageOwner, class_ids::CollisionCircleRpcDamageOwner)

CollisionCircle::CollisionCircle() = default;

CollisionCircle::~CollisionCircle() { CircleList::circleGone(this); }

void CollisionCircle::moved() {
    if (listEntries_) CircleList::circleMoved(this);
}

void CollisionCircle::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* ownerObject = owner;
    packet->doPointer2(ownerObject);
    packet->doBool(bEnabled);
    packet->doBool(bPrimary);
    packet->doBool(bExcluded);
    packet->doHalf(offset.x);
    packet->doHalf(offset.y);
    packet->doHalf(baseRadius);
    packet->doFloat(damageFactor);
    packet->doHalf(position.x);
    packet->doHalf(position.y);
    if (packet->isWriting()) return;
    if (!packet->hasError() && ownerObject && !ownerObject->isKindOf(&GameObject::classRecord)) packet->setError();
    if (packet->hasError()) {
        moved(); // a position read before the error is filed as it stands
        return;
    }
    owner = static_cast<GameObject*>(ownerObject);
    offset.z = 0.0f;
    position.z = 0.0f;
    radius = owner ? std::fabs(owner->scale.x) * baseRadius : baseRadius;
    previousPosition = position;
    moved();
}

void CollisionCircle::local_setup(GameObject* newOwner, float x, float y, float z, float newRadius) {
    owner = newOwner;
    offset = V3(x, y, z);
    baseRadius = newRadius;
    radius = newRadius;
    update();
    resetSweep();
}

void CollisionCircle::resetSweep() {
    previousPosition = position;
    moved();
}

void CollisionCircle::prefetchEntries() const {
    if (listEntries_) CircleList::prefetch(listEntries_);
}

void CollisionCircle::update() {
    // The lists' entries are filed anew below: fetched while the position is worked out.
    prefetchEntries();
    const int32_t frame = render_device::frameNumber();
    if (frame != lastUpdateFrame) {
        previousPosition = position;
        lastUpdateFrame = frame;
    }
    if (!owner) {
        moved();
        return;
    }
    owner->local2world(&position, offset.x, offset.y, offset.z);
    radius = std::fabs(owner->scale.x) * baseRadius;
    if (GameView* view = GameView::current()) {
        const float* area = view->getVisibleAreaNow();
        bOnScreen = !(position.x + radius < area[0]) && !(position.x - radius > area[2]) &&
                    !(position.y - radius > area[1]) && !(position.y + radius < area[3]);
    }
    moved();
}

namespace {

constexpr int kMostPathSamples = 1 << 16;

// The samples of a path at least a diameter long (d: from the current position back to the
// previous one) against the point p with radius r.
inline bool pathHits(const CollisionCircle& c, float dx, float dy, float dz, float lengthSquared, const V3& p, float r) {
    if (c.radius == 0.0f) return false;
    const V3& at = c.position;
    const V3& before = c.previousPosition;
    // Every sample lies between the two positions: a point farther than the radii from the box
    // around them is missed by all of them. The margin is far above the samples' rounding.
    const float reach = c.radius + r + 1.0e-3f +
                        1.0e-5f * (std::fabs(at.x) + std::fabs(at.y) + std::fabs(at.z) + std::fabs(dx) +
                                   std::fabs(dy) + std::fabs(dz));
    const auto outside = [reach](float q, float a, float b) {
        return a < b ? (q < a - reach || q > b + reach) : (q < b - reach || q > a + reach);
    };
    if (outside(p.x, at.x, before.x) || outside(p.y, at.y, before.y) || outside(p.z, at.z, before.z)) return false;
    // One sample a diameter, but never more than kMostPathSamples: a circle far smaller than its
    // path (a radius near 0 that a server may send, a jump across the field) would otherwise
    // count beyond an int and loop for minutes. A negative radius has no samples.
    const float samples = std::sqrt(lengthSquared) / (2.0f * c.radius) + 1.0f;
    const int n = samples >= float(kMostPathSamples) ? kMostPathSamples : samples > 0.0f ? static_cast<int>(samples) : 0;
    if (n == 0) return false;
    const float step = 1.0f / static_cast<float>(n);
    const float rr = (c.radius + r) * (c.radius + r);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) * step;
        const float cx = at.x + dx * t - p.x, cy = at.y + dy * t - p.y, cz = at.z + dz * t - p.z;
        if (rr > cx * cx + cy * cy + cz * cz) return true;
    }
    return false;
}

} // namespace

bool CollisionCircle::sweepTest(const V3& p, float r) const {
    const float dx = previousPosition.x - position.x, dy = previousPosition.y - position.y,
                dz = previousPosition.z - position.z;
    const float lengthSquared = dx * dx + dy * dy + dz * dz;
    const float diameter = 2.0f * radius;
    if (diameter * diameter > lengthSquared) return overlaps(p, r);
    return pathHits(*this, dx, dy, dz, lengthSquared, p, r);
}

bool CollisionCircle::sweepTestCircle(const CollisionCircle* other) const {
    const float dx = previousPosition.x - position.x, dy = previousPosition.y - position.y,
                dz = previousPosition.z - position.z;
    const float lengthSquared = dx * dx + dy * dy + dz * dz;
    const float diameter = 2.0f * radius;
    if (diameter * diameter > lengthSquared) return other->overlaps(position, radius);
    return pathHits(*this, dx, dy, dz, lengthSquared, other->position, other->radius);
}

bool CollisionCircle::beamTest(const V3& origin, float angle, float length, float halfWidth, bool useSweep,
                               float* distance, float* hitAngle) const {
    const float ux = std::cos(angle), uy = std::sin(angle);
    const float vx = std::cos(angle + kAnglePi / 2.0f), vy = std::sin(angle + kAnglePi / 2.0f);
    const float rx = position.x - origin.x, ry = position.y - origin.y;
    const float R = radius;
    const float along = ux * rx + uy * ry;
    if (along < -R || along > R + length) return false;
    if (R > along) {
        if (R * R > rx * rx + ry * ry) {
            if (distance) *distance = 0.0f;
            if (hitAngle) *hitAngle = std::atan2(ry, rx) + kAnglePi;
            return true;
        }
        if (along < 0.0f) return false;
    }
    const float side = vx * rx + vy * ry;
    if (R + halfWidth > std::fabs(side)) {
        // A circle of no size is a point: the beam reaches it at its distance along the beam.
        const float d = R > 0.0f ? along - R * std::cos(fastAsin(side / R)) : along;
        if (distance) *distance = d;
        if (d > length) return false;
        if (hitAngle) {
            const float hx = origin.x + ux * d, hy = origin.y + uy * d;
            *hitAngle = std::atan2(hy - position.y, hx - position.x);
        }
        return true;
    }
    if (!useSweep) return false;
    const float px = previousPosition.x - origin.x, py = previousPosition.y - origin.y;
    const float sidePrevious = vx * px + vy * py;
    if (side * sidePrevious >= 0.0f) return false;
    if (distance) {
        const float now = std::sqrt(rx * rx + ry * ry), before = std::sqrt(px * px + py * py);
        *distance = before + (now - before) * std::fabs(sidePrevious) / (std::fabs(side) + std::fabs(sidePrevious));
    }
    if (hitAngle) *hitAngle = angle + kAnglePi;
    return true;
}

bool CollisionCircle::isInCone(const V3& origin, float angle, float opening, bool usePrevious) const {
    const float ux = std::cos(angle), uy = std::sin(angle);
    const float vx = std::cos(angle + kAnglePi / 2.0f), vy = std::sin(angle + kAnglePi / 2.0f);
    const float rx = position.x - origin.x, ry = position.y - origin.y;
    const float ahead = ux * rx + uy * ry;
    if (ahead < 0.0f) return false;
    const float side = vx * rx + vy * ry;
    if (ahead * std::sin(opening / 2.0f) > std::fabs(side) - radius) return true;
    if (!usePrevious) return false;
    const float px = previousPosition.x - origin.x, py = previousPosition.y - origin.y;
    if (ux * px + uy * py < 0.0f) return false;
    return (vx * px + vy * py) * side < 0.0f;
}

CollisionCircle::DebugLooks CollisionCircle::findDebugLooks() {
    DebugLooks looks;
    looks.circle = ResourceManager::findInstalled<Skin>(true, u"debugCircle:0");
    looks.font = ResourceManager::findInstalled<FontQuad>(false, u"fontTiny");
    return looks;
}

void CollisionCircle::renderDebug(const DebugLooks& looks) {
    Skin* skin = looks.circle;
    if (!skin || skin->width <= 0.0f) return;
    Renderable temporary;
    temporary.setSkin(skin);
    const float s = radius / (skin->width * 0.5f);
    temporary.position = position;
    temporary.scale = V3(s, s, 1.0f);
    uint32_t colour = bPrimary ? 0xffffff00u : 0xff40ff00u;
    if (damageFactor == 0.0f) colour = (render_device::frameNumber() & 1) ? 0xffffff00u : 0xffff0000u;
    if (!bEnabled) colour = 0xff800000u;
    if (owner && owner->bDormant) colour = 0xff000000u;
    temporary.color = colour;
    temporary.updateVisuals();
    temporary.render();
    temporary.pSkin = nullptr;
    if (damageFactor != 1.0f) {
        if (FontQuad* font = looks.font)
            font->drawTextAt(position.x, position.y, position.z, 0xffffffffu, 0, formatString(u"%.2lf", double(damageFactor)));
    }
}

void CollisionCircle::setup(GameObject* newOwner, float x, float y, float z, float newRadius) {
    (void)z; // not carried: every side places the circle at z = 0 in its owner's frame
    CollisionCircleRpcSetup::call(this, newOwner, x, y, newRadius);
}

void CollisionCircle::local_setupCall(GameObject* newOwner, float x, float y, float newRadius) {
    local_setup(newOwner, x, y, 0.0f, newRadius);
}

void CollisionCircle::setDamageFactor(float factor) { CollisionCircleRpcSetDamageFactor::call(this, factor); }

void CollisionCircle::rpcDamageOwner(GameObject* source, int32_t amount, int32_t damageTypes, bool capped, float x,
                                     float y, float z) {
    (void)z; // not carried
    CollisionCircleRpcDamageOwner::call(this, source, amount, damageTypes, capped, x, y);
}

void CollisionCircle::local_damageOwner(GameObject* source, int32_t amount, int32_t damageTypes, bool capped, float x,
                                        float y) {
    if (owner) owner->damage(source, amount, static_cast<uint32_t>(damageTypes), capped, x, y, 0.0f, this);
}

void CircleContainer::netSerializeState(Packet* packet) {
    netSerializeChildList(this, packet, &CollisionCircle::classRecord);
}
