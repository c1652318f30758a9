// The class record of the remote-call containers; concrete ones report it too.
#include "property/PropertyRPCBase.h"

QOV_RUNTIME_CLASS(PropertyRPCBase, PropertyContainer, nullptr)
