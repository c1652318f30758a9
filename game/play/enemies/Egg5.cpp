// Eggs and their splats.
#include "enemies/Egg5.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "effects/EffectRandom.h"
#include "enemies/Enemy.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/CircleList.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(Egg5, GameObject, class_ids::Egg5)
QOV_RPC_CLASS(Egg5RpcConstruct, class_ids::Egg5RpcConstruct)
QOV_RPC_CLASS(Egg5RpcHit, class_ids::Egg5RpcHit)

namespace {

Skin* eggFirstSkin(const char16_t* name) {
    auto* texture = findGameResource<Texture>(name);
    return texture && !texture->skins.empty() ? texture->skins[0].get() : nullptr;
}

} // namespace

Egg5::Egg5() {
    pSkin = eggFirstSkin(u"egg");
    bOwnsSkin = false;
}

void Egg5::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(velocity.x);
    packet->doHalf(velocity.y);
    packet->doHalf(size);
    packet->doBool(flag);
}

void Egg5::construct(float x, float y, float, float angle, float speed, float s, bool f) {
    Egg5RpcConstruct::call(this, x, y, angle, speed, s, f);
}

void Egg5::local_construct(float x, float y, float angle, float speed, float s, bool f) {
    position = V3(x, y, 0.0f);
    rotation.z = angle;
    velocity = V3(std::cos(angle) * speed, std::sin(angle) * speed, 0.0f);
    size = s;
    flag = f;
    // Drawn at its size: the hit reaches as far as the egg is drawn.
    scale.x = scale.y = s;
    updateVisuals();
}

void Egg5::tick(double time, double dt) {
    position.x += velocity.x * static_cast<float>(dt);
    position.y += velocity.y * static_cast<float>(dt);
    updateVisuals();
    GameController* gc = Enemy::controller();
    const RoleClientScope scope;
    if (!scope.isClient && gc && !bDeleted) {
        CollisionCircle* struck = nullptr;
        gc->playerCircles.walkNear(CircleBox::around(position, kHitMargin * size), [&](BasicLink* e) {
            if (e->bDeleted) return false;
            auto* circle = CircleList::circleOf(e);
            if (!circle || !circle->bEnabled || !circle->bOnScreen) return false;
            if (circle->owner && circle->owner->bDormant) return false;
            if (!circle->sweepTest(position, kHitMargin * size)) return false;
            struck = circle;
            return true;
        });
        if (struck) {
            hit(struck);
            return;
        }
        const float* area = gc->extendedArea;
        if (position.x < area[0] || position.x > area[2] || position.y > area[1] || position.y < area[3])
            bDeleted = true;
    }
    GameObject::tick(time, dt);
}

void Egg5::hit(CollisionCircle* circle) { Egg5RpcHit::call(this, circle); }

void Egg5::local_hit(CollisionCircle* circle) {
    if (bDeleted) return;
    if (circle && circle->owner)
        circle->owner->damage(this, kDamage, 0, false, position.x, position.y, 0.0f, circle);
    bDeleted = true;
    const RoleClientScope scope;
    if (!scope.isClient) return;
    if (GameController* gc = Enemy::controller())
        if (gc->impactLayer) gc->impactLayer->addChild(new EggBreakEffect(position.x, position.y, 0.0f));
    playSound(findGameResource<Sound>(u"eggBreakSound"), position.x, position.y, 0.0f, 0.0f, 0.0f);
}

void Egg5::dropFrom(Enemy* from, float x, float y) {
    (void)from;
    NetRole* role = NetRole::running();
    GameController* gc = Enemy::controller();
    // Server code, also inside a call that runs on every side: the egg is sent to the clients.
    const RoleClientScope scope;
    if (!role || scope.isClient || !gc || !gc->enemyShotLayer) return;
    spawnInLayer(gc->enemyShotLayer, new Egg5(), [&](Egg5* egg) {
        egg->construct(x, y, 0.0f, gc->scrollAngle.value + kAnglePi, kDropSpeed, 1.0f, false);
    });
}

EggBreakEffect::EggBreakEffect(float x, float y, float z) {
    frames_ = findGameResource<Texture>(u"eggBreak");
    pSkin = frames_ && !frames_->skins.empty() ? frames_->skins[0].get() : nullptr;
    rate = 0.75f + 0.75f * effectRandom();
    position = V3(x, y, z);
    updateVisuals();
}

void EggBreakEffect::tick(double, double dt) {
    progress += rate * static_cast<float>(dt);
    const int32_t frames = frames_ ? static_cast<int32_t>(frames_->skins.size()) : 0;
    const int32_t shown = static_cast<int32_t>(static_cast<float>(std::max(0, frames - 1)) * std::clamp(progress, 0.0f, 1.0f));
    if (frames > 0 && shown != frame) {
        frame = shown;
        pSkin = frames_->skins[static_cast<size_t>(shown)].get();
        updateVisuals();
    }
    if (progress >= 1.0f) bDeleted = true;
}
