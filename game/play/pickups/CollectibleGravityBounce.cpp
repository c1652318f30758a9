// Falling pickups: gravity against the scroll direction, bounces decided by the server.
#include "pickups/CollectibleGravityBounce.h"

#include <cmath>

#include "controller/GameController.h"
#include "controller/GameScreens.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "wire/Packet.h"
#include "world/ClassIdsPickups.h"
#include "world/LevelView.h"

QOV_RUNTIME_CLASS_ID(CollectibleGravityBounce, Collectible, class_ids::CollectibleGravityBounce)
QOV_RPC_CLASS(CollectibleGravityBounceRpcSetMotion, class_ids::CollectibleGravityBounceRpcSetMotion)
QOV_RPC_CLASS(CollectibleGravityBounceRpcConstruct, class_ids::CollectibleGravityBounceRpcConstruct)

namespace {
// The background kind whose water halves gravity.
constexpr int32_t kUnderwaterKind = 2;
void scaleBy(V3& v, float f) {
    v.x *= f;
    v.y *= f;
    v.z *= f;
}
} // namespace

CollectibleGravityBounce::CollectibleGravityBounce() = default;

void CollectibleGravityBounce::netSerializeState(Packet* packet) {
    Collectible::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(velocity.x);
    packet->doHalf(velocity.y);
    if (!packet->isWriting()) velocity.z = 0.0f;
}

V3 CollectibleGravityBounce::bouncingLaunch() {
    NetRole* role = NetRole::running();
    if (!role) return V3();
    const float a = role->random.getF(kAngleTwoPi);
    const float s = role->random.getF(200.0f) + 100.0f;
    return V3(s * std::cos(a), s * std::sin(a), 0.0f);
}

float CollectibleGravityBounce::gravityAngle(float scrollAngle) {
    float a = std::fmod(scrollAngle + kAnglePi, kAngleTwoPi);
    if (a < 0.0f) a += kAngleTwoPi;
    return a;
}

CollectibleGravityBounce::Edge CollectibleGravityBounce::gravityEdge(float a) {
    const float q = kAnglePi / 4.0f;
    if (a <= q || a > 7.0f * q) return EDGE_RIGHT;
    if (a <= 3.0f * q) return EDGE_TOP;
    if (a <= 5.0f * q) return EDGE_LEFT;
    return EDGE_BOTTOM;
}

void CollectibleGravityBounce::setMotion(const V3& at, const V3& v) {
    CollectibleGravityBounceRpcSetMotion::call(this, RpcPosition(at), RpcPosition(v));
}

void CollectibleGravityBounce::local_setMotion(const RpcPosition& at, const RpcPosition& v) {
    position = at.value;
    updateVisuals();
    velocity = v.value;
}

void CollectibleGravityBounce::local_constructVelocity(const RpcPosition& v) { velocity = v.value; }

bool CollectibleGravityBounce::checkTerrainBounces(float x, float y, float z) {
    const GameController* gc = pickupGame();
    return gc && gc->level && gc->level->terrainBounce(*gc, V3(x, y, z), velocity);
}

void CollectibleGravityBounce::tick(double time, double dt) {
    Collectible::tick(time, dt);
    if (bDeleted) return;
    GameController* gc = pickupGame();
    if (!gc) return;
    const float a = gravityAngle(gc->scrollAngle.value);
    const BackgroundScreen* bg = gc->background();
    const float g = gravity * (bg && bg->sceneryKind() == kUnderwaterKind ? 0.5f : 1.0f);
    const float step = static_cast<float>(dt);
    velocity.x += g * std::cos(a) * step;
    velocity.y += g * std::sin(a) * step;
    position.x += velocity.x * step;
    position.y += velocity.y * step;
    position.z += velocity.z * step;
    updateVisuals();
    serverStep();
}

void CollectibleGravityBounce::serverStep() {
    const RoleClientScope scope;
    if (scope.isClient) return;
    GameController* gc = pickupGame();
    const float* area = gc->visibleArea;
    const float L = area[0], T = area[1], R = area[2], B = area[3];
    const Edge floor = gravityEdge(gravityAngle(gc->scrollAngle.value));
    const float x = position.x, y = position.y;
    if (!bBounce) {
        if (!isOffScreen(area)) return;
        if ((floor != EDGE_RIGHT && x < L && velocity.x <= 0.0f) || (floor != EDGE_LEFT && x > R && velocity.x >= 0.0f) ||
            (floor != EDGE_BOTTOM && y > T && velocity.y >= 0.0f) || (floor != EDGE_TOP && y < B && velocity.y <= 0.0f))
            bDeleted = true;
        return;
    }
    bool bounced = false;
    if (checkTerrainBounces(x, y, position.z)) {
        scaleBy(velocity, 0.75f);
        bounced = true;
    }
    bool skipRight = false;
    if (floor != EDGE_RIGHT && x < L && velocity.x < 0.0f) {
        velocity.x = -velocity.x;
        bounced = true;
        if (floor == EDGE_LEFT) {
            scaleBy(velocity, 0.5f);
            if (std::fabs(velocity.x) < kRestSpeed) bDeleted = true;
            skipRight = true;
        }
    }
    if (!skipRight && floor != EDGE_LEFT && x > R && velocity.x > 0.0f) {
        velocity.x = -velocity.x;
        bounced = true;
        if (floor == EDGE_RIGHT) {
            scaleBy(velocity, 0.5f);
            if (std::fabs(velocity.x) < kRestSpeed) bDeleted = true;
        }
    }
    bool skipBottom = false;
    if (floor != EDGE_BOTTOM && y > T && velocity.y > 0.0f) {
        velocity.y = -velocity.y;
        bounced = true;
        if (floor == EDGE_TOP) {
            scaleBy(velocity, 0.5f);
            if (std::fabs(velocity.y) < kRestSpeed) bDeleted = true;
            skipBottom = true;
        }
    }
    // The floor line sits a little above the visible bottom (the game's lower border).
    if (!skipBottom && floor != EDGE_TOP && y < gc->getLowerBorderY() && velocity.y < 0.0f) {
        velocity.y = -velocity.y;
        bounced = true;
        if (floor == EDGE_BOTTOM) {
            scaleBy(velocity, 0.5f);
            if (std::fabs(velocity.y) < kRestSpeed) bDeleted = true;
        }
    }
    if (bounced && !bDeleted) setMotion(position, velocity);
}
