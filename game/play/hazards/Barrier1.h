// The bar barrier of kind 1 ("barrier5:1").
#pragma once

#include "hazards/BarrierLed.h"

class Barrier1 final : public BarrierLed {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Barrier1() : BarrierLed(kKinds[1]) {}
};
