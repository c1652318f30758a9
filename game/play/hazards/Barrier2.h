// The bar barrier of kind 2 ("barrier5:2").
#pragma once

#include "hazards/BarrierLed.h"

class Barrier2 final : public BarrierLed {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Barrier2() : BarrierLed(kKinds[2]) {}
};
