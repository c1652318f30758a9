// The stubs of the engine's calls on every object, and the state changes they run.
#include "object/QovBaseRpc.h"

#include "base/Format.h"
#include "object/RPC.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"

// destroyChildren's call keeps the ID stored data has always used for it.
QOV_RPC_CLASS(QovBaseRpcDestroyChildren, 0xAE3F6255)
QOV_RPC_CLASS(QovBaseRpcAddChild, 0xAA91A4C3)
QOV_RPC_CLASS(QovBaseRpcRemoveChild, 0x03A5FDE8)
QOV_RPC_CLASS(QovBaseRpcNetPostReplicate, 0x7F71183C)
QOV_RPC_CLASS(QovBaseRpcNetPostReplicate2, 0x6D941FEE)
QOV_RPC_CLASS(QovBaseRpcSetState, 0xBAA75F03)
QOV_RPC_CLASS(QovBaseRpcSyncState, 0xD9E1F294)

void QovBase::rpcDestroyChildren() { QovBaseRpcDestroyChildren::call(this); }
void QovBase::rpcAddChild(QovBase* child) { QovBaseRpcAddChild::call(this, child); }
void QovBase::rpcRemoveChild(QovBase* child) { QovBaseRpcRemoveChild::call(this, child); }
void QovBase::rpcNetPostReplicate() { QovBaseRpcNetPostReplicate::call(this); }
void QovBase::rpcNetPostReplicate2() { QovBaseRpcNetPostReplicate2::call(this); }
void QovBase::setState(int32_t newState, double delay) { QovBaseRpcSetState::call(this, newState, delay); }
void QovBase::syncState(int32_t newState) { QovBaseRpcSyncState::call(this, newState); }

void QovBase::local_addChild(QovBase* child) {
    if (!child) return;
    if (child->parent) child->parent->removeChild(child);
    addChild(child);
}

void QovBase::local_removeChild(QovBase* child) {
    if (child && child->parent == this) removeChild(child);
}

void QovBase::local_syncState(int32_t newState) {
    state = newState;
    timeInState = 0.0;
}

// A change without delay happens on every side at once; a delayed one is timed by the server
// alone, and clients only learn which state is coming.
void QovBase::local_setState(int32_t newState, double delay) {
    if (delay == 0.0) {
        gotoState(newState, 0.0);
        return;
    }
    {
        const RoleClientScope scope;
        if (!scope.isClient) gotoState(newState, delay);
    }
    const RoleServerScope scope;
    if (!scope.isServer) stateGoto = newState;
}

bool mayLeaveItsPlace(const QovBase* object) {
    if (!object || !object->bOwnedPart) return true;
    return QOV_REFUSE(formatString(u"%s %d is a part of its owner, destroyed with it and kept where it put it.",
                                   object->getRuntimeClass()->getName(), object->objectUID));
}

bool QovBaseRpcDestroyChildren::isAcceptable() const {
    for (const BasicLink* c = target->firstChild; c; c = c->next)
        if (!mayLeaveItsPlace(static_cast<const QovBase*>(c))) return false;
    return true;
}

bool QovBaseRpcAddChild::isAcceptable() const {
    const QovBase* child = std::get<0>(args);
    if (!child) return true;
    if (child->objectUID == 1) return false;
    if (!mayLeaveItsPlace(child)) return false;
    for (const BasicLink* n = target; n; n = n->parent)
        if (n == child) return false;
    return true;
}

bool QovBaseRpcRemoveChild::isAcceptable() const {
    const QovBase* child = std::get<0>(args);
    if (!mayLeaveItsPlace(child)) return false;
    return !child || child->parent == target;
}
