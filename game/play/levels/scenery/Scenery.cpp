// The scenery base.
#include "levels/scenery/Scenery.h"

#include "levels/EditorLevel.h"
#include "levels/EditorParallaxLayer.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(Scenery, A99Object, class_ids::Scenery)

QovBase* Scenery::homeListIn(EditorLevel* level) { return level->layers[EditorLevel::LAYER_FRONT]; }

Scenery::Scenery() = default;
