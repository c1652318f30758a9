// Client-only code inside shared code.
#include "net/RoleServerScope.h"

#include "net/NetRole.h"

RoleServerScope::RoleServerScope() : role_(NetRole::running()) {
    if (!role_) return;
    saved_ = role_->bExecutesOnServer;
    isServer = role_->isServer;
    if (!isServer) role_->bExecutesOnServer = false;
}

RoleServerScope::~RoleServerScope() {
    if (role_) role_->bExecutesOnServer = saved_;
}
