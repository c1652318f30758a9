// The one way a game object made inside a call that runs on every side enters the game:
// registered with the running role (so every side numbers it alike), given its state by its
// construct call, post-replicated, and put where it lives: at the end of one of the
// controller's layers, into an owner (a group, a navigator, the pending list, a weapon), or
// kept by the caller. Every shape below runs these steps in this order, or a named part of
// them (registered only, registered and added, without the pair, a local mirror); nothing else
// in the game registers an object or writes the pair (a check in the test command fails on
// either written elsewhere). Without a running role nothing is made: the object is deleted and
// the shape answers null (false), but for the local mirror, which is made either way.
#pragma once

#include "net/NetRole.h"
#include "object/QovBase.h"

// The post-replicate pair that follows an object's construct call on every side:
// rpcNetPostReplicate, then rpcNetPostReplicate2. Only the shapes below call it.
inline void postReplicatePair(QovBase* object) {
    object->rpcNetPostReplicate();
    object->rpcNetPostReplicate2();
}

// An object that does not enter the game (no role, no layer): deleted through its base, as
// some classes keep their own destructor for the object tree.
inline void discardUnspawned(QovBase* object) { delete object; }

// The first step alone: registered with the running role, nothing sent yet (an object whose
// calls and placement its caller sends, such as the wave vocabulary's objects). Null (the
// object deleted) when no role runs.
template <class T> T* registerOnly(T* object) {
    NetRole* role = NetRole::running();
    if (!role) {
        discardUnspawned(object);
        return nullptr;
    }
    role->registerObject(object, 0);
    return object;
}

// The first two steps: registered with the running role and given its construct call. False
// (the object deleted) when no role runs.
template <class T, class Construct> bool registerAndConstruct(T* object, Construct& construct) {
    if (!registerOnly(object)) return false;
    construct(object);
    return true;
}

// An object made alike on every side inside a call that runs on every side (a collision
// circle, a dock, a navigator's fixed target): numbered by the running role when one runs, so
// that every side's numbers agree, then set up and placed by `place` on this side alone; no
// call is sent for it. Without a role (a level built outside a game) it is still made and
// placed. Returns the object.
template <class T, class Place> T* mirrorLocal(T* object, Place place) {
    if (NetRole* role = NetRole::running()) role->registerObject(object, 0);
    place(object);
    return object;
}

// Registered and added at the end of `parent` (null: kept by the caller), without a construct
// call or the post-replicate pair (the controller's contexts and layers, the Henterprise's back
// hull: plain objects with no state of their own to send). Returns the object, or null when no
// role runs.
template <class T> T* registerAndAdd(QovBase* parent, T* object) {
    if (!registerOnly(object)) return nullptr;
    if (parent) parent->rpcAddChild(object);
    return object;
}

// Registered, constructed and handed to `place`, without the post-replicate pair (the root's
// controller and player records, whose construct call is their whole entry). Returns the
// object, or null when no role runs.
template <class T, class Construct, class Place> T* spawnUnpaired(T* object, Construct construct, Place place) {
    if (!registerAndConstruct(object, construct)) return nullptr;
    place(object);
    return object;
}

// Registers, constructs and post-replicates `object`, then hands it to `place` (which puts
// it into its owner). Returns the object, or null when no role runs.
template <class T, class Construct, class Place> T* spawnInto(T* object, Construct construct, Place place) {
    if (!registerAndConstruct(object, construct)) return nullptr;
    postReplicatePair(object);
    place(object);
    return object;
}

// An object its caller keeps or places later (a wave, a weapon, a navigator that its
// construct call already put into its slot, an overlay stack).
template <class T, class Construct> T* spawnObject(T* object, Construct construct) {
    return spawnInto(object, construct, [](T*) {});
}

// An object made on this side alone (the server's pause overlay): registered, constructed and
// post-replicated here only, without sending the pair; the other sides get it with its
// creation. Returns the object, or null.
template <class T, class Construct> T* spawnHere(T* object, Construct construct) {
    if (!registerAndConstruct(object, construct)) return nullptr;
    object->netPostReplicate();
    object->netPostReplicate2();
    return object;
}

// Makes `object` part of the game at the end of `layer`, with `settle` run between the
// post-replicate pair and the add (the calls that need the object replicated but not yet in
// play, such as a missile's path vertices). Without a running role or a layer nothing is made
// and the object is deleted. Returns the object, or null.
template <class T, class Construct, class Settle>
T* spawnLayered(QovBase* layer, T* object, Construct construct, Settle settle) {
    if (!layer) {
        discardUnspawned(object);
        return nullptr;
    }
    return spawnInto(object, construct, [layer, &settle](T* o) {
        settle(o);
        layer->rpcAddChild(o);
    });
}

template <class T, class Construct> T* spawnLayered(QovBase* layer, T* object, Construct construct) {
    return spawnLayered(layer, object, construct, [](T*) {});
}

// Makes `object` part of the game in `layer`; without a running role or a layer nothing is
// made and the object is deleted. Returns whether it entered the game.
template <class T, class Construct> bool spawnInLayer(QovBase* layer, T* object, Construct construct) {
    return spawnLayered(layer, object, construct) != nullptr;
}

// A navigation command queued on `navigator` (any class with addCommand; null: made but not
// queued), with `settle` run between the post-replicate pair and the queueing (a path's
// vertices, its easing). Returns the command, or null.
template <class Nav, class T, class Construct, class Settle>
T* spawnCommand(Nav* navigator, T* command, Construct construct, Settle settle) {
    return spawnInto(command, construct, [navigator, &settle](T* c) {
        settle(c);
        if (navigator) navigator->addCommand(c);
    });
}

template <class Nav, class T, class Construct> T* spawnCommand(Nav* navigator, T* command, Construct construct) {
    return spawnCommand(navigator, command, construct, [](T*) {});
}

// A command that is registered and queued only, without set-up or the post-replicate pair:
// the removals at the end of a level path, of the coop boss's chicks, of the ice boss's frozen
// chicks and of the Henterprise's minions and wreck. Returns the command, or null when no role
// runs.
template <class Nav, class T> T* queueUnpaired(Nav* navigator, T* command) {
    return spawnUnpaired(
        command, [](T*) {},
        [navigator](T* c) {
            if (navigator) navigator->addCommand(c);
        });
}

// A command without set-up (the other removals), post-replicated and queued on `navigator`.
template <class Nav, class T> T* spawnCommand(Nav* navigator, T* command) {
    return spawnCommand(navigator, command, [](T*) {});
}
