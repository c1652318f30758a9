// Wide string descriptors.
#include "property/PropertyUString.h"

#include "wire/Packet.h"

QOV_RUNTIME_CLASS(PropertyUString, Property, nullptr)

PropertyUString::PropertyUString(const WString& name, uint32_t flags, WString* data)
    : Property(name, flags), pData(data) {}

void PropertyUString::netSerializeProperty(Packet* packet) { packet->doUString(*pData); }

WString PropertyUString::toString() { return *pData; }

bool PropertyUString::fromString(const WString& text) {
    *pData = text;
    return true;
}
