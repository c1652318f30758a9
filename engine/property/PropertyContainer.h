// A group of descriptors (its children, in declaration order): an object's whole descriptor
// tree, the state machine's part of it, a vector's components.
#pragma once

#include "property/Property.h"

class PropertyContainer : public Property {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    PropertyContainer(const WString& name, uint32_t flags);

    // Each child in order, except those with bit 1 or 2 (in every kind of packet), those with
    // SKIP_READ while reading and those with SKIP_WRITE while writing. Stops at a packet error.
    void netSerializeProperty(Packet* packet) override;
    // "(empty)" or "...".
    WString toString() override;
    // name(child,child,...), e.g. pos(x:1.0,y:2.5).
    WString describe() override;
};
