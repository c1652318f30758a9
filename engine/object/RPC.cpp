// The base call class's record and what a call of no class of its own does.
#include "object/RPC.h"

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "object/QovBase.h"
#include "wire/Packet.h"

QOV_RUNTIME_CLASS_ROOT(RPC, &qovFactory<RPC>)

void RPC::serialize(Packet* packet) {
    if (!packet->isWriting()) packet->setError();
}

void RPC::addPropertiesTo(PropertyContainer*) {}

void RPC::execute() {}

bool RPC::receive(Packet* packet) { return receiveAs(*this, packet); }

void RPC::refuseOnClient() const {
    const WString targetClass = target ? target->getRuntimeClass()->getName() : WString(u"NULL");
    // Reported as the send decision's, where the rule lives.
    raiseFatal(FatalReport{formatString(u"Can't call '%s::%s' client-side.", targetClass, getRuntimeClass()->getName()),
                           WString(), "RPC::isSentFrom", qovFileName(__FILE__), __LINE__});
}

bool RPC::refuse(const FatalReport& report) {
    PeerInputScope* scope = peerInput_;
    if (!scope) raiseFatal(report);
    // Logged once: what the body refused first is why the message was dropped.
    if (!scope->refused_) {
        const RunningRole* role = RunningRole::running();
        const bool serverSide = role && role->isServerSide();
        logMessage(report.function,
                   formatString(u"A message from the %s broke a precondition (%s %s, %s:%d); %s.",
                                WString(serverSide ? u"client" : u"server"), report.message, report.statement,
                                utf8ToWString(report.file), static_cast<int32_t>(report.line),
                                WString(serverSide ? u"disconnecting the client" : u"leaving the game")));
    }
    scope->refused_ = true;
    return false;
}
