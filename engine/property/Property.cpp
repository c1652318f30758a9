// The descriptor base: flag tests against the packet kind, tree trimming, the constructor search.
#include "property/Property.h"

#include "base/Format.h"
#include "wire/Packet.h"

QOV_RUNTIME_CLASS(Property, QovBase, nullptr)

Property::Property(const WString& name, uint32_t flags) : flags(flags), name(name) {}

void Property::netSerialize(Packet* packet) {
    if ((flags & NOT_IN_COMMANDS) && (packet->flags & Packet::FLAG_COMMANDS)) return;
    if ((flags & NOT_IN_SNAPSHOTS) && (packet->flags & Packet::FLAG_SNAPSHOT)) return;
    for (ChildIterator it(this, 0); !it.done; it.advance()) static_cast<Property*>(it.current)->netSerialize(packet);
}

void Property::netSerializeProperty(Packet* /*packet*/) {}

WString Property::toString() { return WString(); }

bool Property::fromString(const WString& /*text*/) { return false; }

WString Property::describe() { return formatString(u"%s:%s", name, toString()); }

void Property::removeFlaggedProperties(uint32_t mask) {
    for (ChildIterator it(this, ChildIterator::INCLUDE_DISABLED); !it.done; it.advance()) {
        auto* child = static_cast<Property*>(it.current);
        if (child->flags & mask) child->destroy();
    }
    for (ChildIterator it(this, ChildIterator::INCLUDE_DISABLED); !it.done; it.advance())
        static_cast<Property*>(it.current)->removeFlaggedProperties(mask);
}

Property* Property::findConstructorProperty() {
    for (ChildIterator it(this, ChildIterator::BACKWARD); !it.done; it.advance()) {
        if (Property* found = static_cast<Property*>(it.current)->findConstructorProperty()) return found;
    }
    return (flags & CONSTRUCTOR) ? this : nullptr;
}
