// Rail points of level objects.
#include "levels/RailActivationLength.h"

#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(RailActivationLength, QovBase, class_ids::RailActivationLength)

void RailActivationLength::addPropertiesTo(PropertyContainer* container) {
    QovBase::addPropertiesTo(container);
    container->addChild(new PropertyFloat(u"activationLength", 0, &activationLength));
}
