// Convulsing scenery: the level object and its in-game driver.
#include "levels/scenery/EditorConvulsingScenery.h"

#include "audio/Sound.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "enemies/nav/LevelCamera.h"
#include "fx/GameResources.h"
#include "levels/EditorLevel.h"
#include "levels/scenery/SceneryBentQuad.h"
#include "object/RunningRole.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDouble.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyReferenceBase.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"
#include "world/GameObject.h"

QOV_RUNTIME_CLASS_ID(EditorConvulsingScenery, A99Object, class_ids::EditorConvulsingScenery)
QOV_RUNTIME_CLASS_ID(SceneryConvulsionDriver, QovBase, class_ids::SceneryConvulsionDriver)
QOV_RPC_CLASS(SceneryConvulsionDriverRpcBind, class_ids::SceneryConvulsionDriverRpcBind)

EditorConvulsingScenery::EditorConvulsingScenery() { editorSkin = findGameResource<Skin>(u"editor_icons:22"); }

void EditorConvulsingScenery::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(
        new PropertyReferenceBase(u"pScenery", Property::UNRESOLVED_SLOT, &pScenery, &Scenery::classRecord));
    container->addChild(new PropertyInt(u"numConvulsions", 0, &numConvulsions));
    container->addChild(new PropertyFloat(u"convulsionIntensity", 0, &convulsionIntensity));
    container->addChild(new PropertyDouble(u"convulsionTimeFactor", 0, &convulsionTimeFactor));
    container->addChild(new PropertyDouble(u"initialDelay", 0, &initialDelay));
    container->addChild(new PropertyDouble(u"separationDelay", 0, &separationDelay));
}

QovBase* EditorConvulsingScenery::spawnInGameObject(int32_t* spawnSequence) {
    const int32_t uid = editorObjectUID;
    SceneryConvulsionDriver* driver =
        spawnObject(new SceneryConvulsionDriver(), [uid](SceneryConvulsionDriver* d) { d->bind(uid); });
    if (driver) runtime_addSpawnedObject(*spawnSequence, driver);
    return driver;
}

QovBase* EditorConvulsingScenery::getSpawnedObjectList() {
    GameController* gc = GameController::current();
    return gc ? gc->waveLayerA : nullptr;
}

void SceneryConvulsionDriver::bind(int32_t editorUID) { SceneryConvulsionDriverRpcBind::call(this, editorUID); }

void SceneryConvulsionDriver::local_bind(int32_t editorUID) {
    editorUID_ = editorUID;
    added_ = 0;
    sound_ = findGameResource<Sound>(u"vasePolypSpawn");
    const EditorConvulsingScenery* source = editorObject();
    countdown_ = source ? source->initialDelay : 0.0;
}

EditorConvulsingScenery* SceneryConvulsionDriver::editorObject() const {
    GameController* gc = GameController::current();
    auto* level = gc ? dynamic_cast<EditorLevel*>(gc->level.get()) : nullptr;
    if (!level) return nullptr;
    return dynamic_cast<EditorConvulsingScenery*>(EditorLevel::findInListByUID(level->miscList, editorUID_));
}

void SceneryConvulsionDriver::tick(double time, double dt) {
    QovBase::tick(time, dt);
    // The convulsions are a look: the server adds none.
    if (!RunningRole::running() || RunningRole::runningIsServerSide()) return;
    EditorConvulsingScenery* source = editorObject();
    if (!source || added_ >= source->numConvulsions) return;
    countdown_ -= dt;
    if (countdown_ > 0.0) return;
    if (auto* bent = dynamic_cast<SceneryBentQuad*>(source->pScenery))
        bent->addConvulsion(source->convulsionIntensity, source->convulsionTimeFactor);
    ++added_;
    countdown_ = source->separationDelay;
    const V3 camera = levelCameraPosition();
    playSound(sound_, source->position.x - camera.x,
              source->position.y - camera.y, source->position.z, 0.0f, 0.0f);
}

bool EditorConvulsingScenery::onEditorKey(const QovInput& input, EditorObject* hovered, const V3&) {
    auto* scenery = dynamic_cast<Scenery*>(hovered);
    if (!isLinkGesture(input) || !scenery) return false;
    pScenery = scenery;
    return true;
}
