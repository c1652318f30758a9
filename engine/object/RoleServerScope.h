// Marks code that runs on this side only, where a client must not reach the server: on a
// client it clears the running role's bExecutesOnServer for its lifetime, so a server-side
// call made inside is refused unless clients may call it. isServer tells the caller whether
// this side is the server. Does nothing without a running role.
#pragma once

class RunningRole;

class RoleServerScope {
public:
    RoleServerScope();
    ~RoleServerScope();
    RoleServerScope(const RoleServerScope&) = delete;
    RoleServerScope& operator=(const RoleServerScope&) = delete;

    bool isServer = false;

private:
    RunningRole* role_;
    bool saved_ = false;
};
