// The base call class's record and what a call of no class of its own does.
#include "object/RPC.h"

#include "base/Fatal.h"
#include "base/Format.h"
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
                           WString(), "RPC::executeRemotely", qovFileName(__FILE__), __LINE__});
}
