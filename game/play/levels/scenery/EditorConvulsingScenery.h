// A level object that a trigger spawns to make one bent-quad scenery object of the level
// convulse a number of times: it spawns a SceneryConvulsionDriver that waits, then adds the
// convulsions one after another, each with the "vasePolypSpawn" sound at this object's place.
// The count and the countdown live in each driver, so every spawn starts a fresh series.
#pragma once

#include <cstdint>

#include "levels/A99Object.h"
#include "object/RpcCall.h"

class Scenery;
class Sound;

class EditorConvulsingScenery : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    EditorConvulsingScenery();
    // EditorObject's, then "pScenery" (a reference), "numConvulsions", "convulsionIntensity",
    // "convulsionTimeFactor", "initialDelay", "separationDelay".
    void addPropertiesTo(PropertyContainer* container) override;
    // Ctrl+L: the scenery under the pointer becomes the one that convulses.
    bool onEditorKey(const QovInput& input, EditorObject* hovered, const V3& pointer) override;

    bool canSpawn() const override { return true; }
    // The driver, bound to this object on every side.
    QovBase* spawnInGameObject(int32_t* spawnSequence) override;
    // The controller's first wave container (emptied when a wave finishes).
    QovBase* getSpawnedObjectList() override;

    Scenery* pScenery = nullptr;
    int32_t numConvulsions = 1;
    float convulsionIntensity = 0.5f;
    double convulsionTimeFactor = 0.25;
    double initialDelay = 0.0;
    double separationDelay = 1.0;
};

// The in-game side of a convulsing scenery object: on the clients, adds its editor object's
// convulsions to the scenery it names at their times. It looks its editor object up by editor
// UID in the game's level every tick; without one, or when the scenery is not a bent quad, it
// still counts the convulsions down and plays their sounds.
class SceneryConvulsionDriver : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Every side: binds the driver to the editor object with this UID and starts its countdown
    // at the object's initial delay (0 when the level has no such object).
    void bind(int32_t editorUID);
    void local_bind(int32_t editorUID);
    void tick(double time, double dt) override;

    EditorConvulsingScenery* editorObject() const;
    int32_t convulsionsAdded() const { return added_; }

private:
    int32_t editorUID_ = -1;
    int32_t added_ = 0;
    double countdown_ = 0.0;
    Sound* sound_ = nullptr;
};

QOV_DECLARE_RPC(SceneryConvulsionDriverRpcBind, &SceneryConvulsionDriver::local_bind, RPC::BOTH_SIDES);
