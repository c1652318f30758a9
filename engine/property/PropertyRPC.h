// The concrete remote-call container: embeds one call of class Call (an RPC subclass) built in
// place, set to run on server and clients, not callable from clients, aimed at the described
// object, and describes the call's arguments as its children. The level editor declares its
// actions with it ("construct" with CONSTRUCTOR is a class's constructor descriptor).
#pragma once

#include "property/PropertyRPCBase.h"

template <class Call> class PropertyRPC : public PropertyRPCBase {
public:
    PropertyRPC(const WString& name, uint32_t flags, QovBase* target) : PropertyRPCBase(name, flags) {
        call.bExecuteOnServer = true;
        call.bExecuteOnClient = true;
        call.bCallableFromClient = false;
        call.target = target;
        call.addPropertiesTo(this);
    }

    RPC* getRPC() override { return &call; }

    Call call{}; // arguments start cleared
};
