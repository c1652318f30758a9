// Editor navigation commands: the shared part of a command's spawn.
#include "levels/placements/EditorNavCommand.h"

#include "base/Format.h"
#include "controller/GameHooks.h"
#include "enemies/nav/LevelCamera.h"
#include "enemies/nav/NavCommand.h"
#include "levels/placements/EditorEnemy.h"
#include "levels/LevelEnumProperty.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDouble.h"
#include "property/PropertyFloat.h"
#include "property/PropertyReferenceBase.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorNavCommand, A99Object, class_ids::EditorNavCommand)

EditorNavCommand::EditorNavCommand() = default;

void EditorNavCommand::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(new PropertyReferenceBase(u"pAttachedFormation", Property::UNRESOLVED_SLOT,
                                                  &pAttachedFormation, &EditorEnemy::classRecord));
    container->addChild(new PropertyDouble(u"duration", 0, &duration));
    container->addChild(
        new LevelEnumProperty(u"influenceInterpolation", 0, &influenceInterpolation, kInterpolations));
    container->addChild(new PropertyFloat(u"influenceRate", 0, &influenceRate, kInfluenceRateRange));
}

NavCommand* EditorNavCommand::spawnInGameCommand(int32_t* spawnSequence) {
    NavCommand* command = spawnInGameNavCommandPartial(spawnSequence);
    if (!command) return nullptr;
    if (pAttachedFormation) {
        // A formation shot down before this command was spawned has no object for the index:
        // the command then moves on its own.
        if (QovBase* formation = pAttachedFormation->runtime_getSpawnedObject(*spawnSequence))
            command->setAttachedFormation(formation);
    }
    if (duration >= 0.0) command->setDuration(duration);
    if (influenceInterpolation != 0) command->setInfluenceInterpolation(influenceInterpolation, influenceRate);
    return command;
}

NavCommand* EditorNavCommand::spawnInGameNavCommandPartial(int32_t*) {
    gameConsoleLine(u"EditorNavCommand::spawnInGameNavCommandPartial",
                    formatString(u"Editor UID %d names no kind of command; nothing spawned.", editorObjectUID));
    return nullptr;
}

V3 EditorNavCommand::levelToGameView(const V3& p) {
    const V3 camera = levelCameraPosition();
    return V3(p.x - camera.x, p.y - camera.y, p.z);
}
