// Marks server-only code (the ticks of game objects): on the server it clears the running
// role's bExecutesOnClient for its lifetime, so calls made inside that run on the clients are
// sent to them. isClient tells the caller whether this side is a client. Does nothing without
// a running role.
#pragma once

#include "object/RunningRole.h"

// Inline: every game object's tick opens one.
class RoleClientScope {
public:
    RoleClientScope() : role_(RunningRole::running()) {
        if (!role_) return;
        saved_ = role_->bExecutesOnClient;
        isClient = !RunningRole::runningIsServerSide();
        if (!isClient) role_->bExecutesOnClient = false;
    }
    ~RoleClientScope() {
        if (role_) role_->bExecutesOnClient = saved_;
    }
    RoleClientScope(const RoleClientScope&) = delete;
    RoleClientScope& operator=(const RoleClientScope&) = delete;

    bool isClient = false;

private:
    RunningRole* role_;
    bool saved_ = false;
};
