// Pointer descriptors. Pointers travel as object UIDs or resource names and are read back only
// as objects that exist and fit the member's type; text names a resource, null or an object by
// UID. No raw address is ever read from a packet or parsed from text.
#include "property/PropertyPointer.h"

#include "base/Format.h"
#include "property/PropertyText.h"
#include "wire/ObjectResolver.h"
#include "wire/Packet.h"
#include "wire/ResourceResolver.h"

QOV_RUNTIME_CLASS(PropertyPointer, Property, nullptr)

bool PropertyPointer::accepts(QovBase* value) const { return setter(pData, value, false); }

void PropertyPointer::setValue(QovBase* value) { setter(pData, value, true); }

namespace {

// Writes the value, or reads one that fits the member's type (null and the error otherwise).
QovBase* transferValue(Packet* packet, uint32_t flags, bool (*setter)(void*, QovBase*, bool), QovBase* value) {
    if ((flags & Property::UNRESOLVED_SLOT) && (packet->flags & Packet::FLAG_SNAPSHOT) && !packet->bReferencePointers)
        packet->doUnresolvedPointer(value);
    else if (!(flags & Property::UNRESOLVED_SLOT) && (flags & Property::RESOURCE))
        packet->doResourcePointer2(value);
    else
        packet->doPointer2(value);
    if (!packet->isWriting() && !setter(nullptr, value, false)) {
        // A peer or a file named an object of another kind than the member holds.
        packet->setError();
        return nullptr;
    }
    return value;
}

} // namespace

void PropertyPointer::netSerializeProperty(Packet* packet) {
    setValue(transferValue(packet, flags, setter, getValue()));
}

void PropertyPointer::Slot::transfer(Packet* packet, void* member) const {
    setter(member, transferValue(packet, flags, setter, getter(member)), true);
}

WString PropertyPointer::toString() {
    QovBase* value = getValue();
    if (value) {
        if (ResourceResolver* resources = ResourceResolver::installed()) {
            WString resourceName = resources->findResourceName(value);
            if (!resourceName.empty()) return resourceName;
        }
        return formatString(u"%08lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(value)));
    }
    return u"NULL";
}

bool PropertyPointer::fromString(const WString& text) {
    if (ResourceResolver* resources = ResourceResolver::installed()) {
        if (QovBase* resource = resources->findResource(text)) {
            setValue(resource);
            return getValue() == resource;
        }
    }
    if (text == u"NULL") {
        setValue(nullptr);
        return true;
    }
    if (!text.empty() && text[0] == u'#') {
        int32_t uid = 0;
        ObjectResolver* objects = ObjectResolver::running();
        if (objects && scanInt(text.substr(1), uid) && uid > 0) {
            if (QovBase* object = objects->findObject(uid)) {
                if (accepts(object)) {
                    setValue(object);
                    return getValue() == object;
                }
            }
        }
        return false;
    }
    uint32_t number = 0;
    if (!scanHex(text, number) || number != 0) return false;
    setValue(nullptr);
    return true;
}

WString PropertyPointer::describe() {
    QovBase* value = getValue();
    if (!value) return formatString(u"%s:NULL", name);
    return formatString(u"%s:%s%d", name, value->getRuntimeClass()->getName(), value->objectUID);
}
