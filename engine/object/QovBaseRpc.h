// The engine's calls on every object (child lists, the post-replication hooks, states). All
// run on both sides and are not callable from clients; their stubs are QovBase members.
#pragma once

#include "object/QovBase.h"
#include "object/RpcCall.h"

// A peer may not destroy children among which is another object's part (bOwnedPart): the part
// is destroyed with its owner, never alone.
class QovBaseRpcDestroyChildren final
    : public RpcCall<QovBaseRpcDestroyChildren, &QovBase::destroyChildren, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
// True unless `object` is another object's part (bOwnedPart); for a part, the refusal of the
// peer's message that would free it or move it, its reason logged (RPC::refuse).
bool mayLeaveItsPlace(const QovBase* object);
QOV_DECLARE_RPC(QovBaseRpcNetPostReplicate, &QovBase::netPostReplicate, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(QovBaseRpcNetPostReplicate2, &QovBase::netPostReplicate2, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(QovBaseRpcSetState, &QovBase::local_setState, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(QovBaseRpcSyncState, &QovBase::local_syncState, RPC::BOTH_SIDES);

// A child named by a peer must keep the tree a tree: not the target or one of its
// ancestors, and not the game's root; nor another object's part, which stays where its owner
// put it.
class QovBaseRpcAddChild final : public RpcCall<QovBaseRpcAddChild, &QovBase::local_addChild, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
// Only a child of the target can be removed from it, and never another object's part.
class QovBaseRpcRemoveChild final
    : public RpcCall<QovBaseRpcRemoveChild, &QovBase::local_removeChild, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
