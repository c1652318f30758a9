// The running role's scope.
#include "net/RoleRunningScope.h"

#include "net/NetRole.h"
#include "net/QovNetwork.h"

RoleRunningScope::RoleRunningScope(NetRole* role)
    : previousRole_(RunningRole::running()), previousResolver_(ObjectResolver::running()), previousTheRole_(nullptr) {
    RunningRole::setRunning(role);
    NetRole::refreshRunning();
    ObjectResolver::setRunning(role);
    if (QovNetwork* network = QovNetwork::instance()) {
        previousTheRole_ = network->THEROLE;
        network->THEROLE = role;
    }
}

RoleRunningScope::~RoleRunningScope() {
    RunningRole::setRunning(previousRole_);
    NetRole::refreshRunning();
    ObjectResolver::setRunning(previousResolver_);
    if (QovNetwork* network = QovNetwork::instance()) network->THEROLE = previousTheRole_;
}
