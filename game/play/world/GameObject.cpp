// Game objects: replicated base state, the crash test, points and the sound helpers.
#include "world/GameObject.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "audio/SoundStream.h"
#include "base/Fatal.h"
#include "base/SharedRandom.h"
#include "net/NetRole.h"
#include "object/QovBaseRpc.h"
#include "object/RoleClientScope.h"
#include "wire/Packet.h"
#include "world/CircleList.h"
#include "world/ClassIdsController.h"
#include "world/ClassIdsWorld.h"
#include "world/CollisionCircle.h"
#include "world/GameView.h"

QOV_RUNTIME_CLASS_ID(GameObject, Renderable, class_ids::GameObject)
QOV_RPC_CLASS(GameObjectRpcSetPlayerOwner, class_ids::GameObjectRpcSetPlayerOwner)
QOV_RPC_CLASS(GameObjectRpcSetDormant, class_ids::GameObjectRpcSetDormant)
QOV_RPC_CLASS(GameObjectRpcOnCrashCollision, class_ids::GameObjectRpcOnCrashCollision)
QOV_RPC_CLASS(GameObjectRpcOnStateChange, class_ids::GameObjectRpcOnStateChange)
QOV_RPC_CLASS(GameObjectRpcAddCollisionCircle, class_ids::GameObjectRpcAddCollisionCircle)

GameObject::GameObject() : playerOwner(this) {}

GameObject::~GameObject() {
    playerOwner.setTarget(nullptr);
    collisionCircles.destroyEachChild();
}

void GameObject::render() {
    if (bRenderChildrenFirst) {
        QovBase::render();
        Renderable::render();
    } else {
        Renderable::render();
        QovBase::render();
    }
}

void GameObject::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* owner = playerOwner.getTarget();
    packet->doPointer2(owner);
    packet->doHalf(position.x);
    packet->doHalf(position.y);
    packet->doHalf(rotation.z);
    packet->doHalf(scale.x);
    packet->doHalf(scale.y);
    packet->doHalf(direction);
    packet->doBool(bDormant);
    if (packet->hasError()) return;
    if (!packet->isWriting()) {
        local_setPlayerOwner(owner);
        position.z = 0.0f;
        rotation.x = rotation.y = 0.0f;
        scale.z = 1.0f;
        directionVector = V3(std::cos(direction), std::sin(direction), 0.0f);
        updateVisuals();
    }
    // The list comes from the peer: anything in it but circles makes the state malformed.
    collisionCircles.netSerializeState(packet);
}

void GameObject::prefetchTick() const {
    // The object base's lists of referrers and of all objects, and this class's damage masks,
    // points and owner link, lie between these stretches and are left out.
    const char* self = reinterpret_cast<const char*>(this);
    prefetchLines(self, &objectUID);
    prefetchLines(&xform, &collisionCircles.lastChild);
    constexpr size_t kMostBytes = 1024;
    const size_t shape = std::max(getRuntimeClass()->cppShape.size, sizeof(GameObject));
    prefetchLines(&lastVisibilityFrame, self + std::min(shape, kMostBytes));
}

void GameObject::prefetchTickReached() const {
    if (const BasicLink* c = collisionCircles.firstChild)
        static_cast<const CollisionCircle*>(c)->prefetchMove(c != collisionCircles.lastChild);
}

void GameObject::updateVisuals() {
    // The circles follow the transform: their memory is fetched while it is worked out (a wave
    // of thousands of enemies otherwise waits on memory for every circle it moves), and the
    // circle lists' entries of the first one (its own memory was fetched a tick ahead).
    prefetchTickReached();
    if (const BasicLink* c = collisionCircles.firstChild) static_cast<const CollisionCircle*>(c)->prefetchEntries();
    Renderable::updateVisuals();
    // The walk stops at the last circle rather than at its null link: an object of one circle
    // (most) reads nothing of the circle's links, a line of memory per object and frame.
    BasicLink* const last = collisionCircles.lastChild;
    for (BasicLink* c = collisionCircles.firstChild; c; c = c == last ? nullptr : c->next)
        static_cast<CollisionCircle*>(c)->update();
}

// Only the server announces a change; its call runs local_onStateChange on every side.
void GameObject::onStateChange() {
    const RoleClientScope scope;
    if (scope.isClient) return;
    syncState(state);
    GameObjectRpcOnStateChange::call(this);
}

int32_t GameObject::damage(GameObject*, int32_t, uint32_t, bool, float, float, float, CollisionCircle*) { return 0; }

void GameObject::setDormant(bool dormant) { bDormant = dormant; }

void GameObject::local_onStateChange() {}

void GameObject::onCrashCollision(CollisionCircle*, CollisionCircle*) {}

void GameObject::getCollisionCircles(CircleList* list) {
    for (BasicLink* c = collisionCircles.firstChild; c; c = c->next) list->add(static_cast<CollisionCircle*>(c));
}

void GameObject::checkCrashCollisions() { testCrashes(nullptr, false); }

void GameObject::checkCrashCollisions(std::vector<int32_t>& contacts, bool onePerContact) {
    testCrashes(&contacts, onePerContact);
}

namespace {

// What a contact is made with: the object a circle belongs to (a boss's circles are one body),
// else the circle itself.
int32_t contactWith(const CollisionCircle* circle) {
    return circle->owner && circle->owner->objectUID > 0 ? circle->owner->objectUID : circle->objectUID;
}

} // namespace

void GameObject::testCrashes(std::vector<int32_t>* contacts, bool onePerContact) {
    NetRole* role = NetRole::running();
    QOV_ASSERT_TEXT(role && role->isServer, u"THEROLE->isServer()");
    GameView* view = GameView::current();
    if (!view) return;
    CircleList* enemies = view->enemyCircleList();
    std::vector<int32_t> touched;
    for (BasicLink* c = collisionCircles.firstChild; c; c = c->next) {
        auto* own = static_cast<CollisionCircle*>(c);
        if (!own->bEnabled || own->bDeleted) continue;
        CollisionCircle* crash = nullptr;
        enemies->walkNear(CircleBox::path(*own), [&](BasicLink* e) {
            if (e->bDeleted) return false;
            auto* other = CircleList::circleOf(e);
            if (!other || !other->bEnabled || !other->bOnScreen) return false;
            if (other->owner && other->owner->bDormant) return false;
            if (!own->sweepTestCircle(other)) return false;
            if (!contacts) {
                crash = other;
                return true;
            }
            // Every contact is remembered, the crash reported only for one not already made.
            const int32_t with = contactWith(other);
            const bool known = std::find(contacts->begin(), contacts->end(), with) != contacts->end();
            if (std::find(touched.begin(), touched.end(), with) == touched.end()) touched.push_back(with);
            if (!crash && !(onePerContact && known)) crash = other;
            return false;
        });
        if (crash) rpcOnCrashCollision(own, crash);
    }
    if (contacts) *contacts = std::move(touched);
}

int32_t GameObject::calcFinalPoints(int32_t points) {
    GameView* view = GameView::current();
    const int32_t difficulty = view ? view->gameDifficulty() : 0;
    // A server's difficulty out of range refuses its message (the program's own is fatal).
    if (!QOV_REQUIRE_TEXT(difficulty <= 2, u"GC->difficulty<=2")) return points;
    static const int32_t kFactor[3] = {1, 3, 9};
    // Wraps like the 32-bit product it is.
    return static_cast<int32_t>(static_cast<uint32_t>(points) * static_cast<uint32_t>(kFactor[std::max(0, difficulty)]));
}

QovBase* GameObject::getPlayerOwner() const {
    // No owner is not an error: a player who leaves takes its record with it while its shots
    // still fly, and a server may name no owner; such an object scores for nobody.
    return playerOwner.getTarget();
}

void GameObject::rpcSetPlayerOwner(QovBase* playerInfo) { GameObjectRpcSetPlayerOwner::call(this, playerInfo); }

void GameObject::rpcSetDormant(bool dormant) { GameObjectRpcSetDormant::call(this, dormant); }

void GameObject::rpcOnCrashCollision(CollisionCircle* own, CollisionCircle* other) {
    GameObjectRpcOnCrashCollision::call(this, own, other);
}

void GameObject::local_setPlayerOwner(QovBase* playerInfo) {
    // The owner arrives as any object from a peer: only a player record may own game objects.
    static const RuntimeClass* const playerClass = RuntimeClassManager::getInstance()->findByID(class_ids::PlayerInfo);
    if (playerInfo && (!playerClass || !playerInfo->isKindOf(playerClass))) return;
    playerOwner.setTarget(playerInfo);
}

void GameObject::local_onCrashCollision(CollisionCircle* own, CollisionCircle* other) { onCrashCollision(own, other); }

void GameObject::rpcAddCollisionCircle(CollisionCircle* circle) { GameObjectRpcAddCollisionCircle::call(this, circle); }

void GameObject::local_addCollisionCircle(CollisionCircle* circle) {
    // A circle from a peer must not be taken from another object or be a circle already here.
    if (!circle || circle->parent) return;
    collisionCircles.addChild(circle);
}

// ---------------------------------------------------------------------------------------
// Sounds

bool soundsPlayHere() {
    NetRole* role = NetRole::running();
    return role && !role->isServer && !role->bSecondLocalClient;
}

void playSound(Sound* sound, float x, float y, float z, float pitchMin, float pitchMax) {
    if (!sound || !soundsPlayHere()) return;
    SoundChannel channel(sound);
    channel.setPanFromScreenX(V3(x, y, z));
    const float r = sharedRandomUnit();
    channel.setSpeed(1.0f + pitchMin + (pitchMax - pitchMin) * r, 0.0);
    channel.play();
}

void playGlobalSound(Sound* sound, float volume) {
    if (!sound || !soundsPlayHere()) return;
    SoundChannel channel(sound);
    channel.setVolume(std::clamp(volume, 0.0f, 1.0f), 0.0);
    channel.play();
}

void playGlobalMusic(SoundStream* stream) {
    if (!stream || !soundsPlayHere()) return;
    stream->play(0.0f);
}
