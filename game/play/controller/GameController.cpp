// The game controller's data: construction and destruction, replication to a joining client,
// its part of saved games and its small services.
#include "controller/GameController.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

#include "audio/QovAudio.h"
#include "base/Fatal.h"
#include "base/Format.h"
#include "camera/BlendingCamera.h"
#include "controller/GameHooks.h"
#include "controller/GameScreens.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "controller/PlayerShip.h"
#include "controller/Wave.h"
#include "io/BackgroundWriter.h"
#include "net/NetRole.h"
#include "object/RPC.h"
#include "object/RoleServerScope.h"
#include "persistence/GameConfigurationRecord.h"
#include "property/PropertyRange.h"
#include "persistence/SavegameSnapshot.h"
#include "screen/ContextBlender.h"
#include "services/GameServices.h"
#include "text/FloatingText.h"
#include "wire/Packet.h"
#include "wire/StateFields.h"
#include "world/ClassIdsController.h"
#include "world/GameObject.h"
#include "world/LevelView.h"
#include "world/PlanetData.h"

QOV_RUNTIME_CLASS_ID(GameController, Context, class_ids::GameController)
QOV_RPC_CLASS(GameControllerRpcSetMedalsAtPlanetStart, class_ids::GameControllerRpcSetMedalsAtPlanetStart)
QOV_RPC_CLASS(GameControllerRpcSetMedals, class_ids::GameControllerRpcSetMedals)

namespace {

constexpr float kHalfPi = 1.5707963267948966f;
// The largest magnitude a half carries.
constexpr double kHalfMost = 131008.0;
// Where a scroll angle's ends may lie: its target is wrapped into a turn and moved by a turn
// towards its start, which is where the last move left the value.
constexpr double kScrollAngleMost = 4.0 * 3.14159265358979;

// An object reference of the joining client's state, read into a copy: only an object of the
// member's class (or none) is taken.
template <class T> void transferReference(Packet* packet, T* member, T*& copy) {
    QovBase* object = member;
    packet->doPointer2(object);
    copy = member;
    if (packet->isWriting() || packet->hasError()) return;
    if (object && !object->isKindOf(&T::classRecord)) {
        packet->setError();
        return;
    }
    copy = static_cast<T*>(object);
}

} // namespace

int32_t GameController::planetKind(int32_t planet) {
    static const int32_t kKinds[NUMPLANETS] = {1, 1, 1, 2, 1, 3, 1, 4, 1, 1, 5, 1};
    return planet >= 0 && planet < NUMPLANETS ? kKinds[planet] : 1;
}

QovBase* GameController::* const GameController::kLayerSlots[LAYER_COUNT] = {
    &GameController::rearParallaxLayer, &GameController::rearLayer,       &GameController::levelEnemyLayer,
    &GameController::underEnemyLayer,   &GameController::collectibleLayer, &GameController::enemyShotLayer,
    &GameController::waveLayerA,        &GameController::waveLayerB,       &GameController::playerShotLayer,
    &GameController::impactLayer,       &GameController::spareLayer,       &GameController::overEnemyLayer,
    &GameController::playerLayer,       &GameController::explosionLayer,   &GameController::frontLayer,
    &GameController::frontParallaxLayer};

GameController* GameController::current() {
    MyRootObject* root = MyRootObject::running();
    return root ? root->gameController.get() : nullptr;
}

GameController::GameController() : scrollAngle(kHalfPi, 1.0f, 6, true, true) {
    waveStats.reset();
    planetStats.reset();
    gameStats.reset();
}

GameController::~GameController() {
    QovBase* owned[] = {ownedTransient_.getTarget(), ownedWave_.getTarget(), ownedPending_.getTarget()};
    for (ReferenceLink* link : {&ownedTransient_, &ownedWave_, &ownedPending_}) link->setTarget(nullptr);
    transientObject = nullptr;
    currentWave = nullptr;
    pendingObjects = nullptr;
    for (QovBase* object : owned)
        if (object) object->destroy();
    dropSceneryLayers();
    level.reset();
    // The game's music ends with the game, where it was heard.
    if (QovAudio* audio = QovAudio::installed(); audio && soundsPlayHere()) audio->playMusic(nullptr);
    if (MyRootObject* root = MyRootObject::running(); root && root->gameController == this)
        root->gameController = nullptr;
    // The saved games this game queued report back to the profile they were saved for: that
    // happens now, while the profile is surely still there.
    BackgroundWriter::shared().finish();
}

void GameController::trackOwnedObjects() {
    if (ownedWave_.getTarget() != currentWave) ownedWave_.setTarget(currentWave);
    if (ownedPending_.getTarget() != pendingObjects) ownedPending_.setTarget(pendingObjects);
    if (ownedTransient_.getTarget() != transientObject) ownedTransient_.setTarget(transientObject);
    QovBase* parts[] = {contextBackground, contextScenery, contextGame, contextHud, currentWave, pendingObjects,
                        transientObject};
    for (QovBase* part : parts)
        if (part) part->bOwnedPart = true;
    for (QovBase* GameController::* slot : kLayerSlots)
        if (QovBase* layer = this->*slot) layer->bOwnedPart = true;
}

BackgroundScreen* GameController::background() const { return dynamic_cast<BackgroundScreen*>(contextBackground); }

MessengerDisplay* GameController::hud() const { return dynamic_cast<MessengerDisplay*>(contextHud); }

void GameController::destroyChildren() { QOV_REFUSE(u"The game controller's parts are destroyed with it, never alone."); }

void GameController::listJoinState(StateFields& f) {
    f.whole(u"state", state, 0, STATE_FINISHED);
    f.whole(u"stateGoto", stateGoto, 0, STATE_FINISHED);
    f.half(u"timeInState", timeInState, 0.0, kHalfMost);
    f.number(u"viewScale", viewScale, kLeastViewScale, kMostViewScale);
    f.half(u"scrollAngle rate", scrollAngle.rate, 0.0, kHalfMost);
    f.half(u"scrollAngle start", scrollAngle.start, -kScrollAngleMost, kScrollAngleMost);
    f.half(u"scrollAngle target", scrollAngle.target, -kScrollAngleMost, kScrollAngleMost);
    f.half(u"scrollAngle progress", scrollAngle.progress, 0.0, 1.0);
    for (int32_t i = 0; i < UNLOCKABLE_COUNT; ++i) {
        f.flag(formatString(u"unlockables[%d]", i), unlockables[i]);
        f.flag(formatString(u"unlockablesAtStart[%d]", i), unlockablesAtStart[i]);
    }
    f.flag(u"reservedFlag", reservedFlag);
    f.flag(u"bResumed", bResumed);
    // The wave of the table, or the count itself once the last one is won (as the wave's call);
    // the planet and the wave in it follow from it.
    f.whole(u"wave", wave, 0, kWaveCount);
    f.whole(u"difficulty", difficulty, 0, 2);
    f.number(u"waveProgress", waveProgress, 0.0, 1.0);
    f.number(u"planetProgress", planetProgress, 0.0, 1.0);
    f.whole(u"musicTrack", musicTrack, 0, 8);
    f.whole(u"cheatsUsed", cheatsUsed, 0, INT32_MAX);
    // The counters of the wave, the planet and the game, which every side adds up on its own:
    // what a joiner decides from them later (the wave's Clean sweep from the enemies made and
    // killed, the progress bar from their health) starts from the values the others hold.
    waveStats.listNumbers(f, u"waveStats");
    planetStats.listNumbers(f, u"planetStats");
    gameStats.listNumbers(f, u"gameStats");
    f.whole(u"sceneryPlanet", sceneryPlanet, 0, NUMPLANETS - 1);
    f.whole(u"railNode", railNode, 0, kMostRailNode);
    f.half(u"railSegmentDistance", railSegmentDistance, -kHalfMost, kHalfMost);
    f.half(u"railDistance", railDistance, -kHalfMost, kHalfMost);
    // A rail node's speeds come from a level's numbers.
    f.number(u"railSpeed", railSpeed, kLevelNumberRange.min, kLevelNumberRange.max);
    f.number(u"railTargetSpeed", railTargetSpeed, kLevelNumberRange.min, kLevelNumberRange.max);
    f.number(u"railAcceleration", railAcceleration, kLevelNumberRange.min, kLevelNumberRange.max);
    f.flag(u"bRailBraking", bRailBraking);
    f.whole(u"playFieldWidth", playFieldWidth, kLeastFieldSide, kMostFieldSide);
    f.whole(u"playFieldHeight", playFieldHeight, kLeastFieldSide, kMostFieldSide);
}

void GameController::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    if (packet->hasError()) return;
    // The screens, the draw layers and the wave, as read (applied with the numbers).
    Context *background = nullptr, *scenery = nullptr, *hudScreen = nullptr;
    ContextBlender* game = nullptr;
    QovBase *pending = nullptr, *transient = nullptr;
    QovBase* layers[LAYER_COUNT] = {};
    Wave* wave_ = nullptr;
    transferReference(packet, contextBackground, background);
    transferReference(packet, contextScenery, scenery);
    transferReference(packet, contextGame, game);
    transferReference(packet, contextHud, hudScreen);
    transferReference(packet, pendingObjects, pending);
    for (int32_t i = 0; i < LAYER_COUNT; ++i) transferReference(packet, this->*kLayerSlots[i], layers[i]);
    transferReference(packet, transientObject, transient);
    transferReference(packet, currentWave, wave_);
    if (packet->hasError()) return;
    StateFields fields;
    listJoinState(fields);
    if (!fields.transfer(*packet, u"GameController") || packet->isWriting()) return;
    // Whole and in range: the game takes it.
    fields.apply();
    contextBackground = background;
    contextScenery = scenery;
    contextGame = game;
    contextHud = hudScreen;
    pendingObjects = pending;
    for (int32_t i = 0; i < LAYER_COUNT; ++i) this->*kLayerSlots[i] = layers[i];
    transientObject = transient;
    currentWave = wave_;
    planet = wave / 10;
    waveInPlanet = wave % 10;
    trackOwnedObjects();
}

void GameController::netPostReplicate() {
    const auto w = static_cast<float>(playFieldWidth);
    float f = 1.0f;
    BackgroundScreen* bg = background();
    if (bg && (bg->sceneryKind() == 0 || bg->sceneryKind() == 1)) f = (viewScale - 1.0f) * 0.5f + 1.0f;
    if (auto* blender = dynamic_cast<ContextBlender*>(contextBackground))
        blender->blendingCamera()->setPosition(0.0f, 0.0f, -f * w * 0.5f);
    if (contextGame) contextGame->blendingCamera()->setPosition(0.0f, 0.0f, -viewScale * w * 0.5f);
    const RoleServerScope scope;
    if (scope.isServer) return;
    local_setMusic(musicTrack);
    if (bg) {
        bg->local_setStarfieldStyle(PlanetData::getStarfieldStyle(sceneryPlanet));
        bg->local_setSceneryKind(planetKind(sceneryPlanet));
    }
    local_loadPlanetScenery();
}

void GameController::serializeSavegame(int32_t mode, Packet* packet) {
    // Read into copies: the game takes a saved game whole or not at all.
    int32_t w = wave, p = planet, wp = waveInPlanet, d = difficulty, cheats = cheatsUsed;
    float progress = waveProgress, progressOfPlanet = planetProgress;
    bool flags[UNLOCKABLE_COUNT];
    std::copy(std::begin(unlockablesAtStart), std::end(unlockablesAtStart), flags);
    MedalTally atPlanetStart = medalsAtPlanetStart, tally = medals;
    Stats ofPlanet = planetStats, ofGame = gameStats;
    packet->doInt(w);
    packet->doInt(p);
    packet->doInt(wp);
    packet->doInt(d);
    packet->doFloat(progress);
    packet->doFloat(progressOfPlanet);
    packet->doInt(cheats);
    for (bool& flag : flags) packet->doBool(flag);
    packet->doBytes(&atPlanetStart, static_cast<int32_t>(sizeof atPlanetStart));
    packet->doBytes(&tally, static_cast<int32_t>(sizeof tally));
    if (mode == 0) {
        packet->doBytes(&ofPlanet, static_cast<int32_t>(sizeof ofPlanet));
        packet->doBytes(&ofGame, static_cast<int32_t>(sizeof ofGame));
    }
    if (packet->isWriting() || packet->hasError()) return;
    if (!isConsistentSave(w, p, wp, d, cheats, atPlanetStart, tally) || ofPlanet.hasNegativeCount() ||
        ofGame.hasNegativeCount()) {
        packet->setError();
        return;
    }
    ofPlanet.sanitize();
    ofGame.sanitize();
    wave = w;
    planet = p;
    waveInPlanet = wp;
    difficulty = d;
    // Forced into the range that a joining client takes them in.
    waveProgress = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
    planetProgress = std::isfinite(progressOfPlanet) ? std::clamp(progressOfPlanet, 0.0f, 1.0f) : 0.0f;
    cheatsUsed = cheats;
    std::copy(std::begin(flags), std::end(flags), unlockablesAtStart);
    medalsAtPlanetStart = atPlanetStart;
    medals = tally;
    if (mode == 0) {
        planetStats = ofPlanet;
        gameStats = ofGame;
    }
}

bool GameController::isConsistentSave(int32_t w, int32_t p, int32_t wp, int32_t d, int32_t cheats,
                                      const MedalTally& atPlanetStart, const MedalTally& tally) {
    if (d < 0 || d > 2 || w < 0 || w > 119 || p != w / 10 || wp != w % 10 || cheats < 0) return false;
    for (int32_t c : atPlanetStart.counts)
        if (c < 0) return false;
    for (int32_t c : tally.counts)
        if (c < 0) return false;
    return true;
}

float* GameController::getVisibleArea(float* out) const {
    const float halfW = halfFieldWidth(), halfH = halfFieldHeight();
    out[0] = -halfW * viewScale;
    out[1] = halfH * viewScale;
    out[2] = halfW * viewScale;
    out[3] = -halfH * viewScale;
    return out;
}

void GameController::showTip(int32_t textId, const WString& text, double duration) {
    NetRole* role = NetRole::running();
    if (!role || role->gameType != NetRole::GAME_LOCAL) return;
    GameConfigurationRecord* config = gameServices().configuration();
    if (!config || !config->bTutorial) return;
    setMessage(9, textId, static_cast<float>(duration), text);
}

void GameController::showPointsGained(const GameObject* ship, int32_t gain) {
    NetRole* role = NetRole::running();
    if (!role || role->isServer || gain <= 0 || !unlockables[PlayerInfo::POINTS_INDICATOR]) return;
    if (!ship || !fontPointsGained || !explosionLayer) return;
    const float scale = PlayerInfo::pixelScale(this);
    auto* text = new FloatingText(fontPointsGained, ship->position.x, ship->position.y, ship->position.z,
                                  formatString(u"+%d", gain), 0xFF00FF00u, 0.0f, 64.0f * scale, 0.0f, 0.75);
    text->scale = V3(scale, scale, scale);
    explosionLayer->addChild(text);
}

void GameController::showPlayerSpeech(int32_t textId, const WString& text, double duration) {
    NetRole* role = NetRole::running();
    if (!role || role->gameType != NetRole::GAME_LOCAL) return;
    MyRootObject* root = MyRootObject::running();
    PlayerInfo* solo = root ? root->findSoloPlayerInfo() : nullptr;
    if (PlayerShip* ship = PlayerShip::of(solo ? solo->getShip() : nullptr)) ship->showSpeech(textId, text, duration);
}

bool GameController::isMeterVisible() const {
    if (state != STATE_WAVE_RUNNING || waveStats.meterHealth < 1) return false;
    return (currentWave && currentWave->bBossWave) || unlockables[11];
}

float GameController::getLowerBorderY() const {
    const float cameraZ = contextGame ? contextGame->camera->position.z : -0.5f * static_cast<float>(playFieldWidth);
    const float s = cameraZ / -halfFieldWidth() / zoom;
    return visibleArea[3] + (s + 1.0f) * 25.0f * 0.5f;
}

void GameController::setMedalsAtPlanetStart(const MedalTally& tally) {
    GameControllerRpcSetMedalsAtPlanetStart::call(this, RpcBytes<MedalTally>(tally));
}

void GameController::setMedals(const MedalTally& tally) { GameControllerRpcSetMedals::call(this, RpcBytes<MedalTally>(tally)); }
