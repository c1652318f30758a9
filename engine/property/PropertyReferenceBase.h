// The base of the level editor's reference descriptors: a PropertyPointer whose subclasses
// also keep a ReferenceLink on the target in setValue.
#pragma once

#include "property/PropertyPointer.h"

class PropertyReferenceBase : public PropertyPointer {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    template <class T>
    PropertyReferenceBase(const WString& name, uint32_t flags, T** member, const RuntimeClass* targetClass)
        : PropertyPointer(name, flags, member, targetClass) {}
};
