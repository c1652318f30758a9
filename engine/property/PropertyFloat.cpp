// Float descriptors: a half or the float's own bits on the wire, a trimmed decimal as text.
#include "property/PropertyFloat.h"

#include "property/PropertyFloatRange.h"
#include "property/PropertyText.h"
#include "wire/Packet.h"

QOV_RUNTIME_CLASS(PropertyFloat, Property, nullptr)

PropertyFloat::PropertyFloat(const WString& name, uint32_t flags, float* data, PropertyRange range)
    : Property(name, flags), pData(data), range(asFloats(range)) {}

void PropertyFloat::netSerializeProperty(Packet* packet) { transfer(packet, flags, pData); }

void PropertyFloat::transfer(Packet* packet, uint32_t flags, float* data) {
    if (flags & AS_HALF)
        packet->doHalf(*data);
    else
        packet->doFloat(*data);
}

WString PropertyFloat::toString() { return formatTrimmedFloat(static_cast<double>(*pData)); }

bool PropertyFloat::fromString(const WString& text) {
    // Both ranges are checked on the double: converting one beyond a float's is undefined.
    double v;
    if (!scanFloatRange(text, v) || !range.holds(v)) return false;
    *pData = static_cast<float>(v);
    return true;
}
