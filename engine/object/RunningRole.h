// What the object tree needs of the running network role: whether one runs, and its network
// delete. The network role implements it and makes itself the running role while it works.
#pragma once

class QovBase;

class RunningRole {
public:
    // Removes a registered object on every side: unregisters it, deletes it here and tells the
    // peers when the role says so. The object is gone when the call returns.
    virtual void netDelete(QovBase* object) = 0;

    // The running role, null while none runs.
    static RunningRole* running();
    static void setRunning(RunningRole* role);

protected:
    ~RunningRole() = default;
};
