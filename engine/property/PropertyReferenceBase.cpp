// The class record of the level editor's reference descriptors.
#include "property/PropertyReferenceBase.h"

QOV_RUNTIME_CLASS(PropertyReferenceBase, PropertyPointer, nullptr)
