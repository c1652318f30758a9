// The state machine's delayed changes and its four descriptors.
#include "object/StateBase.h"

#include "property/PropertyContainer.h"
#include "property/PropertyDouble.h"
#include "property/PropertyInt.h"

void StateBase::tickState(double /*time*/, double dt) {
    timeInState += dt;
    if (stateLeft > 0.0) {
        stateLeft -= dt;
        if (stateLeft <= 0.0) {
            timeInState = 0.0;
            state = stateGoto;
            onStateChange();
        }
    }
}

void StateBase::onStateChange() {}

void StateBase::addPropertiesTo(PropertyContainer* container) {
    container->addChild(new PropertyInt(u"state", 0, &state));
    container->addChild(new PropertyDouble(u"timeInState", Property::AS_HALF, &timeInState));
    container->addChild(new PropertyDouble(u"stateLeft", Property::NOT_IN_COMMANDS, &stateLeft));
    container->addChild(new PropertyInt(u"stateGoto", Property::NOT_IN_COMMANDS, &stateGoto));
}

void StateBase::gotoState(int32_t newState, double delay) {
    if (newState == stateGoto) return;
    stateGoto = newState;
    stateLeft = delay;
    if (delay <= 0.0) {
        timeInState = 0.0;
        state = newState;
        onStateChange();
    }
}

PropertyContainer* StateBase::addStateContainer() {
    auto* container = new PropertyContainer(u"StateBase", 0);
    StateBase::addPropertiesTo(container);
    return container;
}
