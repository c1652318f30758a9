// The fence.
#include "hazards/Fence.h"

#include <cmath>

#include "controller/GameController.h"
#include "formations/DisplayEffects.h"
#include "fx/BeamStrip.h"
#include "fx/BeamStripSkin.h"
#include "fx/ElectricityArcSkin.h"
#include "fx/GameResources.h"
#include "hazards/HazardSupport.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "render/Quad.h"
#include "render/Skin.h"
#include "wire/Packet.h"
#include "world/CircleList.h"
#include "world/ClassIdsHazards.h"
#include "world/CollisionCircle.h"

QOV_RUNTIME_CLASS_ID(Fence, Enemy, class_ids::Fence)
QOV_RPC_CLASS(FenceRpcConstruct, class_ids::FenceRpcConstruct)

Fence::Fence() : endpointA(this), endpointB(this) {
    countsTowardTotal = 0;
    if (Skin* skin = findGameResource<Skin>(u"fenceEndpoint:0")) {
        endpointSpriteA.setSkin(skin);
        endpointSpriteB.setSkin(skin);
    }
    if (Quad* source = findGameResource<Quad>(u"electroBeam1:4")) {
        auto* skin = new ElectricityArcSkin(ElectricityArcSkin::JITTER, display_effects::detailLevel() >= 1 ? 16 : 8);
        skin->setSourceQuad(source);
        skin->taper = kArcTaper;
        pSkin = skin;
        bOwnsSkin = true;
    }
    if (Quad* source = findGameResource<Quad>(u"warningBeam:0")) {
        warningBeam = new BeamStrip(source, kWarningScroll);
        warningBeam->color = kWarningColour;
    }
}

Fence::~Fence() {
    delete pSound;
    pSound = nullptr;
    delete warningBeam;
    warningBeam = nullptr;
    endpointA.setTarget(nullptr);
    endpointB.setTarget(nullptr);
}

ElectricityArcSkin* Fence::arc() const { return bOwnsSkin ? dynamic_cast<ElectricityArcSkin*>(pSkin) : nullptr; }

GameObject* Fence::endpoint(int i) const {
    return dynamic_cast<GameObject*>((i == 0 ? endpointA : endpointB).getTarget());
}

void Fence::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(state);
    packet->doInt(stateGoto);
    packet->doDouble(timeInState);
    QovBase* a = endpointA.getTarget();
    QovBase* b = endpointB.getTarget();
    packet->doPointer2(a);
    packet->doPointer2(b);
    packet->doHalf(endpointRadius);
    packet->doDouble(onDuration);
    packet->doDouble(offDuration);
    if (packet->hasError() || packet->isWriting()) return;
    endpointA.setTarget(dynamic_cast<GameObject*>(a));
    endpointB.setTarget(dynamic_cast<GameObject*>(b));
}

void Fence::construct(GameObject* a, GameObject* b, float radius, float s, double on, double off, double delay) {
    FenceRpcConstruct::call(this, a, b, radius, on, off, delay, s);
}

void Fence::local_construct(GameObject* a, GameObject* b, float radius, double on, double off, double delay, float s) {
    Enemy::createNavigator();
    endpointA.setTarget(a);
    endpointB.setTarget(b);
    endpointRadius = radius;
    onDuration = on;
    offDuration = off;
    setScaleXY(s);
    setState(STATE_ON, delay);
    warningTimer = delay - warningLead;
}

void Fence::local_onStateChange() {
    if (state == STATE_OFF) {
        delete pSound;
        pSound = nullptr;
        warningTimer = offDuration - warningLead;
        setState(STATE_ON, offDuration);
    } else if (state == STATE_ON) {
        {
            const RoleServerScope scope;
            if (!scope.isServer && display_effects::canShow()) {
                pSound = new SoundSource();
                pSound->play(display_effects::findSound(u"plasmaMiss"), position.x, position.y, position.z, 1.0f, 1.0f,
                             0.0);
            }
        }
        setState(STATE_OFF, onDuration);
    }
}

void Fence::tick(double time, double dt) {
    GameObject* a = endpoint(0);
    GameObject* b = endpoint(1);
    GameController* gc = controller();
    if (a && b) {
        const float dx = b->position.x - a->position.x, dy = b->position.y - a->position.y;
        const float heading = std::atan2(dy, dx);
        beamLength = std::sqrt(dx * dx + dy * dy) - 2.0f * endpointRadius;
        const float c = std::cos(heading), s = std::sin(heading);
        {
            const RoleServerScope scope;
            ElectricityArcSkin* skin = arc();
            if (!scope.isServer && state == STATE_ON && skin) {
                skin->textureOffset = -std::fmod(static_cast<float>(time) * 2.0f, 1.0f);
                skin->shapeArc(scale.x != 0.0f ? beamLength / scale.x : beamLength, 1.0f, 0.0f);
                skin->tick(time, dt);
                skin->getAnchorPoint(4);
            }
        }
        position = V3(a->position.x + endpointRadius * c, a->position.y + endpointRadius * s, a->position.z);
        rotation = V3(0.0f, 0.0f, heading);
        updateVisuals();
        {
            const RoleServerScope scope;
            if (!scope.isServer) {
                if (state == STATE_OFF) warningTimer -= dt;
                if (warningBeam && isWarning()) {
                    warningBeam->strip()->setLength(beamLength);
                    warningBeam->strip()->getAnchorPoint(4);
                    warningBeam->position = position;
                    warningBeam->rotation = V3(0.0f, 0.0f, heading);
                    warningBeam->tick(time, dt);
                    warningBeam->updateVisuals();
                }
                endpointSpriteA.position = position;
                endpointSpriteA.rotation = V3(0.0f, 0.0f, heading);
                endpointSpriteA.scale = scale;
                endpointSpriteA.updateVisuals();
                endpointSpriteB.position = V3(position.x + beamLength * c, position.y + beamLength * s, position.z);
                endpointSpriteB.rotation = V3(0.0f, 0.0f, heading + 3.1415927f);
                endpointSpriteB.scale = scale;
                endpointSpriteB.updateVisuals();
                if (pSound)
                    pSound->setPosition(0.5f * (a->position.x + b->position.x), 0.5f * (a->position.y + b->position.y),
                                        0.0f);
            }
        }
        const RoleClientScope scope;
        if (!scope.isClient && state == STATE_ON && gc) {
            gc->playerCircles.walkNear(CircleBox::beam(position, heading, beamLength, 0.0f), [&](BasicLink* e) {
                if (e->bDeleted) return false;
                auto* circle = CircleList::circleOf(e);
                if (!circle || !circle->bEnabled || !circle->bOnScreen || circle->bExcluded) return false;
                if (!circle->owner || circle->owner->bDormant) return false;
                float along = 0.0f;
                if (!circle->beamTest(position, heading, beamLength, 0.0f, false, &along, nullptr)) return false;
                circle->rpcDamageOwner(this, kDamage, kDamageKind, false, a->position.x + along * c,
                                       a->position.y + along * s, 0.0f);
                return false;
            });
        }
    }
    {
        const RoleClientScope scope;
        if (!scope.isClient && (!a || !b) && !dieSent_ && !bDeleted) {
            // The credit goes to a random player's ship; none when there is no player or ship.
            dieSent_ = true;
            EnemyRpcDie::call(this, hazards::randomPlayerShip());
        }
    }
    Enemy::tick(time, dt);
}

void Fence::render() {
    if (state == STATE_ON) Enemy::render();
    else if (warningBeam && isWarning()) warningBeam->render();
    if (endpointSpriteA.pSkin) endpointSpriteA.render();
    if (endpointSpriteB.pSkin) endpointSpriteB.render();
}

void Fence::die(GameObject* killer) {
    Enemy::die(killer);
    const RoleServerScope scope;
    if (scope.isServer || state != STATE_ON) return;
    GameController* gc = controller();
    if (!gc) return;
    float area[4];
    gc->getVisibleArea(area);
    const float c = std::cos(rotation.z), s = std::sin(rotation.z);
    const V3 start = position;
    const V3 end(position.x + beamLength * c, position.y + beamLength * s, position.z);
    const auto inside = [&](const V3& p) { return area[0] <= p.x && p.x < area[2] && area[3] < p.y && p.y <= area[1]; };
    if (inside(start) && inside(end))
        playSound(display_effects::findSound(u"electricSpark1"), 0.5f * (start.x + end.x), 0.5f * (start.y + end.y),
                  0.0f, -0.1f, 0.1f);
}
