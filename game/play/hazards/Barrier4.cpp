// Registration of the bar barrier of kind 4.
#include "hazards/Barrier4.h"

#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(Barrier4, BarrierLed, class_ids::Barrier4)
