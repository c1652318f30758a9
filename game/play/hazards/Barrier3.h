// The bar barrier of kind 3 ("barrier5:3").
#pragma once

#include "hazards/BarrierLed.h"

class Barrier3 final : public BarrierLed {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    Barrier3() : BarrierLed(kKinds[3]) {}
};
