// The ice boss's cubes.
#include "bosses/ice/BossIceCube.h"

#include <algorithm>
#include <cmath>

#include "base/SharedRandom.h"
#include "bosses/BossScript.h"
#include "effects/SparkBurst.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleServerScope.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"
#include "world/CollisionCircle.h"

QOV_RUNTIME_CLASS_ID(BossIceCube, Enemy, class_ids::BossIceCube)
QOV_RPC_CLASS(BossIceCubeRpcConstruct, class_ids::BossIceCubeRpcConstruct)

bool BossIceCubeRpcConstruct::isAcceptable() const {
    const auto& [part, x, y, size] = args;
    return part >= 0 && part < BossIceCube::kParts && std::isfinite(x) && std::isfinite(y) && std::isfinite(size) &&
           size > 0.0f;
}

double fmodOne(float x) { return std::fmod(static_cast<double>(x), 1.0); }

BossIceCube::BossIceCube() {
    points = 1000;
    resistedDamageTypes = 64;
    vulnerableDamageTypes = 2;
    damageCap = 100;
    dropTable[0] = DropEntry{0.0125f, 1};
    sheet_ = findGameResource<Texture>(u"bossIceCube");
    if (sheet_ && !sheet_->skins.empty()) pSkin = sheet_->skins.front().get();
    // The picture's own draws, one per statement: phase, sign, speed, turn.
    framePhase = sharedRandomUnit();
    const float sign = (nextSharedRandom() >> 16) % 2 == 1 ? 1.0f : -1.0f;
    const float r = sharedRandomUnit();
    frameSpeed = sign * (kAnglePi / 8 + r * kAnglePi / 8);
    rotation.z = sharedRandomUnit() * kAngleTwoPi;
}

void BossIceCube::construct(int32_t p, float x, float y, float size) { BossIceCubeRpcConstruct::call(this, p, x, y, size); }

void BossIceCube::local_construct(int32_t p, float x, float y, float size) {
    Enemy::createNavigator();
    part = p;
    localX = x;
    localY = y;
    scale.x = size;
    scale.y = size;
    if (NetRole* role = NetRole::running()) {
        spiralA = role->random.getF(1.0f);
        spiralB = role->random.getF(1.0f);
    }
    setHealth(kHealth, -1);
    if (CollisionCircle* circle = addCircle(0.0f, 0.0f, 15.0f)) circle->bEnabled = false;
    setState(STATE_ARRIVING, 0.0);
}

V3 BossIceCube::spiralOffset(float p, float phaseA, double phaseB) {
    const float d = 500.0f * (1.0f - p) * (1.0f - p);
    const double q = 2.0 * p + phaseB;
    return V3(d * static_cast<float>(std::cos(6.0 * kAnglePi * (q + phaseA))),
              d * static_cast<float>(std::sin(4.0 * kAnglePi * q)), 0.0f);
}

uint32_t BossIceCube::fadeAlpha(double t) {
    const double p = std::clamp(t / kArrival, 0.0, 1.0);
    return static_cast<uint32_t>(std::lround(255.0 * std::clamp(p / 0.25, 0.0, 1.0)));
}

void BossIceCube::tick(double time, double dt) {
    V3 at;
    if (state == STATE_ARRIVING) {
        const float p = static_cast<float>(std::clamp(timeInState / kArrival, 0.0, 1.0));
        const V3 off = spiralOffset(p, spiralA, spiralB);
        at = V3(world.x + off.x, world.y + off.y, world.z + off.z);
        color = (color & 0x00ffffffu) | fadeAlpha(timeInState) << 24;
        const RoleServerScope scope;
        if (scope.isServer && p >= 1.0f) setState(STATE_IN_PLACE, 0.0);
    } else if (state == STATE_IN_PLACE) {
        at = world;
        color |= 0xff000000u;
    }
    {
        const RoleServerScope scope;
        const int32_t frames = sheet_ ? static_cast<int32_t>(sheet_->skins.size()) : 0;
        if (!scope.isServer && frames > 0) {
            framePhase = static_cast<float>(fmodOne(framePhase + static_cast<float>(dt) * frameSpeed));
            if (framePhase < 0.0f) framePhase += 1.0f;
            const int32_t frame = std::min(static_cast<int32_t>(framePhase * static_cast<float>(frames)), frames - 1);
            pSkin = sheet_->skins[static_cast<size_t>(frame)].get();
        }
    }
    position = at;
    updateVisuals();
    Enemy::tick(time, dt);
}

void BossIceCube::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    boss_script::serializeScriptState(packet, *this);
    if (packet->hasError()) return;
    int32_t p = part;
    float values[6] = {localX, localY, world.x, world.y, spiralA, static_cast<float>(spiralB)};
    packet->doInt(p);
    for (float& v : values) packet->doHalf(v);
    if (packet->isWriting() || packet->hasError()) return;
    auto finite = [](float v) { return std::isfinite(v) ? v : 0.0f; };
    part = p >= 0 && p < kParts ? p : 0;
    localX = finite(values[0]);
    localY = finite(values[1]);
    world = V3(finite(values[2]), finite(values[3]), 0.0f);
    spiralA = finite(values[4]);
    spiralB = finite(values[5]);
}

void BossIceCube::local_onStateChange() {
    if (state != STATE_IN_PLACE) return;
    for (BasicLink* c = collisionCircles.firstChild; c; c = c->next)
        if (auto* circle = dynamic_cast<CollisionCircle*>(static_cast<QovBase*>(c))) {
            circle->bEnabled = true;
            break;
        }
}

void BossIceCube::die(GameObject* killer) {
    Enemy::die(killer);
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    const float s = scale.x;
    display_effects::addEffect(new SparkBurst(4, position.x, position.y, position.z, 50.0f * s, 100.0f * s, 0.0f,
                                              kAngleTwoPi, 0xFF0080FFu, 0.5f * s, 2.0));
    playSound(display_effects::findSound(u"impactRockSmall"), position.x, position.y, position.z, -0.5f, 0.5f);
}
