// Game objects owned by a player.
#include "world/OwnedGameObject.h"

#include "world/ClassIdsWorld.h"

QOV_RUNTIME_CLASS_ID(OwnedGameObject, GameObject, class_ids::OwnedGameObject)
QOV_RPC_CLASS(OwnedGameObjectRpcSetPlayerOwner, class_ids::OwnedGameObjectRpcSetPlayerOwner)

void OwnedGameObject::setPlayerOwner(QovBase* playerInfo) { rpcSetPlayerOwner(playerInfo); }
