// The functions with which a class's addPropertiesTo declares its descriptors: each appends
// one descriptor with fixed flags to the container. Other flags: construct the descriptor
// and append it with the container's addChild.
#pragma once

#include "math/V3.h"
#include "property/PropertyContainer.h"
#include "property/PropertyPointer.h"

void declarePropertyUString(PropertyContainer* container, const WString& name, WString* member);
void declarePropertyBool(PropertyContainer* container, const WString& name, bool* member);
void declarePropertyDWORD(PropertyContainer* container, const WString& name, uint32_t* member);
// Floats and doubles travel as halves (flags AS_HALF).
void declarePropertyFloat(PropertyContainer* container, const WString& name, float* member);
void declarePropertyDouble(PropertyContainer* container, const WString& name, double* member);
// A container `name` holding the floats "x" and "y", both as halves.
void declarePropertyXY(PropertyContainer* container, const WString& name, float* x, float* y);
inline void declarePropertyXY(PropertyContainer* container, const WString& name, V3* v) {
    declarePropertyXY(container, name, &v->x, &v->y);
}

// A pointer to an object of class T (a registered class), flags 0, T's record as target class.
template <class T> void declarePropertyPointer(PropertyContainer* container, const WString& name, T** member) {
    container->addChild(new PropertyPointer(name, 0, member, &T::classRecord));
}
