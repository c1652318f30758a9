// Describes a creatable class for the level editor's class list: owns a prototype object of
// the class and holds, as its only child, the class's constructor descriptor.
#pragma once

#include "property/PropertyContainer.h"

class PropertyClass : public PropertyContainer {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Note the order. The class must be an object class with a factory whose descriptors
    // include a CONSTRUCTOR one (fatal "constructor!=NULL" otherwise).
    PropertyClass(uint32_t flags, const RuntimeClass* cls, const WString& name);
    // Deletes the prototype, then the constructor descriptor with the container.
    ~PropertyClass() override;

    QovBase* prototype = nullptr;
};
