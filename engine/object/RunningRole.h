// What the object tree needs of the running network role: whether one runs, its network
// delete, and what calls, the role scopes and snapshots ask of it (which side this is, which
// sides' code runs now, where calls are sent, registering objects). The network role
// implements it and makes itself the running role while it works.
#pragma once

#include <cstdint>

class Packet;
class QovBase;

class RunningRole {
public:
    // Removes a registered object on every side: unregisters it, deletes it here and tells the
    // peers when the role says so. The object is gone when the call returns.
    virtual void netDelete(QovBase* object) = 0;

    // True on the server, false on a client.
    virtual bool isServerSide() const = 0;
    // Gives the object its UID (uid > 0: that one; otherwise the next) and enters it in the
    // role's table.
    virtual void registerObject(QovBase* object, int32_t uid) = 0;
    // Unregisters the object and every registered object below it (they are about to go).
    virtual void unregisterTree(QovBase* object) = 0;

    // Whether the code running now runs on the server and on the clients as well: calls made
    // inside it are sent only to the sides that do not run it themselves. Calls and the role
    // scopes change them for their duration.
    bool bExecutesOnServer = false;
    bool bExecutesOnClient = false;

    // The command code that introduces a call in a command stream (two bits).
    static constexpr uint8_t kCallCommand = 3;
    // Appends the call to the role's command stream: the call command, the call's class index,
    // then the call's own serialisation; counts it. A role without a stream (one without
    // peers) sends nothing. Compiled in place for the call's class, so a stub's call is written
    // without a virtual hop (defined in RPC.h; Call is RPC or a class derived from it).
    template <class Call> void sendRPC(Call* call);

    // The running role, null while none runs. Read by every call a stub makes, so kept here
    // to compile in place.
    static RunningRole* running() { return running_; }
    // Whether the running role is the server, as it said when it started running (a role's side
    // never changes): the role scopes ask it for every object they tick.
    static bool runningIsServerSide() { return runningServerSide_; }
    static void setRunning(RunningRole* role) {
        running_ = role;
        runningServerSide_ = role && role->isServerSide();
    }

protected:
    ~RunningRole() = default;

    // The stream calls are appended to (the role's command stream; null: none) and the
    // per-class call counters (valid until set again).
    void setCallStream(Packet* stream, uint32_t* countsByClass, uint32_t countLimit) {
        callStream_ = stream;
        callCounts_ = countsByClass;
        callCountLimit_ = countsByClass ? countLimit : 0;
    }
    // Calls written since the role last took the count (NetRole adds them to its statistics
    // when it sends the stream).
    uint32_t callsWritten_ = 0;

private:
    // One call written: one more since the role last took the count, and one more of its class
    // while the index is below the counters' limit.
    void countCall(uint32_t classIndex) {
        ++callsWritten_;
        if (classIndex < callCountLimit_) ++callCounts_[classIndex];
    }

    Packet* callStream_ = nullptr;
    uint32_t* callCounts_ = nullptr;
    uint32_t callCountLimit_ = 0;

    static inline RunningRole* running_ = nullptr;
    static inline bool runningServerSide_ = false;
};
