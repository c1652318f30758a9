// The declaration functions classes use in addPropertiesTo.
#include "property/PropertyDeclarations.h"

#include "property/PropertyBool.h"
#include "property/PropertyDWORD.h"
#include "property/PropertyDouble.h"
#include "property/PropertyFloat.h"
#include "property/PropertyUString.h"

void declarePropertyUString(PropertyContainer* container, const WString& name, WString* member) {
    container->addChild(new PropertyUString(name, 0, member));
}

void declarePropertyBool(PropertyContainer* container, const WString& name, bool* member) {
    container->addChild(new PropertyBool(name, 0, member));
}

void declarePropertyDWORD(PropertyContainer* container, const WString& name, uint32_t* member) {
    container->addChild(new PropertyDWORD(name, 0, member));
}

void declarePropertyFloat(PropertyContainer* container, const WString& name, float* member) {
    container->addChild(new PropertyFloat(name, Property::AS_HALF, member));
}

void declarePropertyDouble(PropertyContainer* container, const WString& name, double* member) {
    container->addChild(new PropertyDouble(name, Property::AS_HALF, member));
}

void declarePropertyXY(PropertyContainer* container, const WString& name, float* x, float* y) {
    auto* xy = new PropertyContainer(name, 0);
    xy->addChild(new PropertyFloat(u"x", Property::AS_HALF, x));
    xy->addChild(new PropertyFloat(u"y", Property::AS_HALF, y));
    container->addChild(xy);
}
