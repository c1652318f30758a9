// Satellites: free drift and bounces, the hand-over to and from a dock, the glide onto it,
// the recoil kick and the disappearance.
#include "player/Satellite.h"

#include <cmath>

#include "audio/Sound.h"
#include "base/Fatal.h"
#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "effects/FlickerSprite.h"
#include "fx/ExpandingRing.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "persistence/GameConfigurationRecord.h"
#include "player/Dock.h"
#include "player/PlayerObject.h"
#include "player/SatelliteFlamethrower.h"
#include "player/SatelliteFlugun.h"
#include "player/SatelliteMicrogun.h"
#include "player/SatelliteRocket.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "scene/WobbleSprite.h"
#include "services/GameServices.h"
#include "wire/Packet.h"
#include "world/ClassIdsPlayer.h"

QOV_RUNTIME_CLASS_ID(Satellite, GameObject, class_ids::Satellite)
QOV_RPC_CLASS(SatelliteRpcConstruct, class_ids::SatelliteRpcConstruct)
QOV_RPC_CLASS(SatelliteRpcInstall, class_ids::SatelliteRpcInstall)
QOV_RPC_CLASS(SatelliteRpcSetMotion, class_ids::SatelliteRpcSetMotion)
QOV_RPC_CLASS(SatelliteRpcRecoil, class_ids::SatelliteRpcRecoil)
QOV_RPC_CLASS(SatelliteRpcVanish, class_ids::SatelliteRpcVanish)

namespace {
constexpr float kPiOver8 = 0.3926991f;
constexpr float kPiOver16 = 0.19634954631328583f;
constexpr float kPiOver2 = 1.5707963705062866f;
} // namespace

Satellite::Satellite() {
    if (Quad* corona = findGameResource<Quad>(u"godcorona1:0")) {
        glow = std::make_unique<WobbleSprite>(corona, 0.0f, 2.0);
        glow->color = kGlowColour;
        glow->setScaleXY(0.4f);
    }
}

Satellite::~Satellite() {
    glow.reset();
    dock.setTarget(nullptr);
}

Satellite* Satellite::createByType(int32_t type) {
    switch (type) {
    case 0: return new SatelliteMicrogun();
    case 1: return new SatelliteFlamethrower();
    case 2: return new SatelliteFlugun();
    case 3: return new SatelliteRocket();
    default: QOV_ERROR(u"Unknown Satellite type."); return nullptr;
    }
}

QovBase* Satellite::satelliteLayer(GameController* game) { return game ? game->overEnemyLayer : nullptr; }

Satellite* Satellite::spawn(int32_t type, float x, float y) {
    NetRole* role = NetRole::running();
    GameController* game = GameController::current();
    const RoleClientScope scope;
    if (scope.isClient || !role || !satelliteLayer(game)) return nullptr;
    return spawnLayered(satelliteLayer(game), createByType(type), [x, y](Satellite* s) { s->construct(x, y, 0.0f); });
}

Dock* Satellite::getDock() const { return static_cast<Dock*>(dock.getTarget()); }

PlayerObject* Satellite::ownerShip() const {
    auto* info = dynamic_cast<PlayerInfo*>(playerOwner.getTarget());
    return info ? dynamic_cast<PlayerObject*>(info->getShip()) : nullptr;
}

void Satellite::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(state);
    packet->doInt(stateGoto);
    float inState = static_cast<float>(timeInState);
    packet->doHalf(inState);
    QovBase* held = dock.getTarget();
    packet->doPointer2(held);
    follow.netSerializeState(packet);
    packet->doHalf(velocity.x);
    packet->doHalf(velocity.y);
    if (packet->isWriting() || packet->hasError()) return;
    timeInState = inState;
    velocity.z = 0.0f;
    // Only a dock can hold a satellite.
    if (held && !held->isKindOf(&Dock::classRecord)) {
        packet->setError();
        return;
    }
    dock.setTarget(held);
}

void Satellite::construct(float x, float y, float) { SatelliteRpcConstruct::call(this, RpcPosition(V3(x, y, 0.0f))); }
void Satellite::install(Dock* d) { SatelliteRpcInstall::call(this, d); }
void Satellite::setMotion(const V3& at, const V3& v) { SatelliteRpcSetMotion::call(this, RpcPosition(at), RpcPosition(v)); }
void Satellite::recoil(float offset, float rate) { SatelliteRpcRecoil::call(this, offset, rate); }
void Satellite::vanish() { SatelliteRpcVanish::call(this); }

void Satellite::local_construct(const RpcPosition& at) {
    position = at.value;
    updateVisuals();
    NetRole* role = NetRole::running();
    if (!role) return;
    const float spread = role->random.getF(kPiOver8);
    const float quadrant = static_cast<float>(role->random.getI(4));
    const float theta = kPiOver16 + spread + kPiOver2 * quadrant;
    const float speed = 100.0f + role->random.getF(100.0f);
    velocity = V3(speed * std::cos(theta), speed * std::sin(theta), 0.0f);
}

void Satellite::local_install(Dock* d) {
    dock.setTarget(d);
    if (d) {
        rpcSetPlayerOwner(d->player.getTarget());
        follow.value = follow.start = position;
        follow.target = V3();
        follow.progress = 0.0f;
        playSound(findGameResource<Sound>(u"satelliteInstall"), position.x, position.y, position.z, 0.0f, 0.0f);
        return;
    }
    {
        const RoleClientScope scope;
        if (!scope.isClient) {
            // Thrown away from the ship it left, within a sixteenth of a turn either way.
            const PlayerObject* ship = ownerShip();
            const V3 from = ship ? ship->position : position;
            const float r1 = sharedRandomUnit();
            const float r2 = sharedRandomUnit();
            const float angle = std::atan2(position.y - from.y, position.x - from.x) + r1 * kPiOver8 - kPiOver16;
            const float speed = 100.0f + 100.0f * r2;
            setMotion(position, V3(speed * std::cos(angle), speed * std::sin(angle), 0.0f));
        }
    }
    lifetime = kFreeLifetime;
    rpcSetPlayerOwner(nullptr);
}

void Satellite::local_setMotion(const RpcPosition& at, const RpcPosition& v) {
    position = at.value;
    updateVisuals();
    velocity = v.value;
}

void Satellite::local_recoil(float offset, float rate) {
    recoilValue.rate = rate;
    recoilValue.value = recoilValue.start = recoilValue.target = offset;
    recoilValue.progress = 0.0f;
    recoilValue.setTarget(0.0f, 0.0f);
}

void Satellite::local_vanish() {
    const RoleServerScope scope;
    if (scope.isServer) return;
    GameController* game = GameController::current();
    // An orange ring spreads from where it was (not at the lowest detail), under a flare; the
    // flare's sheets exist only where the game's resources are loaded.
    const GameConfigurationRecord* config = gameServices().configuration();
    if (game && game->impactLayer && (!config || config->detailLevel >= 1))
        game->impactLayer->addChild(new ExpandingRing(findGameResource<Skin>(u"ringC:0"), 6, position.x, position.y,
                                                      position.z, kGlowColour, 100.0f, 0.5, 2.0));
    if (game && game->impactLayer && findGameResource<Texture>(u"flareSmall"))
        game->impactLayer->addChild(FlickerSprite::FlickerSpriteFlare(position.x, position.y, position.z, kGlowColour, 2.0f, 2.0));
    playSound(findGameResource<Sound>(u"negativeBeep"), position.x, position.y, position.z, 0.0f, 0.0f);
}

void Satellite::tick(double time, double dt) {
    GameObject::tick(time, dt);
    GameController* game = GameController::current();
    const float a = game ? game->scrollAngle.value : kPiOver2;
    direction = a;
    directionVector = V3(std::cos(a), std::sin(a), 0.0f);
    rotation.z = a;
    updateVisuals();
    if (Dock* d = getDock()) {
        recoilValue.tick(time, dt);
        follow.target = d->position;
        follow.tick(time, dt);
        const PlayerObject* ship = ownerShip();
        const V3 kick = ship ? ship->directionVector : directionVector;
        position = V3(follow.value.x + recoilValue.value * kick.x, follow.value.y + recoilValue.value * kick.y, 0.0f);
        updateVisuals();
        return;
    }
    const float step = static_cast<float>(dt);
    position.x += velocity.x * step;
    position.y += velocity.y * step;
    updateVisuals();
    {
        const RoleClientScope scope;
        if (!scope.isClient && game && !bDeleted) {
            const float* area = game->visibleArea;
            bool bounced = false;
            if (position.x < area[0] && velocity.x < 0.0f) velocity.x = std::fabs(velocity.x), bounced = true;
            if (position.x > area[2] && velocity.x > 0.0f) velocity.x = -std::fabs(velocity.x), bounced = true;
            if (position.y > area[1] && velocity.y > 0.0f) velocity.y = -std::fabs(velocity.y), bounced = true;
            if (position.y < area[3] && velocity.y < 0.0f) velocity.y = std::fabs(velocity.y), bounced = true;
            if (bounced) setMotion(position, velocity);
            lifetime -= dt;
            if (lifetime < 0.0) {
                vanish();
                bDeleted = true;
            }
        }
    }
    const RoleServerScope scope;
    if (!scope.isServer && glow) glow->tick(time, dt);
}

void Satellite::render() {
    if (!isInstalled() && glow && !bHidden) {
        glow->position = position;
        glow->updateVisuals();
        glow->render();
    }
    GameObject::render();
}
