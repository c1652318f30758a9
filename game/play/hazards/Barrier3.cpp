// Registration of the bar barrier of kind 3.
#include "hazards/Barrier3.h"

#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(Barrier3, BarrierLed, class_ids::Barrier3)
