// Riddler outlets: the server's scattered rays and the clients' tracers.
#include "projectiles/outlets/OutletUzi.h"

#include <cmath>

#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "fx/GameResources.h"
#include "fx/UziTracer.h"
#include "fx/particles/DebrisEmitterParticles.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "projectiles/outlets/OutletAim.h"
#include "render/Skin.h"
#include "wire/Packet.h"
#include "world/CircleList.h"
#include "world/ClassIdsProjectiles.h"
#include "world/CollisionCircle.h"

QOV_RUNTIME_CLASS_ID(OutletUzi, Outlet, class_ids::OutletUzi)
QOV_RPC_CLASS(OutletUziRpcSetup, class_ids::OutletUziRpcSetup)
QOV_RPC_CLASS(OutletUziRpcShowTracer, class_ids::OutletUziRpcShowTracer)

namespace {
}

OutletUzi::OutletUzi() {
    hitDamage = 80;
    damageKind = 64;
}

void OutletUzi::tick(double time, double dt) {
    QovBase::tick(time, dt);
    direction = outlet_aim::aimAngle(*this, angleOffset);
    directionVector = V3(std::cos(direction), std::sin(direction), 0.0f);
}

void OutletUzi::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(angleOffset);
    packet->doHalf(spread);
    if (!packet->isWriting() && (!std::isfinite(angleOffset) || !std::isfinite(spread))) packet->setError();
}

void OutletUzi::setup(PlayerInfo* owner, float x, float y, float z, float offset, float scatter) {
    setPlayerOwner(owner);
    position = V3(x, y, z);
    updateVisuals();
    angleOffset = offset;
    spread = scatter;
    direction = outlet_aim::aimAngle(*this, angleOffset);
    directionVector = V3(std::cos(direction), std::sin(direction), 0.0f);
}

void OutletUzi::rpcSetup(PlayerInfo* owner, float x, float y, float offset, float scatter) {
    OutletUziRpcSetup::call(this, owner, x, y, offset, scatter);
}

void OutletUzi::local_setupCall(PlayerInfo* owner, float x, float y, float offset, float scatter) {
    setup(owner, x, y, 0.0f, offset, scatter);
}

void OutletUzi::showTracer(float startX, float startY, float endX, float endY) {
    OutletUziRpcShowTracer::call(this, startX, startY, endX, endY);
}

float OutletUzi::rayAngle(float d, float scatter, uint32_t firstDraw, uint32_t secondDraw) {
    const float u = float(firstDraw >> 16) / 65536.0f;
    // The side comes from bit 0 of the second draw's fraction, not of the generator's state:
    // the state's own bit 0 alternates with every step, so with two steps per ray every ray
    // of a shot would fall on the same side.
    const float side = ((secondDraw >> 16) & 1u) ? 1.0f : -1.0f;
    return d + side * (scatter / 2.0f) * u * u;
}

void OutletUzi::server_onFire() {
    NetRole* role = NetRole::running();
    QOV_ASSERT_TEXT(role && role->isServer, u"THEROLE->isServer()");
    const float* area = outlet_aim::visibleArea();
    float length = area ? (area[1] - area[3]) + (area[2] - area[0]) : 0.0f;
    const float fullLength = length;
    const uint32_t first = nextSharedRandom();
    V3 p;
    if (!outlet_aim::muzzle(*this, p)) return;
    const uint32_t second = nextSharedRandom();
    const float a = rayAngle(direction, spread, first, second);
    CollisionCircle* best = nullptr;
    // The ray only shortens as it meets circles: its first length bounds every test.
    if (CircleList* list = outlet_aim::enemyCircles()) {
        list->walkNear(CircleBox::beam(p, a, length, 0.0f), [&](BasicLink* e) {
            CollisionCircle* c = outlet_aim::hittable(e, false);
            float d = 0.0f;
            if (!c || !c->beamTest(p, a, length, 0.0f, false, &d, nullptr) || !(d < length)) return false;
            best = c;
            length = d;
            return false;
        });
    }
    const float ex = p.x + (best ? length : fullLength) * std::cos(a);
    const float ey = p.y + (best ? length : fullLength) * std::sin(a);
    if (best) hitAt(best, ex, ey, 0.0f);
    showTracer(p.x, p.y, ex, ey);
    outlet_aim::countShot();
}

void OutletUzi::local_showTracer(float startX, float startY, float endX, float endY) {
    GameController* game = outlet_aim::game();
    if (!game) return;
    if (game->explosionLayer) game->explosionLayer->addChild(new UziTracer(startX, startY, 0.0f, endX, endY, 0.0f));
    if (!outlet_aim::detailedEffects() || !game->impactLayer) return;
    // A spark at the end point, thrown back towards the muzzle, whether or not the ray hit.
    const float back = std::atan2(startY - endY, startX - endX);
    game->impactLayer->addChild(new DebrisEmitterParticles(findGameResource<Skin>(u"sparkB:0"), 1, endX, endY, 0.0f,
                                                           back, kAnglePi, 50.0f, 100.0f, 0.5f, 1.0f, 8.0));
}
