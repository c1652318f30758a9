// The class record of the level editor's enumeration descriptors.
#include "property/PropertyEnumBase.h"

QOV_RUNTIME_CLASS(PropertyEnumBase, Property, nullptr)
