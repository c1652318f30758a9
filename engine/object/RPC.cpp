// The send and run decisions of remote procedure calls.
#include "object/RPC.h"

#include "base/Fatal.h"
#include "base/Format.h"
#include "object/QovBase.h"
#include "object/RunningRole.h"
#include "wire/Packet.h"

QOV_RUNTIME_CLASS_ROOT(RPC, &qovFactory<RPC>)

namespace {
RPC* executingCall = nullptr;

// Restores the role's execution flags and the executing call however execute is left.
class ExecutionFlagsScope {
public:
    ExecutionFlagsScope(RunningRole* role, RPC* call) : role_(role), call_(call), outer_(executingCall) {
        if (role_) {
            call_->savedExecutesOnServer = role_->bExecutesOnServer;
            call_->savedExecutesOnClient = role_->bExecutesOnClient;
            role_->bExecutesOnServer = call_->bExecuteOnServer;
            role_->bExecutesOnClient = call_->bExecuteOnClient;
        }
        executingCall = call_;
    }
    ~ExecutionFlagsScope() {
        executingCall = outer_;
        if (role_) {
            role_->bExecutesOnServer = call_->savedExecutesOnServer;
            role_->bExecutesOnClient = call_->savedExecutesOnClient;
        }
    }
    ExecutionFlagsScope(const ExecutionFlagsScope&) = delete;
    ExecutionFlagsScope& operator=(const ExecutionFlagsScope&) = delete;

private:
    RunningRole* role_;
    RPC* call_;
    RPC* outer_;
};

} // namespace

RPC* RPC::executing() { return executingCall; }

void RPC::serialize(Packet* packet) {
    if (!packet->isWriting()) packet->setError();
}

void RPC::addPropertiesTo(PropertyContainer*) {}

void RPC::execute() {}

// Server: send when the call runs on the clients and the clients do not already run the code
// that makes it. Client: a server-side call outside shared code is a bug unless clients may
// call it, in which case it is sent as a request.
bool RPC::executeRemotely() const {
    RunningRole* role = RunningRole::running();
    if (!role) return false;
    if (role->isServerSide()) return bExecuteOnClient && !role->bExecutesOnClient;
    if (bExecuteOnServer && !bCallableFromClient && !role->bExecutesOnServer) {
        const WString targetClass = target ? target->getRuntimeClass()->getName() : WString(u"NULL");
        QOV_ERROR(formatString(u"Can't call '%s::%s' client-side.", targetClass, getRuntimeClass()->getName()));
    }
    return bCallableFromClient && bExecuteOnServer && !role->bExecutesOnServer;
}

void RPC::executeLocally() {
    RunningRole* role = RunningRole::running();
    // Without a role (menus, tools, the editor) there is only this side: the call runs.
    if (role && (role->isServerSide() ? !bExecuteOnServer : !bExecuteOnClient)) return;
    const ExecutionFlagsScope flags(role, this);
    execute();
}

void RPC::send() {
    if (executeRemotely()) RunningRole::running()->sendRPC(this);
    executeLocally();
}
