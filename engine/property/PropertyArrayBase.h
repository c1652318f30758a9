// Class record of the level editor's array descriptors (floats, vectors), built on it there.
#pragma once

#include "property/Property.h"

class PropertyArrayBase : public Property {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    PropertyArrayBase(const WString& name, uint32_t flags) : Property(name, flags) {}
};
