// Class record of the level editor's enumeration descriptors, which are built on it there.
#pragma once

#include "property/Property.h"

class PropertyEnumBase : public Property {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    PropertyEnumBase(const WString& name, uint32_t flags) : Property(name, flags) {}
};
