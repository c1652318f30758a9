// Bolts.
#include "projectiles/BulletBolt.h"

#include <algorithm>
#include <cmath>

#include "effects/EffectRandom.h"
#include "object/RoleServerScope.h"
#include "projectiles/ProjectileLooks.h"
#include "render/Skin.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletBolt, Bullet, class_ids::BulletBolt)
QOV_RUNTIME_CLASS_ID(BulletBoltLayered, BulletBolt, class_ids::BulletBoltLayered)
QOV_RUNTIME_CLASS_ID(BulletBolt1, BulletBoltLayered, class_ids::BulletBolt1)
QOV_RUNTIME_CLASS_ID(BulletBolt2, BulletBoltLayered, class_ids::BulletBolt2)
QOV_RUNTIME_CLASS_ID(BulletBolt3, BulletBolt, class_ids::BulletBolt3)
QOV_RUNTIME_CLASS_ID(BulletBolt4, BulletBolt, class_ids::BulletBolt4)
QOV_RUNTIME_CLASS_ID(BulletBolt5, BulletBolt, class_ids::BulletBolt5)
QOV_RPC_CLASS(BulletBoltRpcConstruct, class_ids::BulletBoltRpcConstruct)
QOV_RPC_CLASS(BulletBoltLayeredRpcConstruct, class_ids::BulletBoltLayeredRpcConstruct)

BulletBolt::BulletBolt() {
    animationPhase = effectRandom();
    pSkin = findSkin(u"debugGroup:0");
    bOwnsSkin = false;
}

void BulletBolt::setFrames(const char16_t* name, float rate) {
    using namespace projectile_looks;
    frames = sheet(name);
    animationRate = rate;
}

void BulletBolt::construct(float x, float y, float z, float angle, float s, float sc, uint32_t colour) {
    BulletBoltRpcConstruct::call(this, RpcPosition(V3(x, y, z)), angle, s, sc, colour);
}

void BulletBolt::local_construct(const RpcPosition& at, float angle, float s, float sc, uint32_t colour) {
    constructStraight(at, angle, s, sc, colour);
}

int32_t BulletBolt::frameAt(float phase, int32_t count) {
    if (count <= 0) return 0;
    return std::clamp(static_cast<int32_t>(phase * float(count)), 0, count - 1);
}

float BulletBolt::advancePhase(float phase, double dt, float rate) {
    float p = std::fmod(phase + float(dt) * rate, 1.0f);
    if (p < 0.0f) p += 1.0f;
    return p;
}

void BulletBolt::tick(double, double dt) {
    using namespace projectile_looks;
    flyStraight(dt);
    if (!hitOnTheServer(kHitMargin)) return;
    const RoleServerScope scope;
    if (scope.isServer || !frames) return;
    animationPhase = advancePhase(animationPhase, dt, animationRate);
    Skin* shown = frame(frames, frameAt(animationPhase, frameCount(frames)));
    if (shown && shown != pSkin) {
        pSkin = shown;
        updateVisuals();
    }
}

BulletBoltLayered::BulletBoltLayered() {
    front.bSkipVisibility = true;
}

BulletBoltLayered::~BulletBoltLayered() = default;

void BulletBoltLayered::setFrontFrames(const char16_t* name) {
    using namespace projectile_looks;
    frontFrames = sheet(name);
}

void BulletBoltLayered::netSerializeState(Packet* packet) {
    BulletBolt::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doRawU32(front.color);
}

void BulletBoltLayered::construct(float x, float y, float z, float angle, float s, float sc, uint32_t colour,
                                  uint32_t frontColour) {
    BulletBoltLayeredRpcConstruct::call(this, RpcPosition(V3(x, y, z)), angle, s, sc, colour, frontColour);
}

void BulletBoltLayered::local_constructLayered(const RpcPosition& at, float angle, float s, float sc, uint32_t colour,
                                               uint32_t frontColour) {
    BulletBolt::local_construct(at, angle, s, sc, colour);
    front.color = frontColour;
}

void BulletBoltLayered::tick(double time, double dt) {
    using namespace projectile_looks;
    BulletBolt::tick(time, dt);
    if (bDeleted) return;
    const RoleServerScope scope;
    if (scope.isServer || !frontFrames) return;
    front.position = pSkin ? pSkin->origin : V3();
    front.storePostXform(xform);
    Skin* shown = frame(frontFrames, frameAt(animationPhase, frameCount(frontFrames)));
    if (shown) front.pSkin = shown;
    front.updateVisuals();
}

void BulletBoltLayered::render() {
    BulletBolt::render();
    if (front.pSkin) front.render();
}

BulletBolt1::BulletBolt1() {
    setFrames(u"bulletBolt1Back", 4.0f);
    setFrontFrames(u"bulletBolt1Front");
}

BulletBolt2::BulletBolt2() {
    using namespace projectile_looks;
    frames = optionalSheet(u"bulletBolt2Back");
    animationRate = 4.0f;
    frontFrames = optionalSheet(u"bulletBolt2Front");
}

BulletBolt3::BulletBolt3() { setFrames(u"bulletBolt3", 4.0f); }
BulletBolt4::BulletBolt4() { setFrames(u"bulletBolt4", 4.0f); }
BulletBolt5::BulletBolt5() { setFrames(u"bulletBolt5", 4.0f); }
