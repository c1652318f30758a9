// A group of descriptors serialised, printed and described in declaration order.
#include "property/PropertyContainer.h"

#include "wire/Packet.h"

QOV_RUNTIME_CLASS(PropertyContainer, Property, nullptr)

PropertyContainer::PropertyContainer(const WString& name, uint32_t flags) : Property(name, flags) {}

void PropertyContainer::netSerializeProperty(Packet* packet) {
    const bool writing = packet->isWriting();
    for (ChildIterator it(this, 0); !it.done; it.advance()) {
        if (packet->hasError()) return;
        auto* child = static_cast<Property*>(it.current);
        if (child->flags & (NOT_IN_COMMANDS | NOT_IN_SNAPSHOTS)) continue;
        if ((child->flags & SKIP_READ) && !writing) continue;
        if ((child->flags & SKIP_WRITE) && writing) continue;
        child->netSerializeProperty(packet);
    }
}

WString PropertyContainer::toString() { return firstChild ? WString(u"...") : WString(u"(empty)"); }

WString PropertyContainer::describe() {
    WString text = name;
    text += u'(';
    for (ChildIterator it(this, 0); !it.done; it.advance()) {
        if (it.current->prev) text += u',';
        text += static_cast<Property*>(it.current)->describe();
    }
    text += u')';
    return text;
}
