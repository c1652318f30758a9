// The bubble shield.
#include "hazards/Bubble.h"

#include <cmath>

#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "hazards/HazardSupport.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "render/Skin.h"
#include "wire/Packet.h"
#include "world/ClassIdsHazards.h"
#include "world/CollisionCircle.h"

QOV_RUNTIME_CLASS_ID(Bubble, Enemy, class_ids::Bubble)
QOV_RPC_CLASS(BubbleRpcConstruct, class_ids::BubbleRpcConstruct)

Bubble::Bubble() : content(this), chainLink(this) {
    countsTowardTotal = 0;
    if (Skin* skin = findGameResource<Skin>(u"bubble:0")) setSkin(skin);
}

Bubble::~Bubble() {
    chainLink.setTarget(nullptr);
    content.setTarget(nullptr);
}

float Bubble::squash(float w) { return 1.0f + 0.1f * w * std::sin(32.0f * w); }

float Bubble::spriteWidth() const { return pSkin && pSkin->width > 0.0f ? pSkin->width : kDefaultWidth; }

void Bubble::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(state);
    packet->doInt(stateGoto);
    packet->doDouble(timeInState);
    QovBase* c = content.getTarget();
    QovBase* l = chainLink.getTarget();
    packet->doPointer2(c);
    packet->doPointer2(l);
    uint8_t chained = bChained ? 1 : 0;
    packet->doBit(chained, 0);
    packet->doDouble(visibleTime);
    packet->doDouble(poppedTime);
    packet->doHalf(bubbleScale);
    if (packet->hasError() || packet->isWriting()) return;
    content.setTarget(dynamic_cast<GameObject*>(c));
    chainLink.setTarget(dynamic_cast<GameObject*>(l));
    bChained = chained != 0;
}

void Bubble::netPostReplicate() {
    Enemy::netPostReplicate();
    bHidden = state == STATE_POPPED;
}

void Bubble::construct(GameObject* c, GameObject* chained, float radius, double firstPop, double visible,
                       double popped) {
    BubbleRpcConstruct::call(this, c, chained, radius, firstPop, visible, popped);
}

void Bubble::local_construct(GameObject* c, GameObject* chained, float radius, double firstPop, double visible,
                             double popped) {
    Enemy::createNavigator();
    content.setTarget(c);
    chainLink.setTarget(chained);
    visibleTime = visible;
    poppedTime = popped;
    bChained = chainLink.getTarget() != nullptr;
    setHealth(1, 0);
    CollisionCircle* circle = addCircle(0.0f, 0.0f, 0.45f * spriteWidth());
    circle->damageFactor = 0.0f; // hits only make it wobble
    bubbleScale = 2.0f * radius / spriteWidth();
    setState(STATE_POPPED, firstPop);
}

void Bubble::tick(double time, double dt) {
    if (navigator) navigator->tick(time, dt);
    wobble.tick(time, dt);
    const float f = squash(wobble.value);
    if (navigator) position = navigator->getPosition();
    scale = V3(bubbleScale * f, bubbleScale / f, 1.0f);
    updateVisuals();
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            auto* inside = dynamic_cast<GameObject*>(content.getTarget());
            if (!inside || (bChained && !chainLink.getTarget())) {
                // One death, credited to a random player's ship (none without a player or ship).
                if (!dieSent_) {
                    dieSent_ = true;
                    EnemyRpcDie::call(this, hazards::randomPlayerShip());
                }
            } else if (bDormant != inside->bDormant) {
                rpcSetDormant(inside->bDormant);
            }
        }
    }
    Enemy::tick(time, dt);
}

void Bubble::local_onStateChange() {
    if (auto* circle = static_cast<CollisionCircle*>(collisionCircles.firstChild)) circle->bEnabled = state == STATE_WHOLE;
    bHidden = state == STATE_POPPED;
    if (state == STATE_WHOLE) {
        setState(STATE_POPPED, visibleTime);
    } else if (state == STATE_POPPED) {
        playSound(display_effects::findSound(u"bubblePop"), position.x, position.y, position.z, 0.0f, 0.0f);
        setState(STATE_WHOLE, poppedTime);
    }
}

void Bubble::onHitEffect(GameObject*, float, float, float) {
    wobble.value = wobble.start = wobble.target = 1.0f;
    wobble.progress = 0.0f;
    wobble.setTarget(0.0f, 0.0f);
    playSound(display_effects::findSound(u"bubbleGlop"), position.x, position.y, position.z, 0.0f, 0.0f);
}

void Bubble::die(GameObject* killer) {
    const bool whole = state == STATE_WHOLE;
    Enemy::die(killer);
    if (whole) playSound(display_effects::findSound(u"bubblePop"), position.x, position.y, position.z, 0.0f, 0.0f);
}
