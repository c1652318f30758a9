// Registration of the bar barrier of kind 2.
#include "hazards/Barrier2.h"

#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(Barrier2, BarrierLed, class_ids::Barrier2)
