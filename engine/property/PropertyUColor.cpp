// Colour descriptors: a raw ARGB word on the wire, eight hex digits as text.
#include "property/PropertyUColor.h"

#include "base/Format.h"
#include "property/PropertyText.h"
#include "wire/Packet.h"

QOV_RUNTIME_CLASS(PropertyUColor, Property, nullptr)

PropertyUColor::PropertyUColor(const WString& name, uint32_t flags, uint32_t* data)
    : Property(name, flags), pData(data) {}

void PropertyUColor::netSerializeProperty(Packet* packet) { packet->doRawU32(*pData); }

WString PropertyUColor::toString() { return formatString(u"%08x", *pData); }

bool PropertyUColor::fromString(const WString& text) { return scanHex(text, *pData); }
