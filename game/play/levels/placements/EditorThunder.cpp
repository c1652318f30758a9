// Lightning-strike placements.
#include "levels/placements/EditorThunder.h"

#include "controller/Spawn.h"
#include "hazards/Thunder.h"
#include "levels/placements/EditorBezierPath.h"
#include "levels/LevelHazardSupport.h"
#include "property/PropertyContainer.h"
#include "property/PropertyReferenceBase.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorThunder, EditorEnemy, class_ids::EditorThunder)

void EditorThunder::addPropertiesTo(PropertyContainer* container) {
    EditorEnemy::addPropertiesTo(container);
    container->addChild(
        new PropertyReferenceBase(u"pBezier", Property::UNRESOLVED_SLOT, &pBezier, &EditorBezierPath::classRecord));
}

QovBase* EditorThunder::spawnInGameObject(int32_t* spawnSequence) {
    if (!level_hazards::hasPath(pBezier, editorObjectUID, u"EditorThunder::spawnInGameObject", u"strike"))
        return nullptr;
    EditorBezierPath* path = pBezier;
    const int32_t uid = editorObjectUID;
    Thunder* strike = spawnInto(
        new Thunder(),
        [path](Thunder* t) {
            path->fillBezierPath(nullptr, &t->path, false);
            t->rpcCreateNavigator();
        },
        [uid](Thunder* t) { t->construct(uid); });
    if (strike) runtime_addSpawnedObject(*spawnSequence, strike);
    return strike;
}
