// Descriptors of member objects, which serialise themselves.
#include "property/PropertySubObject.h"

#include <cstdint>

#include "base/Format.h"

QOV_RUNTIME_CLASS(PropertySubObject, Property, nullptr)

PropertySubObject::PropertySubObject(const WString& name, uint32_t flags, QovBase* data)
    : Property(name, flags), pData(data) {}

void PropertySubObject::netSerializeProperty(Packet* packet) { pData->netSerialize(packet); }

WString PropertySubObject::toString() {
    return formatString(u"sub(%08lx)", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(pData)));
}
