// Enemy halos.
#include "enemies/EnemyHalo.h"

#include <cmath>

#include "fx/GameResources.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "render/Quad.h"
#include "scene/WobbleSprite.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(EnemyHalo, GameObject, class_ids::EnemyHalo)
QOV_RPC_CLASS(EnemyHaloRpcConstruct, class_ids::EnemyHaloRpcConstruct)

EnemyHalo::EnemyHalo() {
    if (Quad* corona = findGameResource<Quad>(u"godcorona2:0")) {
        glow = std::make_unique<WobbleSprite>(corona, 0.0f, 4.0);
        glow->color = kColour;
        glow->setScaleXY(0.0f);
    }
}

EnemyHalo::~EnemyHalo() = default;

void EnemyHalo::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(state);
    packet->doInt(stateGoto);
    packet->doDouble(timeInState);
    growth.netSerializeState(packet);
    packet->doHalf(sizeFactor);
}

void EnemyHalo::construct(float size) { EnemyHaloRpcConstruct::call(this, size); }

void EnemyHalo::local_construct(float size) {
    const Quad* corona = findGameResource<Quad>(u"godcorona2:0");
    const float width = corona ? std::fabs(corona->width) : 0.0f;
    sizeFactor = width > 0.0f ? size / width : size;
    setState(1, 0.0);
}

void EnemyHalo::local_onStateChange() {
    switch (state) {
    case 1:
        growth.setValue(0.0f);
        growth.setTarget(1.0f, 0.0f);
        setState(2, 15.0);
        break;
    case 2:
        growth.setValue(1.0f);
        growth.setTarget(0.0f, 0.0f);
        setState(3, 1.0);
        break;
    case 3: {
        const RoleClientScope scope;
        if (!scope.isClient) bDeleted = true;
        break;
    }
    default: break;
    }
}

void EnemyHalo::tick(double time, double dt) {
    GameObject::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer) return;
    growth.tick(time, dt);
    if (!glow) return;
    glow->setScaleXY(growth.value * sizeFactor);
    glow->tick(time, dt);
}

void EnemyHalo::render() {
    if (!glow || bHidden) return;
    glow->position = position;
    glow->updateVisuals();
    glow->render();
}
