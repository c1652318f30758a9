#include "gui/ValueSwatch.h"

ValueSwatch::ValueSwatch(bool bAvailable, uint32_t* target, uint32_t value, uint32_t face)
    : ColorSwatch(bAvailable), target(target), value(value) {
    color = face;
}

void ValueSwatch::onClicked() { *target = value; }

bool ValueSwatch::isSelected() { return *target == value; }
