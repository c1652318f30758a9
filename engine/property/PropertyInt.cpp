// Signed integer descriptors, and the flag-word kind built on them.
#include "property/PropertyInt.h"

#include "base/Format.h"
#include "property/PropertyText.h"
#include "wire/Packet.h"

QOV_RUNTIME_CLASS(PropertyInt, Property, nullptr)

PropertyInt::PropertyInt(const WString& name, uint32_t flags, int32_t* data, PropertyRange range)
    : Property(name, flags), pData(data), range(range) {}

void PropertyInt::netSerializeProperty(Packet* packet) { transfer(packet, flags, pData); }

void PropertyInt::transfer(Packet* packet, uint32_t flags, int32_t* data) {
    if (flags & UNSIGNED) {
        uint32_t v = static_cast<uint32_t>(*data);
        packet->doUInt(v);
        *data = static_cast<int32_t>(v);
    } else {
        packet->doInt(*data);
    }
}

WString PropertyInt::toString() { return formatString(u"%d", *pData); }

bool PropertyInt::fromString(const WString& text) {
    int32_t v = 0;
    if (!scanInt(text, v) || !range.holds(static_cast<double>(v))) return false;
    *pData = v;
    return true;
}
