// The ship's satellite docks and the ship's part in docking.
#include "player/Dock.h"

#include <cmath>

#include "base/Counting.h"
#include "controller/GameController.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "fx/GameResources.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "player/PlayerObject.h"
#include "player/Satellite.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/ClassIdsPlayer.h"

QOV_RUNTIME_CLASS_ID(Dock, Renderable, class_ids::Dock)
QOV_RPC_CLASS(DockRpcSetSatellite, class_ids::DockRpcSetSatellite)
QOV_RPC_CLASS(DockRpcSetDisabled, class_ids::DockRpcSetDisabled)

namespace {
constexpr int32_t kBonusSatellite = 13;
} // namespace

Dock::Dock() {
    sheet = findGameResource<Texture>(u"dock");
    if (sheet && !sheet->skins.empty()) pSkin = sheet->skins[0].get();
}

Dock::~Dock() {
    // A satellite held by a dock that goes (its ship left the game) goes with it.
    if (QovBase* held = satellite.getTarget()) {
        satellite.setTarget(nullptr);
        held->destroy();
    }
}

Satellite* Dock::getSatellite() const { return static_cast<Satellite*>(satellite.getTarget()); }

void Dock::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(dockKind);
    packet->doInt(index);
    packet->doBool(bDisabled_);
    QovBase* who = player.getTarget();
    QovBase* held = satellite.getTarget();
    packet->doPointer2(who);
    packet->doPointer2(held);
    if (packet->isWriting() || packet->hasError()) return;
    if ((who && !who->isKindOf(&PlayerInfo::classRecord)) || (held && !held->isKindOf(&Satellite::classRecord)) ||
        index < 0 || index >= PlayerObject::kDockCount) {
        packet->setError();
        return;
    }
    player.setTarget(who);
    satellite.setTarget(held);
}

void Dock::setSatellite(Satellite* s) { DockRpcSetSatellite::call(this, s); }
void Dock::setDisabled(bool disabled) { DockRpcSetDisabled::call(this, disabled); }

void Dock::local_setSatellite(Satellite* s) {
    GameController* game = GameController::current();
    QovBase* layer = Satellite::satelliteLayer(game);
    if (Satellite* old = getSatellite()) {
        if (old == s) return;
        satellite.setTarget(nullptr);
        old->install(nullptr);
        if (layer) layer->rpcAddChild(old);
    }
    satellite.setTarget(s);
    if (!s) return;
    if (layer && s->getParent() == layer) layer->rpcRemoveChild(s);
    s->install(this);
    if (auto* info = dynamic_cast<PlayerInfo*>(player.getTarget())) info->giveBonus(kBonusSatellite, s->satelliteType);
    NetRole* role = NetRole::running();
    if (role && role->isServer && role->gameType == NetRole::GAME_LOCAL && game && s->satelliteType >= 0 &&
        s->satelliteType < Satellite::kTypes)
        countUp(game->medals.counts[kSatelliteTallyBase + s->satelliteType]);
}

bool Dock::isAvailableFor(const Satellite* s) const {
    if (bDisabled_ || satellite.getTarget() || !s || static_cast<int32_t>(s->dockKind) != dockKind) return false;
    const auto* first = static_cast<const Dock*>(after.getTarget());
    return !first || first->getSatellite() != nullptr;
}

bool Dock::catches(float x, float y) const {
    const float r = boundsRadius > 0.0f ? boundsRadius * collisionSensitivity : kCatchRadius;
    const float dx = x - position.x, dy = y - position.y;
    return dx * dx + dy * dy < r * r;
}

void Dock::setLook(int32_t l) {
    look = l;
    bHidden = l == LOOK_HIDDEN;
    if (sheet && !sheet->skins.empty()) {
        const size_t frame = l == LOOK_HIGHLIGHTED && sheet->skins.size() > 1 ? 1 : 0;
        setSkin(sheet->skins[frame].get());
    }
}

void Dock::tick(double time, double dt) {
    QovBase::tick(time, dt);
    if (auto* own = dynamic_cast<PlayerObject*>(ship.getTarget())) {
        position = own->dockPosition(index);
        if (look == LOOK_HIGHLIGHTED) rotation.z += kTurnRate * static_cast<float>(dt);
        updateVisuals();
    }
    Satellite* s = getSatellite();
    if (!s) return;
    s->tick(time, dt);
    if (s->bDeleted) {
        satellite.setTarget(nullptr);
        s->destroy();
    }
}

void Dock::render() {
    if (look != LOOK_HIDDEN) Renderable::render();
    if (Satellite* s = getSatellite()) s->render();
}

void Dock::buildFor(PlayerObject* ship, QovBase* container, const bool (&disabled)[6]) {
    auto* info = dynamic_cast<PlayerInfo*>(ship->playerOwner.getTarget());
    Dock* built[PlayerObject::kDockCount] = {};
    for (int32_t i = 0; i < PlayerObject::kDockCount; ++i) {
        built[i] = mirrorLocal(new Dock(), [&](Dock* d) {
            d->index = i;
            d->ship.setTarget(ship);
            d->player.setTarget(info);
            const int32_t first = PlayerObject::kDockPlaces[i].after;
            if (first >= 0) d->after.setTarget(built[first]);
            d->bDisabled_ = disabled[i];
            d->setLook(LOOK_HIDDEN);
            container->addChild(d);
        });
    }
}

void Dock::releaseAll(QovBase* container) {
    const RoleClientScope scope;
    if (scope.isClient) return;
    for (BasicLink* c = container->firstChild; c; c = c->next) {
        auto* d = static_cast<Dock*>(c);
        if (d->getSatellite()) d->setSatellite(nullptr);
    }
}

void Dock::tickShip(PlayerObject* ship, QovBase* container, double time, double dt) {
    for (BasicLink* c = container->firstChild; c; c = c->next) static_cast<Dock*>(c)->setLook(LOOK_HIDDEN);
    GameController* game = GameController::current();
    QovBase* layer = Satellite::satelliteLayer(game);
    if (ship->state == PlayerObject::STATE_FLYING && layer) {
        // The free satellite nearest to one of the ship's available docks.
        Satellite* best = nullptr;
        Dock* nearest = nullptr;
        float bestD2 = kOfferDistance * kOfferDistance;
        for (BasicLink* e = layer->firstChild; e; e = e->next) {
            auto* s = dynamic_cast<Satellite*>(static_cast<QovBase*>(e));
            if (!s || s->bDeleted || s->isInstalled()) continue;
            for (BasicLink* c = container->firstChild; c; c = c->next) {
                auto* d = static_cast<Dock*>(c);
                if (!d->isAvailableFor(s)) continue;
                const V3 p = ship->dockPosition(d->index);
                const float dx = p.x - s->position.x, dy = p.y - s->position.y;
                const float d2 = dx * dx + dy * dy;
                if (d2 < bestD2) bestD2 = d2, best = s, nearest = d;
            }
        }
        if (best) {
            for (BasicLink* c = container->firstChild; c; c = c->next) {
                auto* d = static_cast<Dock*>(c);
                if (d->isAvailableFor(best)) d->setLook(d == nearest ? LOOK_HIGHLIGHTED : LOOK_SHOWN);
            }
        }
        for (BasicLink* c = container->firstChild; c; c = c->next) static_cast<Dock*>(c)->tick(time, dt);
        const RoleClientScope scope;
        if (!scope.isClient && best && nearest->catches(best->position.x, best->position.y)) nearest->setSatellite(best);
        return;
    }
    for (BasicLink* c = container->firstChild; c; c = c->next) static_cast<Dock*>(c)->tick(time, dt);
}

void Dock::renderShip(QovBase* container) {
    for (BasicLink* c = container->firstChild; c; c = c->next) static_cast<Dock*>(c)->render();
}
