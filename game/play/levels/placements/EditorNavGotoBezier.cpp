// Navigation steps along the level's paths.
#include "levels/placements/EditorNavGotoBezier.h"

#include "base/Format.h"
#include "controller/GameHooks.h"
#include "controller/Spawn.h"
#include "enemies/nav/NavBezierGlued.h"
#include "enemies/nav/NavBezierOnLevel.h"
#include "formations/NavGotoBezier.h"
#include "fx/GameResources.h"
#include "levels/placements/EditorBezierPath.h"
#include "levels/LevelEnumProperty.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "property/PropertyReferenceBase.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorNavMove, EditorNavCommand, class_ids::EditorNavMove)
QOV_RUNTIME_CLASS_ID(EditorNavGotoBezier, EditorNavMove, class_ids::EditorNavGotoBezier)
QOV_RUNTIME_CLASS_ID(EditorNavGotoBezierOffCenter, EditorNavGotoBezier, class_ids::EditorNavGotoBezierOffCenter)
QOV_RUNTIME_CLASS_ID(EditorNavGotoBezierOnLevel, EditorNavGotoBezier, class_ids::EditorNavGotoBezierOnLevel)
QOV_RUNTIME_CLASS_ID(EditorNavGotoBezierGlued, EditorNavGotoBezier, class_ids::EditorNavGotoBezierGlued)

void EditorNavMove::addPropertiesTo(PropertyContainer* container) {
    EditorNavCommand::addPropertiesTo(container);
    container->addChild(new PropertyFloat(u"speed", 0, &speed));
    container->addChild(new PropertyBool(u"bTimeBased", 0, &bTimeBased));
    container->addChild(new LevelEnumProperty(u"curveEasing", 0, &curveEasing, kInterpolations));
}

EditorNavGotoBezier::EditorNavGotoBezier() { editorSkin = findGameResource<Skin>(u"editor_icons:7"); }

void EditorNavGotoBezier::addPropertiesTo(PropertyContainer* container) {
    EditorNavMove::addPropertiesTo(container);
    container->addChild(new PropertyReferenceBase(u"pBezier", Property::UNRESOLVED_SLOT, &pBezier,
                                                  &EditorBezierPath::classRecord));
    container->addChild(new PropertyBool(u"bUseLocalCoordinates", 0, &bUseLocalCoordinates));
    container->addChild(new PropertyFloat(u"startCurveA", 0, &startCurveA));
    container->addChild(new PropertyFloat(u"stopCurveA", 0, &stopCurveA));
}

NavBezierBase* EditorNavGotoBezier::createInGameCommand() { return new NavBezierBase(); }

NavCommand* EditorNavGotoBezier::spawnInGameNavCommandPartial(int32_t* spawnSequence) {
    // A command on a path without a segment would have nowhere to go.
    if (!pBezier || pBezier->segmentCount() < 1) {
        gameConsoleLine(u"EditorNavGotoBezier::spawnInGameNavCommandPartial",
                        formatString(u"Editor UID %d has no path to follow; no command made.", editorObjectUID));
        return nullptr;
    }
    const float rate = speed;
    const bool timeBased = bTimeBased;
    NavBezierBase* command =
        spawnObject(createInGameCommand(), [&](NavBezierBase* c) { c->setSpeed(rate, timeBased); });
    if (!command) return nullptr;
    command->setPathStyle(pBezier->style);
    command->setCurveRange(startCurveA, stopCurveA);
    command->setCurveEasing(curveEasing);
    pBezier->fillBezierPath(spawnSequence, &command->path, bUseLocalCoordinates);
    runtime_addSpawnedObject(*spawnSequence, command);
    return command;
}

EditorNavGotoBezierOffCenter::EditorNavGotoBezierOffCenter() { editorSkin = findGameResource<Skin>(u"editor_icons:13"); }

void EditorNavGotoBezierOffCenter::addPropertiesTo(PropertyContainer* container) {
    EditorNavGotoBezier::addPropertiesTo(container);
    container->addChild(new PropertyFloat(u"offCenterStart", 0, &offCenterStart));
    container->addChild(new PropertyFloat(u"offCenterStop", 0, &offCenterStop));
    container->addChild(new LevelEnumProperty(u"offCenterInterpolation", 0, &offCenterInterpolation, kInterpolations));
    container->addChild(new PropertyFloat(u"squeezeStart", 0, &squeezeStart));
    container->addChild(new PropertyFloat(u"squeezeStop", 0, &squeezeStop));
    container->addChild(new LevelEnumProperty(u"squeezeInterpolation", 0, &squeezeInterpolation, kInterpolations));
}

NavBezierBase* EditorNavGotoBezierOffCenter::createInGameCommand() {
    auto* command = new NavGotoBezier();
    command->local_setOffCenter(offCenterStart, offCenterStop, offCenterInterpolation);
    command->local_setSqueeze(squeezeStart, squeezeStop, squeezeInterpolation);
    return command;
}

EditorNavGotoBezierOnLevel::EditorNavGotoBezierOnLevel() {
    editorSkin = findGameResource<Skin>(u"editor_icons:21");
    bUseLocalCoordinates = true;
}

NavBezierBase* EditorNavGotoBezierOnLevel::createInGameCommand() {
    auto* command = new NavBezierOnLevel();
    command->local_setPathOrigin(pBezier->position.x, pBezier->position.y);
    return command;
}

EditorNavGotoBezierGlued::EditorNavGotoBezierGlued() { editorSkin = findGameResource<Skin>(u"editor_icons:21"); }

void EditorNavGotoBezierGlued::addPropertiesTo(PropertyContainer* container) {
    EditorNavGotoBezier::addPropertiesTo(container);
    container->addChild(new PropertyBool(u"bGlueFirstPoint", 0, &bGlueFirstPoint));
    container->addChild(new PropertyBool(u"bGlueAllPoints", 0, &bGlueAllPoints));
    container->addChild(new PropertyBool(u"bGlueLastPoint", 0, &bGlueLastPoint));
}

NavBezierBase* EditorNavGotoBezierGlued::createInGameCommand() {
    auto* command = new NavBezierGlued();
    command->local_setGlue(bGlueFirstPoint, bGlueLastPoint, bGlueAllPoints);
    return command;
}
