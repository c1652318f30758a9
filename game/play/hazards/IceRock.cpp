// Ice rocks.
#include "hazards/IceRock.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundGroup.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "effects/SparkBurst.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "pickups/PickupSpawning.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/ClassIdsHazards.h"
#include "world/LevelView.h"

QOV_RUNTIME_CLASS_ID(IceRock, Enemy, class_ids::IceRock)
QOV_RUNTIME_CLASS_ID(BossIceRock, IceRock, class_ids::BossIceRock)
QOV_RPC_CLASS(IceRockRpcConstruct, class_ids::IceRockRpcConstruct)
QOV_RPC_CLASS(IceRockRpcImpact, class_ids::IceRockRpcImpact)

namespace {

struct ChunkCircle {
    float x, y, radius;
};

// Each chunk's circles in the rock's own unscaled units (a radius of 0 ends a chunk's list).
constexpr ChunkCircle kChunkCircles[IceRock::kChunkKinds][3] = {
    {{0.0f, 0.0f, 62.0f}, {}, {}},
    {{-4.0f, -12.0f, 58.0f}, {28.0f, 46.0f, 30.0f}, {}},
    {{4.0f, 6.0f, 50.0f}, {}, {}},
    {{28.0f, 40.0f, 36.0f}, {-10.0f, 8.0f, 50.0f}, {-20.0f, -48.0f, 25.0f}},
    {{-30.0f, 50.0f, 28.0f}, {-10.0f, 8.0f, 50.0f}, {38.0f, -48.0f, 30.0f}},
};

constexpr float kSizeScales[3] = {0.25f, 0.5f, 1.0f};
constexpr int32_t kSizePoints[3] = {500, 1000, 2000};
constexpr float kDropChance = 0.016666668f;

float length3(const V3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

} // namespace

IceRock::IceRock() {
    rockSheet = findGameResource<Texture>(u"iceRocks");
    dropTable[0] = DropEntry{kDropChance, 1};
    dropTable[1] = DropEntry{kDropChance, 1};
}

int32_t IceRock::pointsFor(int32_t s, int32_t waveInPlanet) {
    return kSizePoints[std::clamp(s, 0, 2)] + 10 * waveInPlanet;
}

float IceRock::scaleFor(int32_t s, float viewScale) { return viewScale * kSizeScales[std::clamp(s, 0, 2)]; }

bool IceRock::hasLeft(float x, float y, float reach, const V3& v, const float* area) {
    return (x - reach > area[2] && v.x >= 0.0f) || (x + reach < area[0] && v.x <= 0.0f) ||
           (y - reach > area[1] && v.y >= 0.0f) || (y + reach < area[3] && v.y <= 0.0f);
}

void IceRock::construct(int32_t s, float x, float y, float, float speed, float heading) {
    // Sizes outside the three are taken as the nearest, here already: a peer refuses them.
    IceRockRpcConstruct::call(this, std::clamp(s, int32_t(SIZE_SMALL), int32_t(SIZE_LARGE)), x, y, speed, heading);
}

void IceRock::local_construct(int32_t s, float x, float y, float speed, float heading) {
    Enemy::createNavigator();
    NetRole* role = NetRole::running();
    const int32_t frames = rockSheet ? static_cast<int32_t>(rockSheet->skins.size()) : 0;
    // A sheet of other than five frames still gives one of the five shapes.
    chunkKind = role && frames > 0 ? static_cast<int32_t>(role->random.getI(uint32_t(frames))) % kChunkKinds : 0;
    // Sizes from a peer outside the three are taken as the nearest.
    size = std::clamp(s, 0, 2);
    velocity = V3(speed * std::cos(heading), speed * std::sin(heading), 0.0f);
    position = V3(x, y, 0.0f);
    updateVisuals();
    rotation.z = role ? role->random.getF(kAngleTwoPi) : 0.0f;
    updateVisuals();
    spinRate = (role ? role->random.getF(kAnglePi / 2.0f) : 0.0f) - kAnglePi / 4.0f;
    GameController* gc = controller();
    const float k = scaleFor(size, gc ? gc->viewScale : 1.0f);
    setScaleXY(k);
    local_setHealth(kHealth, -1);
    for (const ChunkCircle& c : kChunkCircles[chunkKind])
        if (c.radius > 0.0f) addCircle(c.x, c.y, c.radius);
}

void IceRock::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(velocity.x);
    packet->doHalf(velocity.y);
    velocity.z = 0.0f;
    packet->doInt(size);
    packet->doInt(chunkKind);
    packet->doHalf(spinRate);
    if (!packet->isWriting() && (size < 0 || size > 2 || chunkKind < 0 || chunkKind >= kChunkKinds))
        packet->setError();
}

void IceRock::netPostReplicate() {
    Enemy::netPostReplicate();
    GameController* gc = controller();
    points = pointsFor(size, gc ? gc->waveInPlanet : 0);
    if (rockSheet && chunkKind < static_cast<int32_t>(rockSheet->skins.size())) {
        Skin* frame = rockSheet->skins[size_t(chunkKind)].get();
        if (frame != pSkin) {
            pSkin = frame;
            bOwnsSkin = false;
            updateVisuals();
        }
    }
}

void IceRock::tick(double time, double dt) {
    const float step = static_cast<float>(dt);
    velocity.y -= kPull * step;
    position = V3(position.x + velocity.x * step, position.y + velocity.y * step, position.z + velocity.z * step);
    rotation = V3(0.0f, 0.0f, rotation.z + spinRate * step);
    updateVisuals();
    {
        // The play field's edges alike on every screen: the rock goes once its bounds lie
        // wholly beyond one of them while it moves away.
        const RoleClientScope scope;
        GameController* gc = controller();
        V3 n;
        if (!scope.isClient && gc && gc->level && gc->level->terrainNormalAt(*gc, position, &n) &&
            velocity.x * n.x + velocity.y * n.y + velocity.z * n.z < 0.0f) {
            // Struck while moving into the surface (one moving away from it flies on).
            if (length3(velocity) > kImpactSpeed)
                impact(position.x, position.y, position.z, velocity.x, velocity.y, velocity.z, std::atan2(n.y, n.x));
            bDeleted = true;
        } else if (!scope.isClient && gc && hasLeft(position.x, position.y, boundsRadius, velocity, gc->visibleArea)) {
            bDeleted = true;
        }
    }
    Enemy::tick(time, dt);
}

IceRock* IceRock::createFragment() { return new IceRock(); }

void IceRock::impact(float x, float y, float, float vx, float vy, float, float angle) {
    IceRockRpcImpact::call(this, x, y, vx, vy, angle);
}

void IceRock::local_impact(float x, float y, float vx, float vy, float angle) {
    // Values from a peer that are not numbers make no fragments.
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(vx) || !std::isfinite(vy) || !std::isfinite(angle))
        return;
    NetRole* role = NetRole::running();
    if (size > SIZE_SMALL && role) {
        const int32_t count = 2 + static_cast<int32_t>(role->random.getI(2));
        const float spread = size == SIZE_LARGE ? kAnglePi / 4.0f : kAnglePi / 8.0f;
        const float speed = 0.5f * std::sqrt(vx * vx + vy * vy);
        const V3 at(x, y, 0.0f);
        for (int32_t i = 0; i < count; ++i) {
            const float heading = angle + (role->random.getF(2.0f) - 1.0f) * spread;
            throwFragmentFrom(at, speed, heading);
        }
    }
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    if (size == SIZE_LARGE) {
        playSound(display_effects::findSound(u"impactRockLarge"), x, y, 0.0f, -0.25f, 0.0f);
        if (GameController* gc = controller()) gc->local_setCameraBlend(0.05f, 1.0f);
    } else if (size == SIZE_MEDIUM) {
        playSound(display_effects::findSound(u"impactRockMedium"), x, y, 0.0f, 0.0f, 0.0f);
    } else {
        playSound(hazards::pick(findGameResource<SoundGroup>(u"rocks")), x, y, 0.0f, 0.0f, 0.0f);
    }
}

void IceRock::throwFragment(float speed, float heading) { throwFragmentFrom(position, speed, heading); }

void IceRock::throwFragmentFrom(const V3& at, float speed, float heading) {
    GameController* gc = controller();
    if (!gc) return;
    const int32_t smaller = size - 1;
    spawnLayered(gc->waveLayerB, createFragment(),
                 [&](IceRock* f) { f->construct(smaller, at.x, at.y, at.z, speed, heading); });
}

void IceRock::die(GameObject* killer) {
    Enemy::die(killer);
    {
        const RoleClientScope scope;
        GameController* gc = controller();
        if (!scope.isClient && gc) {
            if (dropsCoin && size == SIZE_LARGE) {
                const float a = gc->scrollAngle.value + kAnglePi;
                const float v = 0.25f * length3(velocity);
                pickups::spawnFloatingCoin(2, position.x, position.y, v * std::cos(a), v * std::sin(a));
            }
            if (size > SIZE_SMALL) {
                const float speed = std::trunc(length3(velocity));
                const float spread = size == SIZE_LARGE ? kAnglePi / 8.0f : kAnglePi / 16.0f;
                const float heading = std::atan2(velocity.y, velocity.x);
                throwFragment(speed, heading - spread);
                throwFragment(speed, heading + spread);
            }
        }
    }
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    const float s = scale.x;
    display_effects::addEffect(new SparkBurst(10, position.x, position.y, position.z, 50.0f * s, 200.0f * s, 0.0f,
                                              kAngleTwoPi, 0, 1.5f * s, 1.0));
    const float low = size == SIZE_SMALL ? 0.0f : size == SIZE_MEDIUM ? -0.25f : -0.5f;
    playSound(hazards::pick(findGameResource<SoundGroup>(u"rocks")), position.x, position.y, position.z, low,
              low + 0.1f);
}

BossIceRock::BossIceRock() {
    countsTowardTotal = 0;
    dropsCoin = false;
}

void BossIceRock::netPostReplicate() {
    IceRock::netPostReplicate();
    points = 1;
}

IceRock* BossIceRock::createFragment() { return new BossIceRock(); }
