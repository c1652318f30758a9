// The ship's ring.
#include "player/RingEffect.h"

#include <algorithm>
#include <cmath>

#include "controller/PlayerInfo.h"
#include "fx/GameResources.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "player/PlayerObject.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsPlayer.h"

QOV_RUNTIME_CLASS_ID(RingEffect, OwnedGameObject, class_ids::RingEffect)
QOV_RPC_CLASS(RingEffectRpcSetup, class_ids::RingEffectRpcSetup)

RingEffect::RingEffect() {
    ownerFlagA = ownerFlagB = 1;
    if (Quad* quad = findGameResource<Quad>(u"ringA:0")) {
        mesh = new MeshSkin();
        mesh->init(64, 2);
        mesh->setQuad(quad, false, true, false);
        // The texture wraps three times around the ring.
        mesh->setTexRect(0.0f, 0.0f, 3.0f * quad->width, -1.0f, false);
        pSkin = mesh;
        bOwnsSkin = true;
    }
}

void RingEffect::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    float left = static_cast<float>(timeLeft);
    packet->doHalf(left);
    if (!packet->isWriting()) timeLeft = left;
}

void RingEffect::netPostReplicate() {
    OwnedGameObject::netPostReplicate();
    if (auto* info = dynamic_cast<PlayerInfo*>(playerOwner.getTarget())) color = info->paintStamp | 0xFF000000u;
}

void RingEffect::setup(PlayerInfo* player, double duration) { RingEffectRpcSetup::call(this, player, duration); }

void RingEffect::local_setup(PlayerInfo* player, double duration) {
    rpcSetPlayerOwner(player);
    timeLeft = duration;
    const RoleClientScope scope;
    if (!scope.isClient) bHidden = true;
}

void RingEffect::radiiFor(double t, float& inner, float& outer, int32_t& alpha) {
    const float c = 0.5f + 0.5f * static_cast<float>(std::cos(8.0 * t));
    if (t > kBurstTime) {
        inner = 50.0f + 50.0f * c;
        outer = 25.0f + 25.0f * c;
        alpha = 255;
    } else {
        inner = 50.0f + 800.0f * c;
        outer = 25.0f + 400.0f * c;
        alpha = static_cast<int32_t>(255.0 * t / kBurstTime);
    }
}

void RingEffect::tick(double time, double dt) {
    OwnedGameObject::tick(time, dt);
    timeLeft = std::max(0.0, timeLeft - dt);
    {
        const RoleClientScope scope;
        if (!scope.isClient && timeLeft <= 0.0) bDeleted = true;
    }
    const RoleServerScope scope;
    if (scope.isServer) return;
    float inner = 0.0f, outer = 0.0f;
    int32_t alpha = 255;
    radiiFor(timeLeft, inner, outer, alpha);
    color = (color & 0x00FFFFFFu) | (static_cast<uint32_t>(alpha) << 24);
    if (mesh) {
        mesh->layoutRing(inner, outer);
        mesh->addWave(16.0f * static_cast<float>(time), 2.0f, 12.0f * 3.14159265f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                      1.0f, 1.0f, 1.0f);
        mesh->updateStrips();
    }
    auto* info = dynamic_cast<PlayerInfo*>(playerOwner.getTarget());
    if (auto* ship = info ? dynamic_cast<PlayerObject*>(info->getShip()) : nullptr) position = ship->position;
    updateVisuals();
}
