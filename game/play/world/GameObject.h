// The base of everything that takes part in a running game (ships, enemies, bullets, weapons,
// pickups, hazards): a drawable with an owning player, collision circles, a points value,
// damage-type masks, a heading and a dormant flag, and the helpers every game object uses
// (the server's crash test, the difficulty factor of points, sounds played only where the
// game is shown).
//
// Game objects are created on the server, registered with the running role and set up by
// calls that run on every side; they leave through the network delete, never directly.
#pragma once

#include <cstdint>
#include <vector>

#include "math/V3.h"
#include "object/ReferenceLink.h"
#include "object/RpcCall.h"
#include "render/Renderable.h"
#include "world/CircleContainer.h"
// Complete, because the calls below carry circles and every unit that sees them builds them.
#include "world/CollisionCircle.h"

class CircleList;
class CollisionCircle;
class Sound;
class SoundStream;

class GameObject : public Renderable {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    GameObject();
    // Clears the owner link and destroys the circles.
    ~GameObject() override;

    // The children before the object when bRenderChildrenFirst, else after it.
    void render() override;
    // After the child list: owner, position x/y, rotation z, scale x/y (halves; z, rotation
    // x/y and scale z read as 0, 0, 0 and 1), direction, bDormant, the circle container.
    void netSerializeState(Packet* packet) override;
    // The transform and bounds, then every circle's update in list order.
    void updateVisuals() override;
    // The stretches of the object that a tick and a move read: the links and state, the
    // drawable's fields through the circles' list head, and the fields from the last of this
    // class on (a subclass that has a class record of its own: up to its end, at most 1 KB).
    void prefetchTick() const override;
    // The lines of its first circle that a move reads (owner through the lists' entries; its
    // links only where another circle follows).
    void prefetchTickReached() const override;
    // Sends the state sync and the call that runs local_onStateChange on every side.
    void onStateChange() override;

    // The damage actually dealt: nothing and 0 here; enemies and the ship override it.
    virtual int32_t damage(GameObject* source, int32_t amount, uint32_t damageTypes, bool capped, float x, float y,
                           float z, CollisionCircle* circle);
    virtual void setDormant(bool dormant);
    // Runs on every side after a state change; empty here.
    virtual void local_onStateChange();
    // A crash of one of this object's circles into another circle; empty here.
    virtual void onCrashCollision(CollisionCircle* own, CollisionCircle* other);
    // The heading that commands held in this object's frame add to their own: its rotation
    // here; an enemy gives its navigator's tilt.
    virtual float formationHeading() const { return rotation.z; }

    // Appends one node per circle, in order, to the list (a controller's circle list).
    void getCollisionCircles(CircleList* list);
    // Server only: each enabled circle of this object against the enemy circles (enabled, on
    // screen, owner awake); the first swept hit per own circle sends rpcOnCrashCollision.
    void checkCrashCollisions();
    // The same test for an object that may come out of a crash whole: `contacts` holds the
    // numbers of the objects its circles touched at the last test and becomes those touched
    // now. With `onePerContact` a circle of an object still touched is passed over, so that
    // one contact is one crash however many frames it lasts.
    void checkCrashCollisions(std::vector<int32_t>& contacts, bool onePerContact);
    // Points times 1, 3 or 9 for the game's difficulty 0, 1 or 2.
    static int32_t calcFinalPoints(int32_t points);
    // The owning player record, or null once it has gone (its player left) or none was named.
    QovBase* getPlayerOwner() const;

    // Calls on every side.
    void rpcSetPlayerOwner(QovBase* playerInfo);
    void rpcSetDormant(bool dormant);
    void rpcOnCrashCollision(CollisionCircle* own, CollisionCircle* other);
    // Makes a registered circle one of this object's (a child of the circle container).
    void rpcAddCollisionCircle(CollisionCircle* circle);
    // Their bodies. Only a player record (or null) is accepted as an owner.
    void local_setPlayerOwner(QovBase* playerInfo);
    void local_onCrashCollision(CollisionCircle* own, CollisionCircle* other);
    void local_addCollisionCircle(CollisionCircle* circle);

    bool bDormant = false;
    bool bRenderChildrenFirst = false;
    // Right after the drawable's fields, so that a frame that moves the object and its circles
    // reads one stretch of the object for both.
    CircleContainer collisionCircles;
    uint32_t immuneDamageTypes = 0;
    uint32_t resistedDamageTypes = 0;
    uint32_t vulnerableDamageTypes = 0;
    int32_t points = 0;
    ReferenceLink playerOwner;
    float direction = 0.0f;
    V3 directionVector;
    int32_t lastVisibilityFrame = -1;

private:
    void testCrashes(std::vector<int32_t>* contacts, bool onePerContact);
};

QOV_DECLARE_RPC(GameObjectRpcSetPlayerOwner, &GameObject::local_setPlayerOwner, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GameObjectRpcSetDormant, &GameObject::setDormant, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GameObjectRpcOnCrashCollision, &GameObject::local_onCrashCollision, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GameObjectRpcAddCollisionCircle, &GameObject::local_addCollisionCircle, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GameObjectRpcOnStateChange, &GameObject::local_onStateChange, RPC::BOTH_SIDES);

// Sounds heard only where the game is shown: never on the server's side, never on a second
// local player's client, never without a running role. So a sound played in a call that runs
// on every side is heard once, by the client.
// A channel panned from the screen x, at a speed of 1 + min + (max - min) * r (r from the
// shared generator), started when the sound's minimum replay interval has passed.
void playSound(Sound* sound, float x, float y, float z, float pitchMin, float pitchMax);
// A channel at the volume (clamped to 0..1), no pan, same replay rule.
void playGlobalSound(Sound* sound, float volume);
// The stream from its beginning (a stream that plays already goes on).
void playGlobalMusic(SoundStream* stream);
// Whether the sound helpers play here now.
bool soundsPlayHere();
