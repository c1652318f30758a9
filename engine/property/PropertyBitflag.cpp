// A flag word handled as a plain integer; only its class record differs.
#include "property/PropertyBitflag.h"

QOV_RUNTIME_CLASS(PropertyBitflag, PropertyInt, nullptr)

PropertyBitflag::PropertyBitflag(const WString& name, uint32_t flags, int32_t* data, const void* flagTable)
    : PropertyInt(name, flags, data), flagTable(flagTable) {}
