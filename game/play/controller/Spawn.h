// The one way a game object made inside a call that runs on every side enters the game:
// registered with the running role (so every side numbers it alike), given its state by its
// construct call, post-replicated, and put at the end of one of the controller's layers.
#pragma once

#include "net/NetRole.h"
#include "object/QovBase.h"

// The post-replicate pair that follows an object's construct call on every side:
// rpcNetPostReplicate, then rpcNetPostReplicate2.
inline void postReplicatePair(QovBase* object) {
    object->rpcNetPostReplicate();
    object->rpcNetPostReplicate2();
}

// Makes `object` part of the game in `layer`; without a running role or a layer nothing is
// made and the object is deleted. Returns whether it entered the game.
template <class T, class Construct> bool spawnInLayer(QovBase* layer, T* object, Construct construct) {
    NetRole* role = NetRole::running();
    if (!role || !layer) {
        delete object;
        return false;
    }
    role->registerObject(object, 0);
    construct(object);
    postReplicatePair(object);
    layer->rpcAddChild(object);
    return true;
}
