// Client-only code inside shared code.
#include "object/RoleServerScope.h"

#include "object/RunningRole.h"

RoleServerScope::RoleServerScope() : role_(RunningRole::running()) {
    if (!role_) return;
    saved_ = role_->bExecutesOnServer;
    isServer = role_->isServerSide();
    if (!isServer) role_->bExecutesOnServer = false;
}

RoleServerScope::~RoleServerScope() {
    if (role_) role_->bExecutesOnServer = saved_;
}
