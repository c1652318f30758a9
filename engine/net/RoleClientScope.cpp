// Server-only code inside shared code.
#include "net/RoleClientScope.h"

#include "net/NetRole.h"

RoleClientScope::RoleClientScope() : role_(NetRole::running()) {
    if (!role_) return;
    saved_ = role_->bExecutesOnClient;
    isClient = !role_->isServer;
    if (!isClient) role_->bExecutesOnClient = false;
}

RoleClientScope::~RoleClientScope() {
    if (role_) role_->bExecutesOnClient = saved_;
}
