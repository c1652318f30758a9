// A remote procedure call: a small object of a registered class that names a target object,
// carries arguments and knows on which sides it runs (the server, every client, or both).
// Stubs build one on the stack, send it when the rules say so and then run it here; a
// receiving role creates it from its class, reads it and runs it. Call classes are declared
// with QOV_DECLARE_RPC (RpcCall.h); this is their common base.
//
// A call read from the wire is outside input: its class is checked to be a call class before
// its factory runs, its target must exist and be of the class the call declares, and every
// object argument must be of its declared class; anything else leaves the packet's error set
// and the call is dropped without running. "Of the class" is exact: the object is one of the
// C++ class the call's body takes it for, even where that class shares its base's record.
#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "base/Fatal.h"
#include "object/RunningRole.h"
#include "object/RuntimeClass.h"
#include "wire/Packet.h"

class Node;
class PropertyContainer;
class QovBase;

// The closed range of values one argument of a call may hold when the call arrives from a
// peer: the argument's position among the call's arguments (from 0), its least and its
// greatest value. Integer and float arguments may carry one; a float that is not a number is
// outside every range. Declared where the receiver has a range (an index into a table, an
// enum, a count, a level), so that a value outside it refuses the call before its body runs,
// never a fatal check inside it.
struct RpcRange {
    int32_t argument;
    double min;
    double max;
};

// One object a call names (its target, or an object or resource argument): the class record a
// receiver checks the object against and the C++ class the call's body takes the object for.
// The two agree only when that class declares a record of its own: one that inherits its
// base's record would let a peer aim the call at any object of the base.
struct RpcObjectClass {
    const RuntimeClass* record;
    const std::type_info* type;
    // Whether the record is the class's own (a record made without its class's shape is not).
    bool isOwnRecord() const { return record && record->cppShape.type && *record->cppShape.type == *type; }
};

class RPC {
public:
    QOV_DECLARE_ROOT_RUNTIME_CLASS();
    // The factories of call classes hand out this base.
    using FactoryBase = RPC;

    // The sides a call class runs on, as one constant per class.
    enum Sides : uint32_t {
        ON_SERVER = 1,
        ON_CLIENTS = 2,
        FROM_CLIENTS = 4,
        BOTH_SIDES = ON_SERVER | ON_CLIENTS,       // the common case
        CLIENTS_ONLY = ON_CLIENTS,                 // presentation calls the server sends
        CLIENT_REQUEST = ON_SERVER | FROM_CLIENTS, // a client's request, run by the server
    };

    RPC() = default;
    virtual ~RPC() = default;
    RPC(const RPC&) = delete;
    RPC& operator=(const RPC&) = delete;

    // The target through doPointer2 (so a snapshot's override applies), then each argument in
    // declaration order. Reading checks the target's class and the arguments' classes. The
    // base class itself (made by its factory like every call class) carries nothing and runs
    // nowhere, so reading one marks the packet bad.
    virtual void serialize(Packet* packet);
    // One unnamed descriptor per argument, with the argument's type; none for the base.
    virtual void addPropertiesTo(PropertyContainer* container);
    // Calls the target's operation with the arguments; nothing for the base.
    virtual void execute();
    // A call taken from a peer: reads it, then runs it as executeLocally does when it is
    // acceptable. False (and nothing run) when the packet's error is set or the call is not
    // acceptable. Call classes read and run themselves without further dispatch.
    virtual bool receive(Packet* packet);
    // What a call read from the wire must satisfy beyond the classes of its objects (a child
    // list that must stay a tree, an object that must not be the root ...). Default: nothing.
    virtual bool isAcceptable() const { return true; }
    // The declared ranges of the call's arguments (RpcRange), checked on receipt before
    // isAcceptable: none for a call whose arguments take any value of their type.
    virtual std::span<const RpcRange> argumentRanges() const { return {}; }
    // Whether every argument with a declared range holds a value inside it.
    virtual bool argumentsInRange() const { return true; }
    // The classes of the objects the call names, its target first: none for the base.
    virtual std::vector<RpcObjectClass> objectClasses() const { return {}; }

    // Runs the call when this side is one of its sides, with the role's execution flags set
    // to the call's for the duration (and restored even when the call fails). Without a role
    // (menus, tools, the editor) there is only this side: the call runs.
    void executeLocally() { runLocally(*this); }
    // The stub's steps after building the call: send when isSentFrom says so (to the
    // running role's command stream), then executeLocally.
    void send() { sendAndRun(*this); }

    bool bExecuteOnServer = false;
    bool bExecuteOnClient = false;
    bool bCallableFromClient = false;
    QovBase* target = nullptr;
    bool savedExecutesOnServer = false;
    bool savedExecutesOnClient = false;
    // The peer a received call came from (null for a call made here): client-callable calls
    // check with it that the client acts only for itself.
    Node* sender = nullptr;

    // The call being executed now, innermost; null outside every call.
    static RPC* executing() { return executing_; }

    // A precondition of a call's body that a peer can break: a construct or set-up received
    // twice, an editor object that is not there, a level object without its level. While a
    // role reads a message from a peer (inside a PeerInputScope), a broken one refuses the
    // message: refuse() logs why, returns false so that the body returns at once, and the role
    // drops the message and its sender's connection as for any malformed message (a client
    // leaves its game). Anywhere else (the program's own calls) it is the fatal error it always
    // was. Bodies write `if (!QOV_REQUIRE(navigator == nullptr)) return;`.
    static bool refuse(const FatalReport& report);

    // Marks the reading of one message from a peer; refused() tells whether a precondition of
    // what it ran refused it. Scopes nest (the innermost one is told).
    class PeerInputScope {
    public:
        PeerInputScope() : outer_(peerInput_) { peerInput_ = this; }
        ~PeerInputScope() { peerInput_ = outer_; }
        PeerInputScope(const PeerInputScope&) = delete;
        PeerInputScope& operator=(const PeerInputScope&) = delete;
        bool refused() const { return refused_; }

    private:
        friend class RPC;
        PeerInputScope* outer_;
        bool refused_ = false;
    };

protected:
    // Sets the role's execution flags to the call's and makes it the executing call, and
    // restores both however the call is left.
    class ExecutionScope {
    public:
        ExecutionScope(RunningRole* role, RPC* call) : role_(role), call_(call), outer_(executing_) {
            if (role_) {
                call_->savedExecutesOnServer = role_->bExecutesOnServer;
                call_->savedExecutesOnClient = role_->bExecutesOnClient;
                role_->bExecutesOnServer = call_->bExecuteOnServer;
                role_->bExecutesOnClient = call_->bExecuteOnClient;
            }
            executing_ = call_;
        }
        ~ExecutionScope() {
            executing_ = outer_;
            if (role_) {
                role_->bExecutesOnServer = call_->savedExecutesOnServer;
                role_->bExecutesOnClient = call_->savedExecutesOnClient;
            }
        }
        ExecutionScope(const ExecutionScope&) = delete;
        ExecutionScope& operator=(const ExecutionScope&) = delete;

    private:
        RunningRole* role_;
        RPC* call_;
        RPC* outer_;
    };

    // The send decision of the stub on the running role. Server: send when the call runs on
    // the clients and the clients do not already run the code that makes it. Client: a
    // server-side call outside shared code is a bug (fatal) unless clients may call it, in
    // which case it is sent as a request.
    bool isSentFrom(const RunningRole& role, bool serverSide) const {
        if (serverSide) return bExecuteOnClient && !role.bExecutesOnClient;
        if (bExecuteOnServer && !bCallableFromClient && !role.bExecutesOnServer) refuseOnClient();
        return bCallableFromClient && bExecuteOnServer && !role.bExecutesOnServer;
    }
    bool runsOn(bool serverSide) const { return serverSide ? bExecuteOnServer : bExecuteOnClient; }

    // The stub's steps for a call of a known class: the call classes pass themselves, so that
    // running the operation here is a direct call; the running role's side is the one it gave
    // when it started running.
    template <class Call> static void sendAndRun(Call& call) {
        RunningRole* role = RunningRole::running();
        if (role) {
            const bool serverSide = RunningRole::runningIsServerSide();
            if (call.isSentFrom(*role, serverSide)) role->sendRPC(&call);
            if (!call.runsOn(serverSide)) return;
        }
        const ExecutionScope scope(role, &call);
        call.execute();
    }
    // executeLocally for a call of a known class.
    template <class Call> static void runLocally(Call& call) {
        RunningRole* role = RunningRole::running();
        if (role && !call.runsOn(RunningRole::runningIsServerSide())) return;
        const ExecutionScope scope(role, &call);
        call.execute();
    }
    // receive for a call of a known class.
    template <class Call> static bool receiveAs(Call& call, Packet* packet) {
        call.serialize(packet);
        if (packet->hasError() || !call.argumentsInRange() || !call.isAcceptable()) return false;
        runLocally(call);
        return true;
    }

    void setSides(uint32_t sides) {
        bExecuteOnServer = (sides & ON_SERVER) != 0;
        bExecuteOnClient = (sides & ON_CLIENTS) != 0;
        bCallableFromClient = (sides & FROM_CLIENTS) != 0;
    }

private:
    // A client calling a server-side operation outside shared code: fatal, naming the call.
    [[noreturn]] void refuseOnClient() const;

    static inline RPC* executing_ = nullptr;
    static inline thread_local PeerInputScope* peerInput_ = nullptr;
};

// The precondition forms of QOV_ASSERT, QOV_ASSERT_TEXT and QOV_ERROR for call bodies (see
// RPC::refuse): each is true when the body may go on.
#define QOV_REQUIRE(condition)                                                                                         \
    ((condition) ? true                                                                                                \
                 : RPC::refuse(FatalReport{u"Assertion failed.", u"" #condition, QOV_FUNCTION_NAME,                    \
                                           qovFileName(__FILE__), __LINE__}))
#define QOV_REQUIRE_TEXT(condition, statementText)                                                                     \
    ((condition) ? true                                                                                                \
                 : RPC::refuse(FatalReport{u"Assertion failed.", (statementText), QOV_FUNCTION_NAME,                   \
                                           qovFileName(__FILE__), __LINE__}))
#define QOV_REFUSE(messageText)                                                                                        \
    RPC::refuse(FatalReport{(messageText), WString(), QOV_FUNCTION_NAME, qovFileName(__FILE__), __LINE__})

template <class Call> void RunningRole::sendRPC(Call* call) {
    Packet* out = callStream_;
    if (!out) return;
    uint8_t code = kCallCommand;
    out->doBits(code, 2);
    // The command stream is never stored data: its classes travel as their index. A final call
    // class is its own record; any other asks the object.
    const RuntimeClass* cls;
    if constexpr (std::is_final_v<Call>)
        cls = &Call::classRecord;
    else
        cls = call->getRuntimeClass();
    QOV_ASSERT(cls->classIndex >= 0);
    uint32_t index = static_cast<uint32_t>(cls->classIndex);
    out->doUInt(index);
    call->serialize(out);
    countCall(index);
}
