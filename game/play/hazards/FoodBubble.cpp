// The food bubble.
#include "hazards/FoodBubble.h"

#include <algorithm>
#include <cmath>

#include "base/SharedRandom.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "hazards/Bubble.h"
#include "math/Angles.h"
#include "object/RoleServerScope.h"
#include "render/Skin.h"
#include "wire/Packet.h"
#include "world/ClassIdsHazards.h"
#include "world/CollisionCircle.h"

QOV_RUNTIME_CLASS_ID(FoodBubble, Enemy, class_ids::FoodBubble)
QOV_RPC_CLASS(FoodBubbleRpcConstruct, class_ids::FoodBubbleRpcConstruct)

FoodBubble::FoodBubble() {
    if (Skin* skin = findGameResource<Skin>(u"bubble:0")) setSkin(skin);
    bobPhase = sharedRandomUnit() * kAngleTwoPi;
}

float FoodBubble::enclosingScale(float w, float h, float bubbleHeight) {
    return bubbleHeight > 0.0f ? 1.5f * std::max(w, h) / bubbleHeight : 1.0f;
}

void FoodBubble::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(foodType);
}

void FoodBubble::construct(int32_t type) { FoodBubbleRpcConstruct::call(this, type); }

void FoodBubble::local_construct(int32_t type) {
    Enemy::createNavigator();
    foodType = type;
    setHealth(1, 0);
    CollisionCircle* circle = addCircle(0.0f, 0.0f, 50.0f);
    circle->damageFactor = 0.0f;
}

void FoodBubble::netPostReplicate() {
    Enemy::netPostReplicate();
    if (foodType < 0 || foodType >= kFoodTypes) return;
    dropTable[kFoodEntry[foodType]] = DropEntry{1.0f, 1};
    WString name = u"food:";
    name += static_cast<char16_t>(u'0' + foodType);
    if (Skin* food = findGameResource<Skin>(name)) {
        foodSprite.setSkin(food);
        baseScale = enclosingScale(food->width, food->height, pSkin ? pSkin->height : 0.0f);
    }
}

void FoodBubble::tick(double time, double dt) {
    if (navigator) navigator->tick(time, dt);
    wobble.tick(time, dt);
    const float w = Bubble::squash(wobble.value);
    const V3 at = navigator ? navigator->getPosition() : position;
    position = at;
    scale = V3(baseScale * w, baseScale / w, 1.0f);
    updateVisuals();
    {
        const RoleServerScope scope;
        if (!scope.isServer) {
            foodSprite.position = V3(at.x, at.y + 2.0f * std::cos(bobPhase + 4.0f * static_cast<float>(time)), at.z);
            foodSprite.updateVisuals();
        }
    }
    Enemy::tick(time, dt);
}

void FoodBubble::render() {
    if (foodSprite.pSkin) foodSprite.render();
    Enemy::render();
}

void FoodBubble::onHitEffect(GameObject*, float x, float y, float z) {
    wobble.value = wobble.start = wobble.target = 1.0f;
    wobble.progress = 0.0f;
    wobble.setTarget(0.0f, 0.0f);
    playSound(display_effects::findSound(u"bubbleGlop"), x, y, z, 0.0f, 1.0f);
}
