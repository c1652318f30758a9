// Server-only code inside shared code.
#include "object/RoleClientScope.h"

#include "object/RunningRole.h"

RoleClientScope::RoleClientScope() : role_(RunningRole::running()) {
    if (!role_) return;
    saved_ = role_->bExecutesOnClient;
    isClient = !role_->isServerSide();
    if (!isClient) role_->bExecutesOnClient = false;
}

RoleClientScope::~RoleClientScope() {
    if (role_) role_->bExecutesOnClient = saved_;
}
