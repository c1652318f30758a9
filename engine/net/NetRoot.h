// The engine's base of the game's root object (UID 1, the running role's child): its state
// carries the role's object counter, so a joining client numbers new objects like the server,
// and it holds the calls that delete registered objects and seed the shared generator.
#pragma once

#include <cstdint>

#include "object/QovBase.h"
#include "object/RpcCall.h"

class LockstepAudit;
class Node;

class NetRoot : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Adds "THEROLE->nextObjectUID" (unsigned), the running role's object counter.
    void addPropertiesTo(PropertyContainer* container) override;
    // The child list, the game root's own state (netSerializeRootState), then the running
    // role's nextObjectUID (doUInt). A counter read from a peer must be a positive 31-bit number.
    void netSerializeState(Packet* packet) override;
    // What a game's root adds between its child list and the counter; nothing here.
    virtual void netSerializeRootState(Packet* packet);

    // The role calls it once the root is registered (server start).
    virtual void start();
    virtual void server_playerConnected(Node* peer);
    virtual void server_playerDisconnected(Node* peer);
    // Records into the audit what both sides must hold alike at the end of each network tick
    // (the game's player counters); the role calls it where a server's tick and the client's
    // reading of it end (LockstepAudit.h). Nothing here.
    virtual void recordTickAudit(LockstepAudit& audit);

    // Stub of the network delete: every side unregisters the object (and the registered
    // objects below it) and deletes it. Null deletes nothing.
    void netDelete(QovBase* object);
    void local_delete(QovBase* object);
    // Stub: every side restarts its shared generator from the seed.
    void seedRandom(uint32_t seed);
    void local_seedRandom(uint32_t seed);

private:
    int32_t counterWithoutRole_ = 0;
};

// Refuses, from a peer, the deletion of the root itself and of another object's part
// (bOwnedPart), which is destroyed with its owner, never alone.
class NetRootRpcDelete final : public RpcCall<NetRootRpcDelete, &NetRoot::local_delete, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
QOV_DECLARE_RPC(NetRootRpcSeedRandom, &NetRoot::local_seedRandom, RPC::BOTH_SIDES);
