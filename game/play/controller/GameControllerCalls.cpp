// The controller's calls for music, the damage to every enemy on screen, parked objects, the
// transient object and the planet's scenery level.
#include "audio/QovAudio.h"
#include "audio/SoundStream.h"
#include "base/Fatal.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "net/NetRole.h"
#include "object/QovBaseRpc.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"
#include "world/CircleList.h"
#include "world/ClassIdsController.h"
#include "world/CollisionCircle.h"
#include "world/GameObject.h"
#include "world/LevelView.h"
#include "world/PlanetData.h"

QOV_RPC_CLASS(GameControllerRpcAddPendingObject, class_ids::GameControllerRpcAddPendingObject)
QOV_RPC_CLASS(GameControllerRpcLoadPlanetScenery, class_ids::GameControllerRpcLoadPlanetScenery)
QOV_RPC_CLASS(GameControllerRpcDeleteTransientObject, class_ids::GameControllerRpcDeleteTransientObject)
QOV_RPC_CLASS(GameControllerRpcStopMusic, class_ids::GameControllerRpcStopMusic)
QOV_RPC_CLASS(GameControllerRpcSetMusic, class_ids::GameControllerRpcSetMusic)
QOV_RPC_CLASS(GameControllerRpcDamageAllEnemies, class_ids::GameControllerRpcDamageAllEnemies)

// A track from a peer outside the table drops the call instead of ending the program.
bool GameControllerRpcSetMusic::isAcceptable() const {
    const int32_t track = std::get<0>(args);
    return track >= 0 && track <= 8;
}

void GameController::setMusic(int32_t track) { GameControllerRpcSetMusic::call(this, track); }

void GameController::local_setMusic(int32_t track) {
    musicTrack = track;
    const RoleServerScope scope;
    if (scope.isServer) return;
    NetRole* role = NetRole::running();
    if (role && role->bSecondLocalClient) return;
    GameConfigurationRecord* config = gameServices().configuration();
    if (config && !config->bInGameMusic) return;
    SoundStream* stream = PlanetData::musicEnum2SoundStream(track);
    if (QovAudio* audio = QovAudio::installed()) audio->playMusic(stream);
}

void GameController::stopMusic(float fadeTime) { GameControllerRpcStopMusic::call(this, fadeTime); }

void GameController::local_stopMusic(float fadeTime) {
    NetRole* role = NetRole::running();
    if (role && !role->isServer) {
        if (QovAudio* audio = QovAudio::installed(); audio && audio->pCurrentMusic) {
            audio->pCurrentMusic->setVolume(0.0f, fadeTime);
            audio->pCurrentMusic = nullptr;
        }
    }
    musicTrack = 0;
}

void GameController::damageAllEnemies(GameObject* source, int32_t damage, int32_t damageTypes, float x, float y,
                                      float z) {
    (void)z; // not carried: the position is in the plane on every side
    GameControllerRpcDamageAllEnemies::call(this, source, damage, damageTypes, x, y);
}

void GameController::local_damageAllEnemies(GameObject* source, int32_t damage, int32_t damageTypes, float x, float y) {
    const RoleClientScope scope;
    if (scope.isClient) return;
    NetRole* role = NetRole::running();
    QOV_ASSERT_TEXT(role && role->isServer, u"THEROLE->isServer()");
    GameObject* lastOwner = nullptr;
    for (ChildIterator it(&enemyCircles, 0); !it.done; it.advance()) {
        auto* circle = CircleList::circleOf(it.current);
        if (!circle || !circle->bEnabled || !circle->bOnScreen) continue;
        if (circle->owner && circle->owner->bDormant) continue;
        if (!circle->bExcluded && circle->owner != lastOwner)
            circle->rpcDamageOwner(source, damage, damageTypes, true, x, y, 0.0f);
        lastOwner = circle->owner;
    }
}

void GameController::addPendingObject(GameObject* object) { GameControllerRpcAddPendingObject::call(this, object); }

void GameController::local_addPendingObject(GameObject* object) {
    if (!object || !pendingObjects) return;
    pendingObjects->rpcAddChild(object);
    object->rpcSetDormant(true);
}

void GameController::deleteTransientObject() { GameControllerRpcDeleteTransientObject::call(this); }

void GameController::local_deleteTransientObject() {
    if (!transientObject) return;
    QovBase* object = transientObject;
    transientObject = nullptr;
    trackOwnedObjects();
    object->destroy();
}

void GameController::loadPlanetScenery() { GameControllerRpcLoadPlanetScenery::call(this); }

void GameController::local_loadPlanetScenery() {
    if (planetKind(sceneryPlanet) == 1 || !gameHooks().loadLevel) {
        dropSceneryLayers();
        level.reset();
        levelPlanet = -1;
        return;
    }
    // A planet's level is loaded once and kept through its waves.
    if (level && levelPlanet == sceneryPlanet) return;
    dropSceneryLayers();
    if (levelAhead_ && levelAheadPlanet_ == sceneryPlanet)
        level = std::move(levelAhead_);
    else
        level.reset(gameHooks().loadLevel(sceneryPlanet));
    levelAhead_.reset();
    levelAheadPlanet_ = -1;
    levelPlanet = level ? sceneryPlanet : -1;
    hangSceneryLayers();
}

// Local tree moves on each side, nothing registered: the scenery is looks only.
void GameController::hangSceneryLayers() {
    QovBase* const targets[] = {rearParallaxLayer, rearLayer, frontLayer, frontParallaxLayer};
    for (int32_t i = 0; i < 4; ++i) {
        QovBase* layer = level ? level->sceneryLayer(i) : nullptr;
        if (!layer || !targets[i]) continue;
        if (QovBase* parent = layer->getParent()) parent->removeChild(layer);
        targets[i]->addChild(layer);
        hungSceneryLayers_[i].setTarget(layer);
        hungSceneryAddress_[i] = layer;
    }
}

void GameController::forgetLostSceneryLayers() {
    for (int32_t i = 0; i < 4; ++i) {
        if (!hungSceneryAddress_[i] || hungSceneryLayers_[i].getTarget()) continue;
        if (level) level->forgetSceneryLayer(hungSceneryAddress_[i]);
        hungSceneryAddress_[i] = nullptr;
    }
}

void GameController::dropSceneryLayers() {
    for (int32_t i = 0; i < 4; ++i) {
        QovBase* layer = hungSceneryLayers_[i].getTarget();
        hungSceneryLayers_[i].setTarget(nullptr);
        if (layer && level) level->forgetSceneryLayer(layer);
        hungSceneryAddress_[i] = nullptr;
        delete layer;
    }
}
