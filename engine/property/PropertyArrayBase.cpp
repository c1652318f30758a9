// The class record of the level editor's array descriptors.
#include "property/PropertyArrayBase.h"

QOV_RUNTIME_CLASS(PropertyArrayBase, Property, nullptr)
