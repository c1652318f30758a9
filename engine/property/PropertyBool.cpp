// Bool descriptors: one bit on the wire, a tick mark as text.
#include "property/PropertyBool.h"

#include "base/Format.h"
#include "wire/Packet.h"

QOV_RUNTIME_CLASS(PropertyBool, Property, nullptr)

namespace {
constexpr char16_t TICKED_MARK = 14;
constexpr char16_t UNTICKED_MARK = 13;
} // namespace

PropertyBool::PropertyBool(const WString& name, uint32_t flags, bool* data) : Property(name, flags), pData(data) {}

void PropertyBool::netSerializeProperty(Packet* packet) { transfer(packet, pData); }

void PropertyBool::transfer(Packet* packet, bool* data) {
    uint8_t bit = *data ? 1 : 0;
    packet->doBit(bit, 0);
    *data = (bit & 1) != 0;
}

WString PropertyBool::toString() { return WString(1, *pData ? TICKED_MARK : UNTICKED_MARK); }

WString PropertyBool::describe() { return formatString(u"%s:%s", name, *pData ? u"true" : u"false"); }
