// A game object that belongs to a player and is given its owner through a virtual operation:
// the ship's ring and energy-pull effects and the frying pan derive from it. The two flag
// bytes are read by the ring and the energy pull (both 0 unless set).
#pragma once

#include <cstdint>

#include "world/GameObject.h"

class OwnedGameObject : public GameObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Sends the owner call (rpcSetPlayerOwner) to every side.
    virtual void setPlayerOwner(QovBase* playerInfo);
    // The body of this class's own call, which runs setPlayerOwner on every side. No side of
    // this game sends the call; it stays, as a peer may send it.
    void local_setPlayerOwnerSlot(QovBase* playerInfo) { setPlayerOwner(playerInfo); }

    uint8_t ownerFlagA = 0;
    uint8_t ownerFlagB = 0;
};

QOV_DECLARE_RPC(OwnedGameObjectRpcSetPlayerOwner, &OwnedGameObject::local_setPlayerOwnerSlot, RPC::BOTH_SIDES);
