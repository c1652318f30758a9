// Zones of a level.
#include "levels/placements/EditorZone.h"

#include <cmath>

#include "controller/GameController.h"
#include "fx/WarningStrip.h"
#include "levels/placements/EditorNavCommand.h"
#include "object/RunningRole.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorZone, A99Object, class_ids::EditorZone)

EditorZone::EditorZone() = default;

void EditorZone::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(new PropertyFloat(u"zoneRadius", 0, &zoneRadius));
    container->addChild(new PropertyBool(u"bIsSafeZone", 0, &bIsSafeZone));
}

QovBase* EditorZone::spawnInGameObject(int32_t*) {
    if (!RunningRole::running() || RunningRole::runningIsServerSide()) return nullptr;
    GameController* gc = GameController::current();
    if (!gc || !gc->underEnemyLayer) return nullptr;
    const V3 p = EditorNavCommand::levelToGameView(position);
    const float x = std::trunc(p.x), y = std::trunc(p.y);
    WarningStrip* ring = bIsSafeZone ? static_cast<WarningStrip*>(new SafeZoneStrip(x, y, p.z, zoneRadius))
                                     : static_cast<WarningStrip*>(new DangerZoneStrip(x, y, p.z, zoneRadius));
    gc->underEnemyLayer->addChild(ring);
    return nullptr;
}
