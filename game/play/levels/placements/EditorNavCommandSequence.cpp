// Navigation sequences of placed enemies.
#include "levels/placements/EditorNavCommandSequence.h"

#include "base/Format.h"
#include "controller/Spawn.h"
#include "enemies/Enemy.h"
#include "enemies/nav/NavCommand.h"
#include "enemies/nav/NavRemove.h"
#include "enemies/nav/Navigator.h"
#include "fx/GameResources.h"
#include "levels/placements/EditorEnemy.h"
#include "levels/placements/EditorNavCommand.h"
#include "levels/LevelEnumProperty.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyReferenceBase.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorNavCommandSequence, A99Object, class_ids::EditorNavCommandSequence)

EditorNavCommandSequence::EditorNavCommandSequence() { editorSkin = findGameResource<Skin>(u"editor_icons:6"); }

void EditorNavCommandSequence::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(new LevelEnumProperty(u"orientation", 0, &orientation, 8));
    container->addChild(new LevelEnumProperty(u"loopMode", 0, &loopMode, 5));
    container->addChild(new PropertyBool(u"bAddKillCommandAtEnd", 0, &bAddKillCommandAtEnd));
    for (int32_t i = 0; i < kSlots; ++i)
        container->addChild(new PropertyReferenceBase(formatString(u"pCommand%d", i), Property::UNRESOLVED_SLOT,
                                                      &pCommand[i], &EditorNavCommand::classRecord));
}

void EditorNavCommandSequence::spawnInGameNavigator(int32_t* spawnSequence, EditorEnemy* placement, Enemy* enemy) {
    Navigator* navigator = enemy ? enemy->getNavigator() : nullptr;
    if (!navigator || !placement) return;
    navigator->setTiltMode(orientation);
    navigator->setLoopMode(loopMode);
    const V3 start = EditorNavCommand::levelToGameView(placement->position);
    navigator->setFixedTarget(start.x, start.y, start.z, 0.0f, nullptr);
    // A step may count the index afresh (a glue step from the far end): the rest of this
    // enemy's steps use the new index, the caller keeps its own.
    int32_t index = *spawnSequence;
    for (EditorNavCommand* step : pCommand) {
        if (!step) continue;
        if (NavCommand* command = step->spawnInGameCommand(&index)) navigator->addCommand(command);
    }
    // In a loop the removal would be queued again or never reached.
    if (bAddKillCommandAtEnd && loopMode == 0) queueUnpaired(navigator, new NavKill());
}
