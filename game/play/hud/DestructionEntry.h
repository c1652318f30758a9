// One frame's damage in the destruction meter's list: the amount and the HUD's clock when it
// was dealt. The meter drops an entry a quarter of a second later.
#pragma once

#include "object/QovBase.h"

class DestructionEntry : public QovBase {
public:
    DestructionEntry(float amount_, double time_) : amount(amount_), time(time_) {}

    float amount;
    double time;
};
