// Makes a network role the running role for a scope (the object tree's network delete, the
// packets' UID lookup and the network service's THEROLE all see it) and restores what ran
// before when the scope ends, also when it is left by a fatal error raised as an exception.
#pragma once

class NetRole;
class ObjectResolver;
class RunningRole;

class RoleRunningScope {
public:
    explicit RoleRunningScope(NetRole* role);
    ~RoleRunningScope();
    RoleRunningScope(const RoleRunningScope&) = delete;
    RoleRunningScope& operator=(const RoleRunningScope&) = delete;

private:
    RunningRole* previousRole_;
    ObjectResolver* previousResolver_;
    NetRole* previousTheRole_;
};
