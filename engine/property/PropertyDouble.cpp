// Double descriptors: carried as a float, and the member keeps that float value afterwards on
// both sides, so that the writer and the readers continue with the same number.
#include "property/PropertyDouble.h"

#include "property/PropertyFloatRange.h"
#include "property/PropertyText.h"
#include "wire/Packet.h"

QOV_RUNTIME_CLASS(PropertyDouble, Property, nullptr)

PropertyDouble::PropertyDouble(const WString& name, uint32_t flags, double* data, PropertyRange range)
    : Property(name, flags), pData(data), range(asFloats(range)) {}

void PropertyDouble::netSerializeProperty(Packet* packet) { transfer(packet, flags, pData); }

void PropertyDouble::transfer(Packet* packet, uint32_t flags, double* data) {
    float v = static_cast<float>(*data);
    if (flags & AS_HALF)
        packet->doHalf(v);
    else
        packet->doFloat(v);
    *data = static_cast<double>(v);
}

WString PropertyDouble::toString() { return formatTrimmedFloat(*pData); }

// The member travels as a float, so text beyond a float's range is refused like text without
// a number, as is text outside the declared range.
bool PropertyDouble::fromString(const WString& text) {
    double v;
    if (!scanFloatRange(text, v) || !range.holds(v)) return false;
    *pData = v;
    return true;
}
