// Player records: set-up on every side, identity, lives, missiles, the server's broadcasts, the
// ship's paint, replication and the player's part of a saved game.
#include "controller/PlayerInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/Fatal.h"
#include "base/Log.h"
#include "base/TextMarkup.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerShip.h"
#include "net/NetRole.h"
#include "net/Node.h"
#include "object/QovBaseRpc.h"
#include "persistence/ProfileData.h"
#include "services/GameServices.h"
#include "wire/ObjectSnapshot.h"
#include "wire/Packet.h"
#include "wire/StateFields.h"
#include "world/ClassIdsController.h"
#include "world/GameObject.h"

QOV_RUNTIME_CLASS_ID(PlayerInfo, QovBase, class_ids::PlayerInfo)
QOV_RPC_CLASS(PlayerInfoRpcConstruct, class_ids::PlayerInfoRpcConstruct)
QOV_RPC_CLASS(PlayerInfoRpcSetIdentity, class_ids::PlayerInfoRpcSetIdentity)
QOV_RPC_CLASS(PlayerInfoRpcSetInGame, class_ids::PlayerInfoRpcSetInGame)
QOV_RPC_CLASS(PlayerInfoRpcSetLives, class_ids::PlayerInfoRpcSetLives)
QOV_RPC_CLASS(PlayerInfoRpcSetMissiles, class_ids::PlayerInfoRpcSetMissiles)
QOV_RPC_CLASS(PlayerInfoRpcAddScore, class_ids::PlayerInfoRpcAddScore)
QOV_RPC_CLASS(PlayerInfoRpcSetControls, class_ids::PlayerInfoRpcSetControls)
QOV_RPC_CLASS(PlayerInfoRpcSendChatMessage, class_ids::PlayerInfoRpcSendChatMessage)
QOV_RPC_CLASS(PlayerInfoRpcRequestPaintColours, class_ids::PlayerInfoRpcRequestPaintColours)
QOV_RPC_CLASS(PlayerInfoRpcSetPaintColours, class_ids::PlayerInfoRpcSetPaintColours)
QOV_RPC_CLASS(PlayerInfoRpcRequestPaintjob, class_ids::PlayerInfoRpcRequestPaintjob)
QOV_RPC_CLASS(PlayerInfoRpcSetPaintjob, class_ids::PlayerInfoRpcSetPaintjob)
QOV_RPC_CLASS(PlayerInfoRpcSetSharedAim, class_ids::PlayerInfoRpcSetSharedAim)
QOV_RPC_CLASS(PlayerInfoRpcSetLatency, class_ids::PlayerInfoRpcSetLatency)
QOV_RPC_CLASS(PlayerInfoRpcSetExtraLifeScore, class_ids::PlayerInfoRpcSetExtraLifeScore)
QOV_RPC_CLASS(PlayerInfoRpcGiveBonus, class_ids::PlayerInfoRpcGiveBonus)
QOV_RPC_CLASS(PlayerInfoRpcSetFood, class_ids::PlayerInfoRpcSetFood)

// A client speaks only for its own player.
bool isFromTargetsPlayer(const RPC& call) {
    const auto* player = dynamic_cast<const PlayerInfo*>(call.target);
    return call.sender && player && !player->isDummy() && call.sender->nodeUID == player->playerId;
}

namespace {

ProfileData* currentProfile() { return gameServices().currentProfile(); }

} // namespace

MyRootObject* PlayerInfo::runningRoot() {
    return MyRootObject::running();
}

GameController* PlayerInfo::runningGame() { return GameController::current(); }

PlayerInfo::PlayerInfo() {
    NetRole* role = NetRole::running();
    bMouseSteering = !(role && role->bSecondLocalClient);
}

PlayerInfo::~PlayerInfo() {
    QovBase* own = ship.getTarget();
    ship.setTarget(nullptr);
    if (own) own->destroy();
    positionHistory.destroyChildren();
}

bool PlayerInfo::isLocalPlayer() const {
    NetRole* role = NetRole::running();
    return role && !role->isServer && !isDummy() && role->hostUID == playerId;
}

void PlayerInfo::tick(double time, double dt) {
    QovBase::tick(time, dt);
    NetRole* role = NetRole::running();
    if (!role) return;
    if (role->isServer)
        tickServer(time, dt);
    else if (isLocalPlayer())
        tickClient(time, dt);
}

void PlayerInfo::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    if (packet->hasError()) return;
    // Read into copies, taken only whole and in range.
    uint32_t id = playerId, stamp = paintStamp;
    QovBase* own = ship.getTarget();
    WString shownName = name;
    int32_t number = playerNumber;
    packet->doRawU32(id);
    packet->doPointer2(own);
    packet->doUString(shownName, kMaxNameLength);
    packet->doInt(number);
    packet->doRawU32(stamp);
    if (packet->hasError()) return;
    // The counters are never below 0 on the server (the calls keep them so), and play counts on
    // from them on this side; a refusal names the field.
    StateFields fields;
    fields.flag(u"bOutOfLives", bOutOfLives);
    fields.whole(u"score", score, 0, INT32_MAX);
    fields.whole(u"lives", lives, 0, INT32_MAX);
    fields.whole(u"food", food, 0, INT32_MAX);
    fields.whole(u"missiles", missiles, 0, INT32_MAX);
    fields.whole(u"nextExtraLifeScore", nextExtraLifeScore, 0, INT32_MAX);
    fields.whole(u"extraLifeInterval", extraLifeInterval, 0, INT32_MAX);
    if (!fields.transfer(*packet, u"PlayerInfo") || packet->isWriting()) return;
    // Only a game object can be a ship; a record not yet constructed has no extra-life marks.
    if (own && !own->isKindOf(&GameObject::classRecord)) {
        QOV_LOG(u"Refused the state received: PlayerInfo's ship is a %s.", own->getRuntimeClass()->getName());
        packet->setError();
        return;
    }
    const int32_t nextMark = static_cast<int32_t>(fields.fields()[5].read);
    const int32_t interval = static_cast<int32_t>(fields.fields()[6].read);
    if ((nextMark != 0 || interval != 0) && !isExtraLifeRule(nextMark, interval)) {
        QOV_LOG(u"Refused the state received: PlayerInfo's extra-life marks %d and %d are no game's.", nextMark,
                interval);
        packet->setError();
        return;
    }
    fields.apply();
    playerId = id;
    name = TextMarkup::sanitizeName(shownName);
    playerNumber = number;
    paintStamp = stamp;
    if (ship.getTarget() != own) ship.setTarget(own);
}

void PlayerInfo::serializeSavegame(int32_t mode, Packet* packet) {
    if (auto* snapshot = dynamic_cast<ObjectSnapshot*>(packet)) snapshot->doKnownObject(this);
    ProfileData* profile = currentProfile();
    if (mode == 0) {
        packet->doInt(score);
        if (packet->isWriting() && profile) profile->lives = lives;
        packet->doInt(lives);
        if (!packet->isWriting() && profile && lives > profile->lives) lives = profile->lives;
        packet->doInt(food);
        packet->doInt(nextExtraLifeScore);
        packet->doInt(extraLifeInterval);
    }
    packet->doInt(missiles);
    if (!packet->isWriting() && !packet->hasError()) {
        // A saved game is a user file: counters below 0, a game's part without a life left (the
        // game ends when the last one goes) and extra-life marks that no game sets refuse the save.
        if (score < 0 || lives < (mode == 0 ? 1 : 0) || food < 0 || missiles < 0 || nextExtraLifeScore < 0 ||
            (mode == 0 && !isExtraLifeRule(nextExtraLifeScore, extraLifeInterval))) {
            packet->setError();
            return;
        }
    }
    if (packet->hasError()) return;
    if (PlayerShip* own = PlayerShip::of(ship.getTarget())) own->serializeSavegame(mode, packet);
}

// ---------------------------------------------------------------------------------------
// Set-up and identity

void PlayerInfo::construct(uint32_t id, int32_t number, const WString& playerName) {
    PlayerInfoRpcConstruct::call(this, id, number, RpcText<kMaxNameLength>(playerName));
}

void PlayerInfo::local_construct(uint32_t id, int32_t number, const RpcText<kMaxNameLength>& playerName) {
    GameController* game = runningGame();
    const int32_t difficulty = game ? game->difficulty : 0;
    // A server's difficulty out of range refuses its message (the program's own is fatal).
    if (!QOV_REQUIRE_TEXT(difficulty <= 2, u"GC->difficulty<=2")) return;
    nextExtraLifeScore = kExtraLifeIntervals[std::max(difficulty, 0)];
    extraLifeInterval = nextExtraLifeScore;
    if (game && game->unlockablesAtStart[HANDICAP_ONE_LIFE]) lives = 1;
    playerId = id;
    playerNumber = number;
    name = TextMarkup::sanitizeName(playerName.text);
    targetPosition = startPlace(number, game);
    if (game && gameHooks().createShip) ship.setTarget(gameHooks().createShip(this));
}

void PlayerInfo::setIdentity(uint32_t id, const WString& playerName) {
    PlayerInfoRpcSetIdentity::call(this, id, RpcText<kMaxNameLength>(playerName));
}

void PlayerInfo::local_setIdentity(uint32_t id, const RpcText<kMaxNameLength>& playerName) {
    playerId = id;
    name = TextMarkup::sanitizeName(playerName.text);
    bJoinHeard = id != DUMMY_PLAYER_ID;
}

void PlayerInfo::setInGame(bool inGame) { PlayerInfoRpcSetInGame::call(this, inGame); }

void PlayerInfo::local_setInGame(bool inGame) {
    if (!inGame) {
        // The call runs on every side, so each removes the ship itself (a delete from inside
        // it is never sent); what the player held is let go.
        QovBase* own = ship.getTarget();
        ship.setTarget(nullptr);
        if (own) own->destroy();
        bFireHeld = bSatelliteHeld = bMissileHeld = false;
        bFirePressed = bSatellitePressed = bMissilePressed = false;
        keyCode = keyChar = 0;
        positionHistory.destroyChildren();
        return;
    }
    paintStamp = 0;
    GameController* game = runningGame();
    if (ship.getTarget()) return;
    // The player who takes the record over starts at its place, and steers from there.
    targetPosition = startPlace(playerNumber, game);
    bShipTargetPlaced = false;
    if (game && gameHooks().createShip) ship.setTarget(gameHooks().createShip(this));
}

// ---------------------------------------------------------------------------------------
// Counters

void PlayerInfo::setLives(int32_t n) { PlayerInfoRpcSetLives::call(this, n); }

void PlayerInfo::local_setLives(int32_t n) {
    if (bOutOfLives) return;
    lives = std::max(n, 0);
    NetRole* role = NetRole::running();
    if (role && role->isServer && role->gameType == NetRole::GAME_LOCAL)
        if (ProfileData* profile = currentProfile()) profile->lives = lives;
    if (n <= 0) bOutOfLives = true;
}

void PlayerInfo::setMissiles(int32_t n) { PlayerInfoRpcSetMissiles::call(this, n); }

void PlayerInfo::local_setMissiles(int32_t n) { missiles = std::max(n, 0); }

bool PlayerInfo::isExtraLifeRule(int32_t nextScore, int32_t interval) {
    for (int32_t known : kExtraLifeIntervals)
        if (interval == known) return nextScore >= interval;
    return false;
}

bool PlayerInfoRpcSetExtraLifeScore::isAcceptable() const {
    return PlayerInfo::isExtraLifeRule(std::get<0>(args), std::get<1>(args));
}

void PlayerInfo::local_setExtraLifeScore(int32_t nextScore, int32_t interval) {
    nextExtraLifeScore = nextScore;
    extraLifeInterval = interval;
}

// ---------------------------------------------------------------------------------------
// Broadcasts and paint

void PlayerInfo::tickServer(double time, double dt) {
    (void)dt;
    NetRole* role = NetRole::running();
    // The kill window closes one second after the last kill.
    if (killsInWindow > 0 && time > lastKillTime + 1.0) {
        GameController* game = runningGame();
        if (game && game->waveStats.missilesUsed == 0) {
            // Five kills or more make a multi-kill; four do not.
            if (killsInWindow >= kMultikillKills) giveBonus(BONUS_MULTIKILL, killsInWindow);
            game->waveStats.largestMultikill = std::max(game->waveStats.largestMultikill, killsInWindow);
        }
        killsInWindow = 0;
    }
    if (role->bNetTickDue) {
        if (role->netTickCount % 10 == 0) PlayerInfoRpcSetSharedAim::call(this, RpcPosition(aimPoint));
        // A player who has left has no connection to measure: nothing is broadcast for them.
        if (role->netTickCount % 20 == 0 && !isDummy())
            if (Node* node = role->findNodeByUID(playerId)) PlayerInfoRpcSetLatency::call(this, static_cast<float>(node->ping));
    }
    finishControlsFrame();
}

void PlayerInfo::sendPaint() {
    NetRole* role = NetRole::running();
    ProfileData* profile = currentProfile();
    uint32_t record[12] = {};
    if (profile && gameHooks().paintRecord) gameHooks().paintRecord(profile, role && role->bSecondLocalClient, record);
    // The model takes the seven paint layers, then the two exhaust colours.
    ShipPaintColours colours;
    static constexpr int kOrder[9] = {0, 1, 3, 5, 7, 10, 11, 8, 9};
    for (int i = 0; i < 9; ++i) colours.words[i] = record[kOrder[i]];
    PlayerInfoRpcRequestPaintColours::call(this, RpcBytes<ShipPaintColours>(colours));
    PlayerInfoRpcRequestPaintjob::call(this, static_cast<int32_t>(record[2]), static_cast<int32_t>(record[4]),
                                       static_cast<int32_t>(record[6]));
}

void PlayerInfo::local_requestPaintColours(const RpcBytes<ShipPaintColours>& colours) {
    PlayerInfoRpcSetPaintColours::call(this, colours);
}

void PlayerInfo::local_setPaintColours(const RpcBytes<ShipPaintColours>& colours) {
    paintStamp = colours.value.words[7];
    paintColours = colours.value;
    bPaintColoursKnown = true;
    if (PlayerShip* own = PlayerShip::of(ship.getTarget())) own->setPaintColours(colours.value.words);
}

void PlayerInfo::local_requestPaintjob(int32_t a, int32_t b, int32_t c) { PlayerInfoRpcSetPaintjob::call(this, a, b, c); }

void PlayerInfo::local_setPaintjob(int32_t a, int32_t b, int32_t c) {
    paintjob[0] = a;
    paintjob[1] = b;
    paintjob[2] = c;
    bPaintjobKnown = true;
    if (PlayerShip* own = PlayerShip::of(ship.getTarget())) own->setPaintjob(a, b, c);
}

void PlayerInfo::resendPaint() {
    if (bPaintColoursKnown) PlayerInfoRpcSetPaintColours::call(this, RpcBytes<ShipPaintColours>(paintColours));
    if (bPaintjobKnown) PlayerInfoRpcSetPaintjob::call(this, paintjob[0], paintjob[1], paintjob[2]);
}

void PlayerInfo::local_setSharedAim(const RpcPosition& aim) { sharedAimPoint = aim.value; }

// The scoreboard shows it in whole milliseconds: a peer's value that is not a number or out of
// all reason is shown as none.
void PlayerInfo::local_setLatency(float value) { latency = std::isfinite(value) ? std::clamp(value, 0.0f, 60.0f) : 0.0f; }
