// The bar barrier of kind 0 ("barrier5:0").
#pragma once

#include "hazards/BarrierLed.h"

class Barrier0 final : public BarrierLed {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Barrier0() : BarrierLed(kKinds[0]) {}
};
