// Popcorn.
#include "pickups/CollectiblePopcorn.h"

#include "audio/Sound.h"
#include "base/Counting.h"
#include "controller/PlayerInfo.h"
#include "effects/EffectRandom.h"
#include "fx/GameResources.h"
#include "net/NetRole.h"
#include "object/RoleServerScope.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/ClassIdsPickups.h"

QOV_RUNTIME_CLASS_ID(CollectiblePopcorn, CollectibleGravityBounce, class_ids::CollectiblePopcorn)
QOV_RPC_CLASS(CollectiblePopcornRpcConstruct, class_ids::CollectiblePopcornRpcConstruct)

CollectiblePopcorn::CollectiblePopcorn() {
    bBounce = false;
    points = kPoints;
    texture = findSheet(u"popcorn");
    // The spin is only seen: each side draws its own.
    const bool forward = effectRandom() < 0.5f;
    spinRate = (0.25f + 0.75f * effectRandom()) * (forward ? 1.0f : -1.0f);
}

void CollectiblePopcorn::netSerializeState(Packet* packet) {
    CollectibleGravityBounce::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(frame);
    // The shape indexes the sheet.
    if (!packet->isWriting() && (frame < 0 || (texture && frame >= frameCount(texture)))) packet->setError();
}

void CollectiblePopcorn::netPostReplicate() {
    CollectibleGravityBounce::netPostReplicate();
    showFrame(this, texture, frame);
}

void CollectiblePopcorn::construct(float x, float y, float, float s) {
    CollectiblePopcornRpcConstruct::call(this, RpcPosition(V3(x, y, 0.0f)), s);
}

void CollectiblePopcorn::local_construct(const RpcPosition& at, float s) {
    velocity = bouncingLaunch();
    // Every side registers the same sheet, so the shape agrees everywhere.
    const int32_t n = frameCount(texture);
    NetRole* role = NetRole::running();
    frame = role && n > 0 ? static_cast<int32_t>(role->random.getI(static_cast<uint32_t>(n))) : 0;
    position = at.value;
    updateVisuals();
    setScaleXY(s);
    updateVisuals();
}

void CollectiblePopcorn::tick(double time, double dt) {
    CollectibleGravityBounce::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer) return;
    rotation.z = spinRate * static_cast<float>(time);
    updateVisuals();
}

void CollectiblePopcorn::collect(CollisionCircle* circle) {
    CollectibleGravityBounce::collect(circle);
    if (PlayerInfo* player = playerOf(circle); player && bFeeds) player->setFood(saturatingSum(player->food, 1));
    playSound(findGameResource<Sound>(u"eatSmall1"), position.x, position.y, position.z, -0.25f, 0.25f);
}
