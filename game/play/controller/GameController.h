// The screen that runs one game: it owns the background, play-field, scenery and HUD screens,
// the sixteen drawing layers every game object lives in, the running wave, the wave and
// planet counters, the statistics and medal tallies, the camera rail of level planets and the
// game's state machine. It is replicated: the server's root object creates and registers it
// and sends `construct`, so every side builds the same controller; the states then run on
// every side through calls.
//
// One play field: the width and height that gameplay positions come from are the server's,
// carried by `construct` and by the joining client's state, so that every side of a network
// game computes the same positions and draws that field into its own window.
//
// The controller's work is split by concern: GameController.cpp (data, replication, saved
// games, small services), GameControllerConstruct.cpp, GameControllerWaves.cpp,
// GameControllerStates.cpp, GameControllerFrame.cpp, GameControllerMessages.cpp,
// GameControllerCamera.cpp and GameControllerCalls.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controller/MedalTally.h"
#include "controller/WaveTable.h"
#include "interpolation/InterpolatedValue.h"
#include "object/ReferenceLink.h"
#include "object/RpcCall.h"
#include "persistence/Stats.h"
#include "screen/Context.h"
#include "world/CircleList.h"
#include "world/GameObject.h"
#include "world/GameView.h"

class BackgroundScreen;
class ContextBlender;
class FontQuad;
class GameObject;
class LevelView;
class MessengerDisplay;
class MyRootObject;
class Sound;
class SoundStream;
class StateFields;
class Wave;

class GameController : public Context, public GameView {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The game's states (the controller's StateBase state).
    enum GameState : int32_t {
        STATE_STARTING = 1,
        STATE_PLANET_SETUP = 2,
        STATE_ARRIVAL = 3,
        STATE_PLANET_INTRO = 4,
        STATE_WAVE_START = 5,
        STATE_WAVE_CREATE = 6,
        STATE_WAVE_RUNNING = 7,
        STATE_WAVE_END = 8,
        STATE_PROGRESS_SAVE = 9,
        STATE_PLANET_CLEARED = 10,
        STATE_HYPERSPACE_FLIGHT = 11,
        STATE_PLANET_FADE_OUT = 12,
        STATE_GAME_OVER_START = 13,
        STATE_GAME_OVER = 14,
        STATE_VICTORY = 15,
        STATE_ENDING_STORY = 16,
        STATE_GAME_OVER_FADE_OUT = 17,
        STATE_FINISHED = 18,
    };
    static constexpr int32_t NUMPLANETS = 12;
    static constexpr int32_t UNLOCKABLE_COUNT = 31;
    static constexpr uint32_t DUMMY_PLAYER_ID = 0xFEFDFCFBu;
    // The view scales the camera shows the field at (a rail node's zoom, 0.01 to 100, as a half
    // arrives a little below its least): a peer's call and a joiner's state refuse others.
    static constexpr double kLeastViewScale = 1.0 / 1024.0;
    static constexpr double kMostViewScale = 1024.0;
    // The last rail node a game may stand at: far beyond any level's, and the next node's index
    // stays a number.
    static constexpr int32_t kMostRailNode = 1 << 20;
    // The sides a play field (the server's screen) may have: one declaration that the
    // construction's call, a joiner's state and the game's own start all take.
    static constexpr int32_t kLeastFieldSide = 1;
    static constexpr int32_t kMostFieldSide = 16384;
    // The planet kinds: 1 has no scenery level; the others pick the background scenery.
    static int32_t planetKind(int32_t planet);

    // The game of the running role (null without a role, a game root or a game yet).
    static GameController* current();

    GameController();
    // The transient object, the wave and the pending objects through their destroy; the
    // level; the current music stream is dropped. Then the screens and layers with the tree.
    ~GameController() override;

    // --- GameView ---
    const float* getVisibleAreaNow() const override { return visibleArea; }
    CircleList* enemyCircleList() override { return &enemyCircles; }
    int32_t gameDifficulty() const override { return difficulty; }

    // --- Replication and saved games (GameController.cpp) ---
    // A joining client's state: after the child list the screens, the draw layers and the wave
    // (each of its member's class or none), then the numbers of listJoinState. It is read into
    // copies and taken only whole and in range; a refusal names the field and the value in the
    // log. The planet and the wave in it follow from the wave.
    void netSerializeState(Packet* packet) override;
    // The numbers of a joining client's state in wire order, each with its declared range.
    void listJoinState(StateFields& fields);
    // The controller's children are its own parts (the screens and draw layers it holds for the
    // game's life); a call to destroy them all is refused: from a peer the message is dropped
    // and the client leaves (the parts would stay named by the controller), from this program
    // it is a fault.
    void destroyChildren() override;
    void netPostReplicate() override;
    // Mode 0 (the wave save) writes everything, mode 1 (the planet save) ends after the
    // medal tallies.
    virtual void serializeSavegame(int32_t mode, Packet* packet);
    // A saved game's counters describe a game that can be played on: difficulty 0 to 2, wave
    // 0 to 119 with its planet and place in the planet, no count below zero.
    static bool isConsistentSave(int32_t wave, int32_t planet, int32_t waveInPlanet, int32_t difficulty,
                                 int32_t cheatsUsed, const MedalTally& atPlanetStart, const MedalTally& tally);

    // --- Small services (GameController.cpp) ---
    // (-(w/2) s, (h/2) s, (w/2) s, -(h/2) s) with the play field's halves and viewScale.
    float* getVisibleArea(float* out) const;
    // Half a side of the play field as the game reckons it: whole pixels (side / 2), and half a
    // pixel for a side of one pixel, whose whole half would be none (the visible area is
    // measured by dividing by the half width, and a field of no height has no ship area).
    static float fieldHalf(int32_t side) { return side >= 2 ? static_cast<float>(side / 2) : 0.5f; }
    float halfFieldWidth() const { return fieldHalf(playFieldWidth); }
    float halfFieldHeight() const { return fieldHalf(playFieldHeight); }
    void showTip(int32_t textId, const WString& text, double duration);
    void showPlayerSpeech(int32_t textId, const WString& text, double duration);
    // The points a player gained float up from his ship where the game is shown, with the
    // points indicator unlocked.
    void showPointsGained(const GameObject* ship, int32_t gain);
    bool isMeterVisible() const;
    float getLowerBorderY() const;
    void setMedalsAtPlanetStart(const MedalTally& tally);
    void setMedals(const MedalTally& tally);
    void local_setMedalsAtPlanetStart(const RpcBytes<MedalTally>& tally) { medalsAtPlanetStart = tally.value; }
    void local_setMedals(const RpcBytes<MedalTally>& tally) { medals = tally.value; }
    BackgroundScreen* background() const;
    MessengerDisplay* hud() const;

    // --- Construction on every side (GameControllerConstruct.cpp) ---
    // The play field's size travels with the call (the server's).
    void construct(int32_t fieldWidth, int32_t fieldHeight);
    virtual void local_construct(int32_t fieldWidth, int32_t fieldHeight);

    // --- Waves (GameControllerWaves.cpp) ---
    void setWave(int32_t w);
    void local_setWave(int32_t w);
    // The wave of the current index, registered, with its variant set; fatal ("Unknown
    // wave.") outside 0 to 119.
    Wave* createWaveObject();

    // --- State machine (GameControllerStates.cpp) ---
    void onStateChange() override;
    virtual void local_onStateChange();
    void applyPlanetScenery();
    void finalizeGame(bool won);
    void awardMedals(bool planetDone, bool won);
    // The wave the players were last flying: the wave counter, or the one before it once the
    // counter has moved on at a wave's end and that wave's statistics are not yet saved.
    int32_t lastPlayedWave() const { return wave - (waveStats.wavesFlown > 0 ? 1 : 0); }

    // --- Per-frame update (GameControllerFrame.cpp) ---
    void tickContents(double time, double dt) override;
    // The four screens in order; with the game's debug bit the debug views (GameControllerRender.cpp).
    void renderContents() override;
    void spawnAtom(QovBase* target, bool sharedRandom);
    void spawnGift(int32_t weaponType, bool sharedRandom);
    bool rollEnemyHalo();
    // Where a pickup enters: 50 units outside the visible area, within 22.5 degrees of the
    // scroll direction (the offset drawn from the shared numbers or the local generator).
    V3 edgeEntryPoint(bool sharedRandom);

    // --- Messengers (GameControllerMessages.cpp) ---
    void setMessage(int32_t messenger, int32_t textId, float duration, const WString& text);
    void local_setMessage(int32_t messenger, int32_t textId, float duration, const WString& text);
    void setPlayerMessage(uint32_t playerId, int32_t messenger, int32_t textId, const WString& text, float duration);
    void local_setPlayerMessage(uint32_t playerId, int32_t messenger, int32_t textId, const WString& text,
                                float duration);
    // Server: the lines every player's HUD shows now (the wave's and the planet's banners, the
    // tips for all), each for the rest of its time, to a player who has just joined: he is
    // shown what the others are shown.
    void showLinesTo(uint32_t playerId);
    // Server: the lines' time runs as the players' HUDs count it (the game's frames).
    void tickShownLines(double dt);
    // The call bodies: the argument order of the wire.
    void local_setMessageCall(int32_t messenger, int32_t textId, const WString& text, float duration) {
        local_setMessage(messenger, textId, duration, text);
    }

    // --- Camera (GameControllerCamera.cpp) ---
    void setViewScale(float scale, float rate);
    void local_setViewScale(float scale, float rate);
    void setScrollAngle(float angle, float value);
    void local_setScrollAngle(float angle, float value);
    void local_setCameraBlend(float amplitude, float duration);
    void railArrive(int32_t nodeIndex, float segmentDistance, float railDistance, float speed, bool braking);
    void local_railArrive(int32_t nodeIndex, float segmentDistance, float railDistance, float speed, bool braking);
    void setRailTarget(int32_t key, double leadTime);
    void local_setRailTarget(int32_t key, double leadTime);
    void resetTriggerPoints();
    void local_resetTriggerPoints();
    // The rail step of the frame (GameControllerFrame.cpp calls it).
    void tickRail(double dt);

    // --- Other calls (GameControllerCalls.cpp) ---
    void setMusic(int32_t track);
    void local_setMusic(int32_t track);
    void stopMusic(float fadeTime);
    void local_stopMusic(float fadeTime);
    void damageAllEnemies(GameObject* source, int32_t damage, int32_t damageTypes, float x, float y, float z);
    void local_damageAllEnemies(GameObject* source, int32_t damage, int32_t damageTypes, float x, float y);
    void addPendingObject(GameObject* object);
    void local_addPendingObject(GameObject* object);
    void deleteTransientObject();
    void local_deleteTransientObject();
    void loadPlanetScenery();
    void local_loadPlanetScenery();

    // --- Data ---
    Context* contextBackground = nullptr;
    Context* contextScenery = nullptr;
    ContextBlender* contextGame = nullptr;
    Context* contextHud = nullptr;
    Wave* currentWave = nullptr;
    QovBase* rearParallaxLayer = nullptr;
    QovBase* rearLayer = nullptr;
    QovBase* levelEnemyLayer = nullptr;
    QovBase* underEnemyLayer = nullptr;
    QovBase* enemyShotLayer = nullptr;
    QovBase* collectibleLayer = nullptr;
    QovBase* waveLayerA = nullptr;
    QovBase* waveLayerB = nullptr;
    QovBase* playerShotLayer = nullptr;
    QovBase* impactLayer = nullptr;
    QovBase* spareLayer = nullptr;
    QovBase* overEnemyLayer = nullptr;
    QovBase* playerLayer = nullptr;
    QovBase* explosionLayer = nullptr;
    QovBase* frontLayer = nullptr;
    QovBase* frontParallaxLayer = nullptr;
    // The sixteen layers' slots in drawing order, the order of contextGame's children: the
    // layers are built in this order and the state carries them in it.
    static constexpr int32_t LAYER_COUNT = 16;
    static QovBase* GameController::* const kLayerSlots[LAYER_COUNT];
    CircleList enemyCircles;
    CircleList playerCircles;
    float visibleArea[4] = {};
    float shipArea[4] = {};
    float shipAreaMargin[4] = {};
    float extendedArea[4] = {};
    bool unlockables[UNLOCKABLE_COUNT] = {};
    bool unlockablesAtStart[UNLOCKABLE_COUNT] = {};
    bool reservedFlag = false;
    int32_t primaryEnemyCount = 0;
    int32_t secondaryEnemyCount = 0;
    double timeWithoutEnemies = 0.0;
    Stats waveStats;
    Stats planetStats;
    Stats gameStats;
    MedalTally medalsAtPlanetStart;
    MedalTally medals;
    int32_t wave = 0;
    int32_t planet = 0;
    int32_t waveInPlanet = 0;
    int32_t difficulty = 0;
    float waveProgress = 0.0f;
    float planetProgress = 0.0f;
    bool bResumed = false;
    std::unique_ptr<LevelView> level;
    int32_t levelPlanet = -1; // the planet whose level is loaded
    float railDistance = 0.0f;
    float zoom = 1.0f;
    QovBase* pendingObjects = nullptr;
    QovBase* transientObject = nullptr;
    int32_t musicTrack = 0;
    int32_t cheatsUsed = 0;
    InterpolatedValue scrollAngle;
    float viewScale = 1.0f;
    double nextHaloTime = 0.0;
    int32_t sceneryPlanet = 0;
    int32_t railNode = 0;
    float railSegmentDistance = 0.0f;
    float railSpeed = 0.0f;
    float railTargetSpeed = 0.0f;
    float railAcceleration = 0.0f;
    bool bRailBraking = false;
    // Sounds and music of the states, found when the game is built (null where no resources
    // are loaded: tests and headless runs).
    Sound* soundHyperspaceEngine = nullptr;
    Sound* soundHyperspaceEngineStop = nullptr;
    SoundStream* musicMinorWin = nullptr;
    SoundStream* musicGameOver = nullptr;
    FontQuad* fontPointsGained = nullptr;
    // The server's play field in screen units.
    int32_t playFieldWidth = 800;
    int32_t playFieldHeight = 480;

    // Keeps the controller's hold on the objects it owns outside its tree (the wave, the
    // pending objects, the transient object) in step with the pointers above; called wherever
    // they change. A role that ends deletes such objects itself, and the links tell the
    // controller's destructor which are still there. Every object the pointers above name (the
    // screens, the draw layers, those three) is marked as the controller's part: a peer's
    // delete of it, or a move out of its place, is refused.
    void trackOwnedObjects();

private:
    // --- The states' entry actions, one per state (GameControllerStates.cpp) ---
    using StateEntry = void (GameController::*)();
    // Indexed by state number: local_onStateChange runs the new state's entry.
    static const StateEntry kStateEntries[];
    void enterStarting();
    void enterPlanetSetup();
    void enterArrival();
    void enterPlanetIntro();
    void enterWaveStart();
    void enterWaveCreate();
    void enterWaveEnd();
    void enterProgressSave();
    void enterPlanetCleared();
    void enterHyperspaceFlight();
    void enterPlanetFadeOut();
    void enterGameOverStart();
    void enterGameOver();
    void enterVictory();
    void enterEndingStory();
    void enterGameOverFadeOut();
    void enterFinished();


    // Server: what setMessage last showed every player on each line (messengers 1, 2, 3 and
    // 9), and the time it has left.
    struct ShownLine {
        int32_t textId = 0;
        WString text;
        double timeLeft = 0.0;
    };
    ShownLine shownLines_[4];

    // --- Steps of the frame (GameControllerFrame.cpp) ---
    void tickServerPart(double dt);
    void applyCheatKeys(MyRootObject* root);

    ReferenceLink ownedWave_{this};
    ReferenceLink ownedPending_{this};
    ReferenceLink ownedTransient_{this};
    // The loaded level's scenery layers while they hang in the draw layers (rear parallax,
    // rear, front, front parallax); they go before the level whose terrain they dress.
    ReferenceLink hungSceneryLayers_[4];
    // The address of each hung layer, to tell the level of one destroyed where it hung.
    const QovBase* hungSceneryAddress_[4] = {};
    void hangSceneryLayers();
    void forgetLostSceneryLayers();
    void dropSceneryLayers();
    // The next planet's level, read by this side while the game flies there, for the planet's
    // set-up to take; its planet; and the frames this side has flown towards the planet.
    std::unique_ptr<LevelView> levelAhead_;
    int32_t levelAheadPlanet_ = -1;
    int32_t framesTowardsPlanet_ = 0;
    void readLevelAhead();
    // The planet whose pictures the side that shows the game has asked for ahead (-1: none yet),
    // its pictures' names (planet_pictures::namesOf, then those of its later waves and of the
    // flight that leaves it; listed once a planet and dropped when all are asked for), how many
    // of them it has asked for so far, how many are the start's (namesOf), and whether the next
    // frame asks for the rest at once.
    int32_t picturesPlanet_ = -1;
    std::vector<const char16_t*> pictureNames_;
    size_t picturesAsked_ = 0;
    size_t picturesOfTheStart_ = 0;
    bool restAtOnce_ = false;

public:
    // Asks for the planet's pictures ahead and uploads those decoded, within a frame's share
    // (kPicturePixelsPerFrame); the controller's frame calls it, and so does the root's while an
    // overlay (the story before the planet's first wave) holds the controller still.
    void preparePlanetPictures();
    // The card pixels a frame uploads of the pictures decoded ahead (besides the first part,
    // which goes whatever its size: a small picture, a tile, or a band of a large picture's
    // rows): the smallest card texture's, a few milliseconds of uploads in the software driver.
    static constexpr int64_t kPicturePixelsPerFrame = 256 * 256;
};

// Calls whose arguments a peer could set out of range are refused before they run.
class GameControllerRpcSetMessage final
    : public RpcCall<GameControllerRpcSetMessage, &GameController::local_setMessageCall, RPC::CLIENTS_ONLY> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
class GameControllerRpcSetPlayerMessage final
    : public RpcCall<GameControllerRpcSetPlayerMessage, &GameController::local_setPlayerMessage, RPC::CLIENTS_ONLY> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
class GameControllerRpcSetMusic final
    : public RpcCall<GameControllerRpcSetMusic, &GameController::local_setMusic, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
class GameControllerRpcConstruct final
    : public RpcCall<GameControllerRpcConstruct, &GameController::local_construct, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
class GameControllerRpcSetViewScale final
    : public RpcCall<GameControllerRpcSetViewScale, &GameController::local_setViewScale, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
class GameControllerRpcOnStateChange final
    : public RpcCall<GameControllerRpcOnStateChange, &GameController::local_onStateChange, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
// A wave of the table, or the count itself past the last one.
QOV_DECLARE_RPC_RANGED(GameControllerRpcSetWave, &GameController::local_setWave, RPC::BOTH_SIDES, {0, 0, kWaveCount});
QOV_DECLARE_RPC(GameControllerRpcAddPendingObject, &GameController::local_addPendingObject, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GameControllerRpcSetRailTarget, &GameController::local_setRailTarget, RPC::BOTH_SIDES);
// A node of a level's rail (argument 0), as a joiner's state takes it.
QOV_DECLARE_RPC_RANGED(GameControllerRpcRailArrive, &GameController::local_railArrive, RPC::BOTH_SIDES,
                       {0, 0, GameController::kMostRailNode});
QOV_DECLARE_RPC(GameControllerRpcSetScrollAngle, &GameController::local_setScrollAngle, RPC::BOTH_SIDES);
// Sent by no side of this game (each side runs the body itself); it stays registered, as a
// peer may send it.
QOV_DECLARE_RPC(GameControllerRpcSetCameraBlend, &GameController::local_setCameraBlend, RPC::CLIENTS_ONLY);
QOV_DECLARE_RPC(GameControllerRpcResetTriggerPoints, &GameController::local_resetTriggerPoints, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GameControllerRpcLoadPlanetScenery, &GameController::local_loadPlanetScenery, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GameControllerRpcDeleteTransientObject, &GameController::local_deleteTransientObject, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GameControllerRpcStopMusic, &GameController::local_stopMusic, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GameControllerRpcDamageAllEnemies, &GameController::local_damageAllEnemies, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(GameControllerRpcSetMedalsAtPlanetStart, &GameController::local_setMedalsAtPlanetStart,
                RPC::CLIENTS_ONLY);
QOV_DECLARE_RPC(GameControllerRpcSetMedals, &GameController::local_setMedals, RPC::CLIENTS_ONLY);
