// Collision circles of a level.
#include "levels/placements/EditorCollisionCircle.h"

#include "fx/GameResources.h"
#include "levels/EditorLevel.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorCollisionCircle, A99Object, class_ids::EditorCollisionCircle)

QovBase* EditorCollisionCircle::homeListIn(EditorLevel* level) { return level->collisionList; }

EditorCollisionCircle::EditorCollisionCircle() : inPlay(this) {
    editorSkin = findGameResource<Skin>(u"editor_icons:19");
}

EditorCollisionCircle::~EditorCollisionCircle() { inPlay.setTarget(nullptr); }

void EditorCollisionCircle::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(new PropertyFloat(u"circleRadius", 0, &circleRadius));
}

bool EditorCollisionCircle::overlaps(float x, float y, float radius, const float* area) {
    return x + radius >= area[0] && x - radius <= area[2] && y - radius <= area[1] && y + radius >= area[3];
}
