// The simple navigation step kinds.
#include "levels/placements/EditorNavCommandKinds.h"

#include "controller/Spawn.h"
#include "enemies/NavAttack.h"
#include "enemies/nav/NavFixedTarget.h"
#include "enemies/nav/NavOrient.h"
#include "enemies/nav/NavScrollTarget.h"
#include "enemies/nav/NavWait.h"
#include "fx/GameResources.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDouble.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorNavFixedTarget, EditorNavCommand, class_ids::EditorNavFixedTarget)
QOV_RUNTIME_CLASS_ID(EditorNavScrollTarget, EditorNavFixedTarget, class_ids::EditorNavScrollTarget)
QOV_RUNTIME_CLASS_ID(EditorNavOrient, EditorNavFixedTarget, class_ids::EditorNavOrient)
QOV_RUNTIME_CLASS_ID(EditorNavDelay, EditorNavCommand, class_ids::EditorNavDelay)
QOV_RUNTIME_CLASS_ID(EditorNavAttack, EditorNavCommand, class_ids::EditorNavAttack)

namespace {

// The command made by the spawn door and recorded under the spawn-sequence index.
template <class T, class Construct> NavCommand* recorded(A99Object* step, int32_t* spawnSequence, Construct construct) {
    T* command = spawnObject(new T(), construct);
    if (command) step->runtime_addSpawnedObject(*spawnSequence, command);
    return command;
}

} // namespace

EditorNavFixedTarget::EditorNavFixedTarget() { editorSkin = findGameResource<Skin>(u"editor_icons:2"); }

void EditorNavFixedTarget::addPropertiesTo(PropertyContainer* container) {
    EditorNavCommand::addPropertiesTo(container);
    container->addChild(new PropertyFloat(u"orientation", 0, &orientation));
}

NavCommand* EditorNavFixedTarget::spawnInGameNavCommandPartial(int32_t* spawnSequence) {
    const V3 p = levelToGameView(position);
    const float heading = orientation;
    return recorded<NavFixedTarget>(this, spawnSequence,
                                    [&](NavFixedTarget* c) { c->setTarget(p.x, p.y, p.z, heading); });
}

NavCommand* EditorNavScrollTarget::spawnInGameNavCommandPartial(int32_t* spawnSequence) {
    const V3 p = levelToGameView(position);
    const float heading = orientation;
    return recorded<NavScrollTarget>(this, spawnSequence,
                                     [&](NavScrollTarget* c) { c->setTarget(p.x, p.y, p.z, heading); });
}

EditorNavOrient::EditorNavOrient() { editorSkin = findGameResource<Skin>(u"editor_icons:20"); }

NavCommand* EditorNavOrient::spawnInGameNavCommandPartial(int32_t* spawnSequence) {
    const float heading = orientation;
    return recorded<NavOrient>(this, spawnSequence, [&](NavOrient* c) { c->setHeading(heading); });
}

EditorNavDelay::EditorNavDelay() { editorSkin = findGameResource<Skin>(u"editor_icons:15"); }

void EditorNavDelay::addPropertiesTo(PropertyContainer* container) {
    EditorNavCommand::addPropertiesTo(container);
    container->addChild(new PropertyDouble(u"delay", 0, &delay));
}

NavCommand* EditorNavDelay::spawnInGameNavCommandPartial(int32_t* spawnSequence) {
    const double seconds = delay;
    return recorded<NavWait>(this, spawnSequence, [&](NavWait* c) { c->setup(seconds); });
}

EditorNavAttack::EditorNavAttack() { editorSkin = findGameResource<Skin>(u"editor_icons:26"); }

void EditorNavAttack::addPropertiesTo(PropertyContainer* container) {
    EditorNavCommand::addPropertiesTo(container);
    container->addChild(new PropertyInt(u"attackType", 0, &attackType));
}

NavCommand* EditorNavAttack::spawnInGameNavCommandPartial(int32_t* spawnSequence) {
    const int32_t word = attackType;
    return recorded<NavAttack>(this, spawnSequence, [&](NavAttack* c) { c->setAttackType(word); });
}
