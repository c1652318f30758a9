// The cave plant's fruit.
#include "pickups/CollectibleFruit.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsPickups.h"

QOV_RUNTIME_CLASS_ID(CollectibleFruit, Collectible, class_ids::CollectibleFruit)
QOV_RPC_CLASS(CollectibleFruitRpcConstruct, class_ids::CollectibleFruitRpcConstruct)

CollectibleFruit::CollectibleFruit() {
    points = kPoints;
    collisionSensitivity = kReachShare;
    pSkin = findGameResource<Quad>(u"cavePlant:5");
    rotation.z = effectRandom() * 2.0f * kAnglePi;
    updateVisuals();
}

void CollectibleFruit::netSerializeState(Packet* packet) {
    Collectible::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(start.x);
    packet->doHalf(start.y);
    packet->doHalf(end.x);
    packet->doHalf(end.y);
    double* values[4] = {&lifetime, &swayRate, &swayPhase, &age};
    for (double* v : values) {
        float f = static_cast<float>(*v);
        packet->doHalf(f);
        if (!packet->isWriting()) *v = f;
    }
    packet->doRawU32(color);
    if (!packet->isWriting()) start.z = end.z = 0.0f;
}

void CollectibleFruit::construct(float x, float y, float, float angle, float distance, uint32_t colour) {
    CollectibleFruitRpcConstruct::call(this, RpcPosition(V3(x, y, 0.0f)), angle, distance, colour);
}

void CollectibleFruit::local_construct(const RpcPosition& at, float angle, float distance, uint32_t colour) {
    start = at.value;
    end = V3(start.x + distance * std::cos(angle), start.y + distance * std::sin(angle), start.z);
    color = colour;
    NetRole* role = NetRole::running();
    if (!role) return;
    lifetime = static_cast<double>(role->random.getF(2.0f)) + 1.0;
    swayRate = static_cast<double>(role->random.getF(2.0f)) + 2.0;
    swayPhase = static_cast<double>(role->random.getF(2.0f * kAnglePi));
}

V3 CollectibleFruit::placeAt(double a, float* size) const {
    const float t = static_cast<float>(a);
    const float g = std::clamp(t, 0.0f, 1.0f);
    const float u = 1.0f - (1.0f - g) * (1.0f - g);
    const float life = static_cast<float>(lifetime);
    const float f1 = life > 0.0f ? std::clamp(t / life, 0.0f, 1.0f) : 1.0f;
    const float sway = 16.0f * static_cast<float>(std::sin(swayRate * a + swayPhase)) * f1;
    const float sink = -64.0f * t;
    const float fadeSpan = life - 0.85f * life;
    const float f2 = fadeSpan > 0.0f ? std::clamp((t - 0.85f * life) / fadeSpan, 0.0f, 1.0f) : 1.0f;
    if (size) *size = 1.0f - f2;
    return V3(start.x + (end.x - start.x) * u + sway, start.y + (end.y - start.y) * u + sink,
              start.z + (end.z - start.z) * u);
}

void CollectibleFruit::tick(double time, double dt) {
    age += dt;
    {
        const RoleClientScope scope;
        if (!scope.isClient && age > lifetime) {
            bDeleted = true;
            return;
        }
    }
    float size = 1.0f;
    position = placeAt(age, &size);
    scale = V3(size, size, 1.0f);
    updateVisuals();
    Collectible::tick(time, dt);
}

void CollectibleFruit::collect(CollisionCircle* circle) {
    Collectible::collect(circle);
    playSound(findGameResource<Sound>(u"plantCollect"), position.x, position.y, position.z, 0.0f, 0.0f);
}
