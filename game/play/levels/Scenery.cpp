// The scenery base.
#include "levels/Scenery.h"

#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(Scenery, A99Object, class_ids::Scenery)

Scenery::Scenery() = default;
