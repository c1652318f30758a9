// Registration of the bar barrier of kind 0.
#include "hazards/Barrier0.h"

#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(Barrier0, BarrierLed, class_ids::Barrier0)
