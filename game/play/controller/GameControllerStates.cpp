// The game's state machine: the entry actions of the eighteen states, run on every side
// through the call that the server sends on each change.
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "base/Counting.h"
#include "base/Format.h"
#include "base/Text.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/GameScreens.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "controller/PlayerShip.h"
#include "controller/Wave.h"
#include "controller/WaveTable.h"
#include "core/Qov.h"
#include "fx/ArtifactDisplay.h"
#include "fx/GameText.h"
#include "input/QovInput.h"
#include "language/TextIds.h"
#include "net/LockstepProbe.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "persistence/GameConfigurationRecord.h"
#include "persistence/ProfileData.h"
#include "persistence/SavegameSnapshot.h"
#include "screens/IrisWipe.h"
#include "services/GameServices.h"
#include "wire/Packet.h"
#include "world/ClassIdsController.h"
#include "world/GameObject.h"
#include "world/LevelView.h"
#include "world/PlanetData.h"

QOV_RPC_CLASS(GameControllerRpcOnStateChange, class_ids::GameControllerRpcOnStateChange)

namespace {

constexpr float kStatesHalfPi = 1.5707963267948966f;
constexpr char16_t kStateFunction[] = u"GameController::local_onStateChange";

int32_t gameType() {
    NetRole* role = NetRole::running();
    return role ? role->gameType : NetRole::GAME_LOCAL;
}

GameConfigurationRecord* configuration() { return gameServices().configuration(); }
ProfileData* profile() { return gameServices().currentProfile(); }

// The name shown for a key code (the chat key, the move keys), as the key bindings show it in
// the current language; a code outside the table has none.
WString keyName(int32_t code) {
    const QovInput* input = QovInput::installed();
    return input && code >= 0 && code < QovInput::kKeyCodeCount ? input->keyNames[code] : WString();
}

int32_t inputMode() { return (qov && qov->pQovInput) ? qov->pQovInput->inputMode : 1; }

bool isServerSide() {
    NetRole* role = NetRole::running();
    return role && role->isServer;
}

void fadeOutWhereShown() {
    const RoleServerScope scope;
    // The screen stack's wipe closes (where there is one); a new screen or a story opens it.
    if (!scope.isServer && IrisWipe::screenStackWipe) IrisWipe::screenStackWipe->target = 1.0f;
}

} // namespace

// Only the server announces a change: its call runs the entry actions on every side, also for
// changes the server made at once, so a client never runs an entry action twice.
void GameController::onStateChange() {
    const RoleClientScope scope;
    if (scope.isClient) return;
    syncState(state);
    GameControllerRpcOnStateChange::call(this);
}

void GameController::applyPlanetScenery() {
    sceneryPlanet = planet;
    loadPlanetScenery();
    if (BackgroundScreen* bg = background()) {
        bg->local_setStarfieldStyle(PlanetData::getStarfieldStyle(sceneryPlanet));
        bg->local_setSceneryKind(planetKind(sceneryPlanet));
    }
}

// The entry actions by state number; a state without one (the running wave) is null.
const GameController::StateEntry GameController::kStateEntries[] = {
    nullptr,                                    // 0: no state
    &GameController::enterStarting,             // STATE_STARTING
    &GameController::enterPlanetSetup,          // STATE_PLANET_SETUP
    &GameController::enterArrival,              // STATE_ARRIVAL
    &GameController::enterPlanetIntro,          // STATE_PLANET_INTRO
    &GameController::enterWaveStart,            // STATE_WAVE_START
    &GameController::enterWaveCreate,           // STATE_WAVE_CREATE
    nullptr,                                    // STATE_WAVE_RUNNING: the frame watches the running wave
    &GameController::enterWaveEnd,              // STATE_WAVE_END
    &GameController::enterProgressSave,         // STATE_PROGRESS_SAVE
    &GameController::enterPlanetCleared,        // STATE_PLANET_CLEARED
    &GameController::enterHyperspaceFlight,     // STATE_HYPERSPACE_FLIGHT
    &GameController::enterPlanetFadeOut,        // STATE_PLANET_FADE_OUT
    &GameController::enterGameOverStart,        // STATE_GAME_OVER_START
    &GameController::enterGameOver,             // STATE_GAME_OVER
    &GameController::enterVictory,              // STATE_VICTORY
    &GameController::enterEndingStory,          // STATE_ENDING_STORY
    &GameController::enterGameOverFadeOut,      // STATE_GAME_OVER_FADE_OUT
    &GameController::enterFinished,             // STATE_FINISHED
};

// The states whose entry builds the wave of the counter need a wave of the table: after the
// last one the counter stands at 120 (a won game), where a peer's change into them is refused.
bool GameControllerRpcOnStateChange::isAcceptable() const {
    const auto* game = static_cast<const GameController*>(target);
    if (!game) return false;
    const bool buildsAWave = game->state == GameController::STATE_WAVE_START ||
                             game->state == GameController::STATE_WAVE_CREATE;
    return !buildsAWave || (game->wave >= 0 && game->wave < kWaveCount);
}

void GameController::local_onStateChange() {
    static_assert(std::size(kStateEntries) == STATE_FINISHED + 1, "one entry per state");
    if (gameHooks().stateEntered) gameHooks().stateEntered(this, state);
    lockstep::probeState(this);
    if (state < 0 || state >= static_cast<int32_t>(std::size(kStateEntries))) return;
    if (const StateEntry entry = kStateEntries[state]) (this->*entry)();
}

// The game begins with the first planet's set-up.
void GameController::enterStarting() {
    setState(STATE_PLANET_SETUP, 0.001);
}

// A planet's set-up: its story (made by the server), the view and the rail reset, its
// scenery; the arrival follows.
void GameController::enterPlanetSetup() {
    MyRootObject* root = MyRootObject::running();
    const int32_t story = planet < NUMPLANETS ? planet + 1 : 0;
    if (root && gameHooks().createStoryOverlay && isServerSide()) {
        // The server makes the overlay; its creation reaches the clients as commands.
        const RoleClientScope scope;
        if (QovBase* overlay = gameHooks().createStoryOverlay(story)) root->setContextOverlay(overlay);
    }
    deleteTransientObject();
    playerShotLayer->rpcDestroyChildren();
    setViewScale(1.0f, 0.25f);
    setScrollAngle(kStatesHalfPi, 0.25f);
    railNode = 0;
    railSegmentDistance = railDistance = railSpeed = railTargetSpeed = railAcceleration = 0.0f;
    applyPlanetScenery();
    if (level) setRailTarget(waveInPlanet, 8.0);
    setState(STATE_ARRIVAL, 1.0);
}

// The arrival: the starfield slows; on the first planet the chat tip of a network game and
// the steering tip of the tutorial; the hyperspace engine stops where the planet was reached
// through hyperspace.
void GameController::enterArrival() {
    if (BackgroundScreen* bg = background()) bg->setStarfieldSpeed(25.0f, false);
    if (planet == 0) {
        const int32_t type = gameType();
        GameConfigurationRecord* config = configuration();
        if (type == NetRole::GAME_LAN || type == NetRole::GAME_INTERNET)
            setMessage(9, 0, 4.0f, formatString(gameText(TXT_TIPCHAT), keyName(config ? config->chatKey : 20)));
        if (type == NetRole::GAME_LOCAL && config && config->bTutorial) {
            if (inputMode() == 2) {
                showTip(TXT_ENUMFIRINGMETHOD0DESC + config->touchFiringMethod, WString(), 5.0);
            } else if (inputMode() == 1) {
                const auto& keys = config->keyBindings;
                showTip(0,
                        formatString(gameText(TXT_TIPFLYAROUND), keyName(keys[GameConfigurationRecord::CONTROLSUP][0]),
                                     keyName(keys[GameConfigurationRecord::CONTROLSDOWN][0]),
                                     keyName(keys[GameConfigurationRecord::CONTROLSLEFT][0]),
                                     keyName(keys[GameConfigurationRecord::CONTROLSRIGHT][0])),
                        5.0);
            }
        }
    }
    if (planet >= 1 && planet <= NUMPLANETS && PlanetData::enterHyperspace(planet - 1))
        playGlobalSound(soundHyperspaceEngineStop, 1.0f);
    setState(STATE_PLANET_INTRO, 3.0);
}

// The planet's introduction: chapter, name, artifact mission and terrain tip, its music, and
// the tutorial's firing tip.
void GameController::enterPlanetIntro() {
    applyPlanetScenery();
    if (level) setRailTarget(waveInPlanet, 4.0);
    setMessage(1, 0, 3.0f, formatString(gameText(TXT_CHAPTERX), planet + 1));
    if (planet < NUMPLANETS) setMessage(2, 0, 3.0f, gameText(TXT_PLANETNAME0 + planet));
    if (planet == 3 || planet == 5 || planet == 7) setMessage(3, TXT_ARTIFACTMISSION, 3.0f, WString());
    if (planet == 3) showTip(TXT_TIPAVOIDTERRAIN, WString(), 10.0);
    if (planet < NUMPLANETS) {
        const int32_t track = (planet == 7 && waveInPlanet == 0) ? 8 : PlanetData::getPlanetMusic(planet);
        setMusic(track);
    }
    GameConfigurationRecord* config = configuration();
    if (planet == 0 && gameType() == NetRole::GAME_LOCAL && config && config->bTutorial && !bResumed &&
        inputMode() == 1) {
        const int32_t button = config->mouseButtons[0];
        showTip(0,
                formatString(gameText(TXT_TIPFIRE), gameText(TXT_ENUMCONTROLSMOUSEBUTTON0 + button),
                             keyName(config->keyBindings[GameConfigurationRecord::CONTROLSFIRE][0])),
                3.0);
    }
    setState(STATE_WAVE_START, 4.0);
}

// A wave's start: the old wave goes, the new one is made and started, the view and music
// follow it, and the weakest ships are helped up to the wave's weapon power.
void GameController::enterWaveStart() {
    MyRootObject* root = MyRootObject::running();
    applyPlanetScenery();
    if (currentWave) {
        Wave* old = currentWave;
        currentWave = nullptr;
        old->destroy();
    }
    currentWave = createWaveObject();
    trackOwnedObjects();
    currentWave->startWave();
    if (!level) {
        setScrollAngle(currentWave->scrollAngle, 1.0f / 3.0f);
        setViewScale(currentWave->viewScale, 1.0f / 3.0f);
    }
    if (BackgroundScreen* bg = background()) bg->setStarfieldSpeed(currentWave->starfieldSpeed, false);
    if (currentWave->musicTrack != 0) setMusic(currentWave->musicTrack);
    if (root) {
        const int32_t wanted = (planet + 1) / 2 + (currentWave->bBossWave ? 3 : 0);
        // Every entry point is drawn before any atom is made: an atom's construct call draws
        // from the shared generator too, at once here on the server but only when the call
        // arrives on a client, so mixing the two would give the sides different numbers.
        std::vector<std::pair<PlayerInfo*, V3>> atoms;
        std::vector<PlayerInfo*> helped;
        for (PlayerInfo* player : root->players()) {
            PlayerShip* ship = PlayerShip::of(player->getShip());
            const int32_t power = ship ? ship->getPowerLevel() : -1;
            if (power < 0 || power >= wanted) continue;
            for (int32_t i = power; i < wanted; ++i) atoms.emplace_back(player, edgeEntryPoint(true));
            helped.push_back(player);
        }
        for (const auto& [player, at] : atoms)
            if (gameHooks().spawnAtom) gameHooks().spawnAtom(this, at.x, at.y, at.z, player);
        for (PlayerInfo* player : helped) player->giveBonus(PlayerInfo::BONUS_CHARITY, 0);
    }
    double delay = 3.0;
    if (level) {
        setRailTarget(waveInPlanet, 0.0);
        delay = 0.001;
    }
    setState(STATE_WAVE_CREATE, delay);
}

// The wave builds its enemies (unless the session asks for empty waves).
void GameController::enterWaveCreate() {
    timeWithoutEnemies = 0.0;
    if (currentWave && !gameHooks().bEmptyWaves) currentWave->createWave();
    setState(STATE_WAVE_RUNNING, 0.1);
}

// A wave's end: its finish and Clean sweep bonus, the wave counter moves on, and the next
// step by where the wave lay in its planet (the last planet ends with the lives and
// missiles paid out). Each side then logs every player's score with the wave's awards paid,
// the values its HUD shows, in one line.
void GameController::enterWaveEnd() {
    MyRootObject* root = MyRootObject::running();
    const bool levelLoaded = level != nullptr;
    if (currentWave) {
        currentWave->finishWave();
        if (root && currentWave->bAllKilledBonus && !currentWave->bBonusForfeited &&
            waveStats.enemiesSpawned == waveStats.enemiesKilled) {
            for (PlayerInfo* player : root->players())
                player->giveBonus(PlayerInfo::BONUS_CLEAN_SWEEP, waveStats.enemiesKilled);
        }
    }
    countUp(waveStats.wavesFlown);
    setWave(wave + 1);
    gameConsoleLine(kStateFunction, formatString(u"Wave is now %d", wave));
    const double quick = levelLoaded ? 0.001 : 3.0;
    if (planet == NUMPLANETS) {
        if (root)
            for (PlayerInfo* player : root->players()) {
                player->addScore(player->lives * 25000);
                player->addScore(player->missiles * 10000);
            }
        stopMusic(2.0f);
        setState(STATE_PROGRESS_SAVE, 3.0);
    } else if (waveInPlanet == 0) {
        stopMusic(2.0f);
        setState(STATE_PLANET_CLEARED, 3.0);
    } else if (waveInPlanet == 9) {
        stopMusic(2.0f);
        setState(STATE_PROGRESS_SAVE, quick);
    } else {
        setState(STATE_PROGRESS_SAVE, levelLoaded ? 0.001 : 1.5);
    }
    if (root) {
        WString scores;
        for (PlayerInfo* player : root->players(true))
            scores += formatString(scores.empty() ? u"player %d %d" : u", player %d %d", player->playerNumber,
                                   player->score);
        gameConsoleLine(kStateFunction, u"Scores: " + scores);
    }
}

// The statistics, medals and (local server) the profile's saved games after a wave; then
// victory, hyperspace or the next wave.
void GameController::enterProgressSave() {
    MyRootObject* root = MyRootObject::running();
    const bool levelLoaded = level != nullptr;
    const bool planetDone = waveInPlanet == 0;
    const bool won = planet == NUMPLANETS;
    planetStats.add(waveStats);
    gameStats.add(waveStats);
    const bool localServer = isServerSide() && gameType() == NetRole::GAME_LOCAL;
    ProfileData* prof = profile();
    const int32_t finished = lastPlayedWave();
    if (localServer && cheatsUsed == 0 && prof && finished >= 0 && finished < ProfileData::WAVE_COUNT)
        prof->waveStats[difficulty][finished].add(waveStats);
    if (cheatsUsed == 0) awardMedals(planetDone, won);
    waveStats.reset();
    if (planetDone) planetStats.reset();
    if (localServer && planetDone) {
        const RoleClientScope scope;
        setMedalsAtPlanetStart(medalsAtPlanetStart);
        setMedals(medals);
        medalsAtPlanetStart = medals;
    }
    if (won) {
        finalizeGame(true);
    } else if (localServer && prof && root && !root->findSoloPlayerInfo()) {
        // The saved game holds one player: with a second one in the game there is none to save.
        gameConsoleLine(kStateFunction,
                        formatString(u"Not saving progress: %d players in a local game", root->countPlayers()));
    } else if (localServer && prof) {
        gameConsoleLine(kStateFunction, formatString(u"Saving progress: WAVE (%d)", wave));
        PlayerInfo* solo = root ? root->findSoloPlayerInfo() : nullptr;
        std::unique_ptr<Packet> snapshot = newSavegameSnapshot();
        serializeSavegame(0, snapshot.get());
        if (solo) solo->serializeSavegame(0, snapshot.get());
        prof->queueSavegamePacket(0, *snapshot);
        if (planetDone) {
            gameConsoleLine(kStateFunction, formatString(u"Saving progress: PLANET (%d)", planet));
            std::unique_ptr<Packet> planetSnapshot = newSavegameSnapshot();
            serializeSavegame(1, planetSnapshot.get());
            if (solo) solo->serializeSavegame(1, planetSnapshot.get());
            prof->queueSavegamePacket(1, *planetSnapshot);
        }
    }
    if (isServerSide()) gameServices().saveUserData();
    if (won)
        setState(STATE_VICTORY, 1.0);
    else if (planetDone)
        setState(STATE_HYPERSPACE_FLIGHT, 1.0);
    else
        setState(STATE_WAVE_START, levelLoaded ? 0.001 : 1.0);
}

// A cleared planet: the winning music and what was cleared (an artifact, the device, or the
// system), then the progress save.
void GameController::enterPlanetCleared() {
    playGlobalMusic(musicMinorWin);
    const int32_t cleared = planet - 1 > 0 ? planet - 1 : 0;
    // The artifact is shown over the play field where the game is seen; the next change of
    // scenery removes it.
    auto showArtifact = [&](int32_t kind) {
        const RoleServerScope scope;
        if (!scope.isServer && contextScenery) contextScenery->addChild(new ArtifactDisplay(kind));
    };
    auto artifact = [&](int32_t textId, int32_t kind) {
        setMessage(2, TXT_ARTIFACTACQUIRED, 3.0f, WString());
        setMessage(3, textId, 3.0f, WString());
        showArtifact(kind);
    };
    if (cleared == 3) {
        artifact(TXT_ARTIFACT0, 0);
    } else if (cleared == 5) {
        artifact(TXT_ARTIFACT1, 1);
    } else if (cleared == 7) {
        artifact(TXT_ARTIFACT2, 2);
    } else if (cleared == 10) {
        setMessage(2, TXT_DEVICEASSEMBLED, 3.0f, WString());
        showArtifact(3);
    } else {
        setMessage(2, TXT_WAVESYSTEMCLEAR, 3.0f, WString());
        if (PlanetData::enterHyperspace(cleared)) setMessage(3, TXT_WAVESYSTEMCLEARB, 3.0f, WString());
    }
    setState(STATE_PROGRESS_SAVE, 3.0);
}

// The flight to the next planet: the planet's tip, and through hyperspace where the route
// enters it.
void GameController::enterHyperspaceFlight() {
    const int32_t cleared = planet - 1 > 0 ? planet - 1 : 0;
    const int32_t tip = PlanetData::getHyperspaceTip(cleared, inputMode() == 2);
    if (tip != 0) {
        GameConfigurationRecord* config = configuration();
        WString text = gameText(tip);
        if (tip == TXT_TIPMISSILES && config)
            text = formatString(text, gameText(TXT_ENUMCONTROLSMOUSEBUTTON0 + config->mouseButtons[2]),
                                keyName(config->keyBindings[GameConfigurationRecord::CONTROLSMISSILE][0]));
        else if (tip == TXT_TIPPAUSE)
            text = formatString(text, keyName(1));
        showTip(0, text, 5.0);
    }
    double delay = 5.0;
    if (PlanetData::enterHyperspace(cleared)) {
        setViewScale(1.0f, 0.25f);
        setScrollAngle(kStatesHalfPi, 0.25f);
        if (BackgroundScreen* bg = background()) bg->setStarfieldSpeed(3000.0f, true);
        playGlobalSound(soundHyperspaceEngine, 1.0f);
        delay = 7.0;
    } else {
        setScrollAngle(kStatesHalfPi, 0.25f);
    }
    setState(STATE_PLANET_FADE_OUT, delay);
}

// The screen fades out before the next planet's set-up.
void GameController::enterPlanetFadeOut() {
    fadeOutWhereShown();
    setState(STATE_PLANET_SETUP, 2.0);
}

// A lost game is booked and its music stops.
void GameController::enterGameOverStart() {
    finalizeGame(false);
    stopMusic(2.0f);
    setState(STATE_GAME_OVER, 3.0);
}

// "Game over" with its music.
void GameController::enterGameOver() {
    setMessage(2, TXT_GAMEOVER, 7.0f, WString());
    playGlobalMusic(musicGameOver);
    setState(STATE_GAME_OVER_FADE_OUT, 10.0);
}

// The won game's music, the pilot's last quip and the praise; the ending story follows.
void GameController::enterVictory() {
    playGlobalMusic(musicMinorWin);
    showPlayerSpeech(TXT_BUBBLEBOSSQUIPB11, WString(), 5.0);
    setMessage(2, TXT_WAVEEXCELLENT, 8.0f, WString());
    setState(STATE_ENDING_STORY, 12.0);
}

// The ending story (made by the server), then the end.
void GameController::enterEndingStory() {
    MyRootObject* root = MyRootObject::running();
    if (root && gameHooks().createStoryOverlay && isServerSide()) {
        const RoleClientScope scope;
        if (QovBase* overlay = gameHooks().createStoryOverlay(13)) root->setContextOverlay(overlay);
    }
    setState(STATE_FINISHED, 0.001);
}

// The screen fades out before the end.
void GameController::enterGameOverFadeOut() {
    fadeOutWhereShown();
    setState(STATE_FINISHED, 2.0);
}

// The game is over: the role quits.
void GameController::enterFinished() {
    if (NetRole* role = NetRole::running()) role->quitReason = NetRole::QUIT_GAMEOVER;
}

void GameController::finalizeGame(bool won) {
    gameConsoleLine(u"GameController::finalizeGame", u"Finalizing game.");
    const RoleClientScope scope;
    if (scope.isClient || gameType() != NetRole::GAME_LOCAL) return;
    // A game lost while a finished wave's end was still showing is booked to that wave, in the
    // profile's records and in the high scores alike.
    const int32_t played = lastPlayedWave();
    countUp(waveStats.missionsFlown);
    if (won) countUp(waveStats.missionsCompleted);
    planetStats.add(waveStats);
    gameStats.add(waveStats);
    ProfileData* prof = profile();
    if (!prof) return;
    if (cheatsUsed == 0) {
        prof->totalStats.add(gameStats);
        if (played >= 0 && played < ProfileData::WAVE_COUNT) prof->waveStats[difficulty][played].add(waveStats);
    }
    MyRootObject* root = MyRootObject::running();
    PlayerInfo* solo = root ? root->findSoloPlayerInfo() : nullptr;
    if (GameConfigurationRecord* config = configuration()) {
        const WString name = readUtf8Field(prof->name, sizeof prof->name);
        const int32_t row =
            config->insertHighscore(solo ? solo->score : 0, played + 1, difficulty, cheatsUsed == 0, name);
        if (gameHooks().highscoreEntered) gameHooks().highscoreEntered(row);
    }
    prof->bWaveSaveExists = false;
    if (won) prof->bPlanetSaveExists = false;
}

void GameController::awardMedals(bool planetDone, bool won) {
    const RoleClientScope scope;
    if (scope.isClient || gameType() != NetRole::GAME_LOCAL) return;
    auto ratio = [](int32_t part, int32_t whole) { return double(part) / double(whole); };
    bool m[13] = {};
    m[0] = waveStats.largestMultikill > 39;
    m[1] = waveStats.coinsSpawned > 9 && ratio(waveStats.coinsCollected, waveStats.coinsSpawned) >= 0.9;
    m[2] = waveStats.shotsFired > 9 && ratio(waveStats.shotsImpacted, waveStats.shotsFired) >= 0.9;
    m[3] = waveStats.foodSpawned > 9 && ratio(waveStats.foodCollected, waveStats.foodSpawned) >= 0.9;
    if (planetDone) {
        m[4] = planetStats.enemiesSpawned > 9 && ratio(planetStats.enemiesKilled, planetStats.enemiesSpawned) >= 0.9;
        m[5] = planetStats.livesLost == 0;
        m[6] = planetStats.missilesUsed == 0;
        m[7] = planetStats.satelliteShotsFired == 0;
        m[8] = planetStats.powerupsSpawned > 0 && planetStats.powerupsCollected == 0;
    }
    if (won) {
        const bool all = gameStats.wavesFlown > 118;
        m[9] = all && gameStats.missilesUsed == 0;
        m[10] = all && gameStats.satelliteShotsFired == 0;
        m[11] = all && gameStats.livesLost == 0;
        m[12] = true;
    }
    ProfileData* prof = profile();
    int32_t total = 0;
    for (int32_t i = 0; i < 13; ++i) {
        if (!m[i]) continue;
        if (prof) countUp(prof->medals[difficulty][i]);
        countUp(medals.counts[i]);
        total += 1;
    }
    MyRootObject* root = MyRootObject::running();
    if (total > 0 && root)
        if (PlayerInfo* solo = root->findSoloPlayerInfo()) solo->giveBonus(PlayerInfo::BONUS_MEDALS, total);
}
