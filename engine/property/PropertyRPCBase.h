// A container describing the arguments of a remote procedure call as its children; the level
// editor offers such calls as actions (a class's "construct" action is its constructor
// descriptor). Concrete subclasses embed the call and return it from getRPC.
#pragma once

#include "property/PropertyContainer.h"

class Packet;
class RPC;

class PropertyRPCBase : public PropertyContainer {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    PropertyRPCBase(const WString& name, uint32_t flags) : PropertyContainer(name, flags) {}

    virtual RPC* getRPC() = 0;
    // Stores nothing: an action's arguments are what the user fills in before running it, not
    // part of the object (level files hold no argument of a "construct" action).
    void netSerializeProperty(Packet*) override {}
};
