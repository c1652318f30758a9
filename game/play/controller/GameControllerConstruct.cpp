// Building the game on every side: the settings of the player's profile, the first wave, the
// four screens, the pending-object container and the sixteen layers, in a fixed order that
// gives every object the same UID on every side.
#include "audio/Sound.h"
#include "audio/SoundStream.h"
#include "base/Fatal.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/Spawn.h"
#include "font/FontQuad.h"
#include "fx/GameResources.h"
#include "net/NetRole.h"
#include "persistence/ProfileData.h"
#include "screen/ContextBlender.h"
#include "services/GameServices.h"
#include "world/ClassIdsController.h"

QOV_RPC_CLASS(GameControllerRpcConstruct, class_ids::GameControllerRpcConstruct)

bool GameControllerRpcConstruct::isAcceptable() const {
    const int32_t w = std::get<0>(args), h = std::get<1>(args);
    return w >= GameController::kLeastFieldSide && w <= GameController::kMostFieldSide &&
           h >= GameController::kLeastFieldSide && h <= GameController::kMostFieldSide;
}

void GameController::construct(int32_t fieldWidth, int32_t fieldHeight) {
    GameControllerRpcConstruct::call(this, fieldWidth, fieldHeight);
}

void GameController::local_construct(int32_t fieldWidth, int32_t fieldHeight) {
    NetRole* role = NetRole::running();
    QOV_ASSERT(role);
    playFieldWidth = fieldWidth;
    playFieldHeight = fieldHeight;
    if (MyRootObject* root = MyRootObject::running()) root->gameController = this;

    // The profile of the side that runs this: in network games the host's settings reach the
    // clients through the controller's state and calls, never from their own profiles.
    ProfileData* profile = gameServices().currentProfile();
    difficulty = profile ? profile->difficulty : 0;
    if (difficulty < 0 || difficulty > 2) difficulty = 0;
    for (int32_t i = 0; i < UNLOCKABLE_COUNT; ++i) {
        unlockables[i] = profile && profile->extrasEnabled[i] != 0;
        unlockablesAtStart[i] = unlockables[i];
    }
    reservedFlag = false;
    setWave((profile ? profile->startPlanet : 1) * 10 - 10);
    if (planetKind(planet) == 1) viewScale = 3.0f;

    contextBackground =
        registerAndAdd(this, gameHooks().createBackground ? gameHooks().createBackground() : new ContextBlender());
    contextGame = registerAndAdd(this, new ContextBlender());
    contextScenery = registerAndAdd(this, new Context());
    contextHud = registerAndAdd(this, gameHooks().createHud ? gameHooks().createHud() : new Context());
    pendingObjects = registerAndAdd(nullptr, new QovBase());
    for (QovBase* GameController::*slot : kLayerSlots) this->*slot = registerAndAdd(contextGame, new QovBase());
    trackOwnedObjects();

    soundHyperspaceEngine = findGameResource<Sound>(u"hyperspaceEngine");
    soundHyperspaceEngineStop = findGameResource<Sound>(u"hyperspaceEngineStop");
    musicMinorWin = findGameResource<SoundStream>(u"soundMinorWin");
    musicGameOver = findGameResource<SoundStream>(u"soundGameOver");
    fontPointsGained = findGameResource<FontQuad>(u"fontSmallOutline");
    setState(STATE_STARTING, 0.0);
}
