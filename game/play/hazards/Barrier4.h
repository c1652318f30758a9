// The bar barrier of kind 4 ("barrier5:4").
#pragma once

#include "hazards/BarrierLed.h"

class Barrier4 final : public BarrierLed {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Barrier4() : BarrierLed(kKinds[4]) {}
};
