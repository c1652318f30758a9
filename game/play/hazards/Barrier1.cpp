// Registration of the bar barrier of kind 1.
#include "hazards/Barrier1.h"

#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(Barrier1, BarrierLed, class_ids::Barrier1)
