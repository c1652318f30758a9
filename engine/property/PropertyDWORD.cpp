// Unsigned 32-bit descriptors: a raw word on the wire, eight hex digits as text.
#include "property/PropertyDWORD.h"

#include "base/Format.h"
#include "property/PropertyText.h"
#include "wire/Packet.h"

QOV_RUNTIME_CLASS(PropertyDWORD, Property, nullptr)

PropertyDWORD::PropertyDWORD(const WString& name, uint32_t flags, uint32_t* data)
    : Property(name, flags), pData(data) {}

void PropertyDWORD::netSerializeProperty(Packet* packet) { packet->doRawU32(*pData); }

WString PropertyDWORD::toString() { return formatString(u"%08x", *pData); }

bool PropertyDWORD::fromString(const WString& text) { return scanHex(text, *pData); }
