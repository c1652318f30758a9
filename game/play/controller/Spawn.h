// The one way a game object made inside a call that runs on every side enters the game:
// registered with the running role (so every side numbers it alike), given its state by its
// construct call, post-replicated, and put where it lives: at the end of one of the
// controller's layers, into an owner (a group, a navigator, the pending list, a weapon), or
// kept by the caller. Every shape below runs these steps in this order; nothing else in the
// game writes them (a check in the test command fails on the post-replicate pair written
// elsewhere). Without a running role nothing is made: the object is deleted and the shape
// answers null (false).
#pragma once

#include "net/NetRole.h"
#include "object/QovBase.h"

// The post-replicate pair that follows an object's construct call on every side:
// rpcNetPostReplicate, then rpcNetPostReplicate2. Only the shapes below and the wave
// vocabulary's own step (waves/WaveScript.cpp) call it.
inline void postReplicatePair(QovBase* object) {
    object->rpcNetPostReplicate();
    object->rpcNetPostReplicate2();
}

// An object that does not enter the game (no role, no layer): deleted through its base, as
// some classes keep their own destructor for the object tree.
inline void discardUnspawned(QovBase* object) { delete object; }

// The first two steps: registered with the running role and given its construct call. False
// (the object deleted) when no role runs.
template <class T, class Construct> bool registerAndConstruct(T* object, Construct& construct) {
    NetRole* role = NetRole::running();
    if (!role) {
        discardUnspawned(object);
        return false;
    }
    role->registerObject(object, 0);
    construct(object);
    return true;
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
// queued). Returns the command, or null.
template <class Nav, class T, class Construct> T* spawnCommand(Nav* navigator, T* command, Construct construct) {
    return spawnInto(command, construct, [navigator](T* c) {
        if (navigator) navigator->addCommand(c);
    });
}

// A command without set-up (the removals), queued on `navigator`.
template <class Nav, class T> T* spawnCommand(Nav* navigator, T* command) {
    return spawnCommand(navigator, command, [](T*) {});
}
