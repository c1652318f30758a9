// The player's ship: set-up, motion, heat, states, docks' places, speech and saved games.
#include "player/Dock.h"
#include "player/PlayerObject.h"
#include "player/RingEffect.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/Counting.h"
#include "base/Log.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "controller/Wave.h"
#include "font/FontQuad.h"
#include "fx/GameResources.h"
#include "fx/GameText.h"
#include "fx/SpeechBubble.h"
#include "fx/particles/BurstEmitter.h"
#include "language/TextIds.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "persistence/ProfileData.h"
#include "player/ShipControls.h"
#include "player/Spaceship.h"
#include "player/SpaceshipModel.h"
#include "player/SuperWeapon.h"
#include "services/GameServices.h"
#include "text/FloatingText.h"
#include "weapons/Weapon.h"
#include "wire/ObjectSnapshot.h"
#include "wire/Packet.h"
#include "world/ClassIdsPlayer.h"
#include "world/LevelView.h"

QOV_RUNTIME_CLASS_ID(PlayerObject, GameObject, class_ids::PlayerObject)
QOV_RPC_CLASS(PlayerObjectRpcSetup, class_ids::PlayerObjectRpcSetup)
QOV_RPC_CLASS(PlayerObjectRpcSetHeatReserve, class_ids::PlayerObjectRpcSetHeatReserve)
QOV_RPC_CLASS(PlayerObjectRpcAddRecoil, class_ids::PlayerObjectRpcAddRecoil)
QOV_RPC_CLASS(PlayerObjectRpcSetWeapon, class_ids::PlayerObjectRpcSetWeapon)
QOV_RPC_CLASS(PlayerObjectRpcShowRing, class_ids::PlayerObjectRpcShowRing)
QOV_RPC_CLASS(PlayerObjectRpcShowSpeech, class_ids::PlayerObjectRpcShowSpeech)
QOV_RPC_CLASS(PlayerObjectRpcSetPosition, class_ids::PlayerObjectRpcSetPosition)

// Port is +y. The four outer docks are extras: (-40, 90) and (-40, -90) the outer wings, which
// need their inner neighbours filled first, (-70, 25) and (-70, -25) aft.
const PlayerObject::DockPlace PlayerObject::kDockPlaces[kDockCount] = {
    {-20.0f, 50.0f, -1, -1},
    {-40.0f, 90.0f, 0, ProfileData::UNLOCKABLEDOCKLEFT},
    {-20.0f, -50.0f, -1, -1},
    {-40.0f, -90.0f, 2, ProfileData::UNLOCKABLEDOCKRIGHT},
    {-70.0f, 25.0f, -1, ProfileData::UNLOCKABLEDOCKREARLEFT},
    {-70.0f, -25.0f, -1, ProfileData::UNLOCKABLEDOCKREARRIGHT},
};

int32_t PlayerObject::powerAfterLoss(int32_t p, bool bossWave) {
    const int32_t lowered = std::max(p - (p > 10 ? 5 : 4), p / 2);
    // A boss wave keeps a lost ship armed, but a loss never adds power.
    return bossWave ? std::max(lowered, std::min(p, 2)) : std::max(lowered, 0);
}

namespace {

// The weapon types of the game, and the power a saved weapon may have; a saved game outside
// them is damaged. Power has no upper bound in play (every atom adds a level, and levels above
// a weapon's last pattern fire that pattern), so the bound only keeps absurd values out.
constexpr int32_t kWeaponTypeCount = 13;
constexpr int32_t kMaxPowerLevel = 10000;
// The level extra 29 (maximum power) raises a new weapon to, in the one-computer games.
constexpr int32_t kUnlockedPowerLevel = 5;
constexpr int32_t kUnlockableMaxPower = 29;
// Tally entries counting the weapon choices of a local game.
constexpr int32_t kWeaponTallyBase = 13;

MyRootObject* rootObject() {
    return MyRootObject::running();
}

int32_t shipGameType() {
    NetRole* role = NetRole::running();
    return role ? role->gameType : NetRole::GAME_LOCAL;
}

ProfileData* shipProfile() { return gameServices().currentProfile(); }

// The ship area of the game (left, top, right, bottom), or the visible area while none is set.
void clampToShipArea(V3& p) {
    GameController* game = GameController::current();
    if (!game) return;
    const float* a = game->shipArea;
    if (a[0] == 0.0f && a[1] == 0.0f && a[2] == 0.0f && a[3] == 0.0f) return;
    p.x = std::clamp(p.x, a[0], a[2]);
    p.y = std::clamp(p.y, a[3], a[1]);
}

} // namespace

PlayerObject::PlayerObject() {
    soundOverheat = findGameResource<Sound>(u"overheat");
    soundExplosion = findGameResource<Sound>(u"explosionPlayer");
    soundSpeech = findGameResource<Sound>(u"speechBeep");
}

PlayerObject::~PlayerObject() {
    dropWeapon();
    delete model;
    if (auto* bubble = static_cast<SpeechBubble*>(speechLink_.getTarget())) {
        speechLink_.setTarget(nullptr);
        delete bubble;
    }
}

PlayerObject* PlayerObject::createFor(PlayerInfo* info) {
    NetRole* role = NetRole::running();
    GameController* game = GameController::current();
    // Only a registered record can be named by its ship's calls.
    if (!role || !info || info->objectUID <= 0) return nullptr;
    // Without a game the ship is made all the same, in no layer.
    PlayerObject* ship = spawnInto(
        new PlayerObject(), [info](PlayerObject* s) { s->setup(info); },
        [game](PlayerObject* s) {
            if (game && game->playerLayer) game->playerLayer->rpcAddChild(s);
        });
    ship->setWeapon(10, 0);
    return ship;
}

void PlayerObject::setup(PlayerInfo* info) { PlayerObjectRpcSetup::call(this, info); }

void PlayerObject::local_setup(PlayerInfo* info) {
    local_setPlayerOwner(info);
    GameController* game = GameController::current();
    for (int32_t i = 0; i < kDockCount; ++i) {
        const int32_t extra = kDockPlaces[i].unlockable;
        dockDisabled[i] = extra >= 0 && !(game && game->unlockablesAtStart[extra]);
    }
    if (!docks.firstChild) Dock::buildFor(this, &docks, dockDisabled);
    looks();
    if (!collisionCircles.firstChild) {
        mirrorLocal(new CollisionCircle(), [this](CollisionCircle* circle) {
            collisionCircles.addChild(circle);
            circle->local_setup(this, 0.0f, 0.0f, 0.0f, kCircleRadius);
            circle->bPrimary = true;
        });
    }
    heatReserve = kHeatFull;
    bOverheated = false;
    if (info) position = controlsOf(info).targetPosition;
    clampToShipArea(position);
    // A record out of lives gets a ship only when a player takes it over in a network game:
    // that ship flies along as its last one did.
    const bool outOfLives = info && info->bOutOfLives && shipGameType() != NetRole::GAME_LOCAL;
    gotoState(outOfLives ? STATE_ZOMBIE : STATE_FLYING, 0.0);
}

void PlayerObject::placeModel(double time, double dt) {
    model->setTilt(bankTilt(), 1);
    model->bHidden = state == STATE_DESTROYED;
    model->position = position;
    model->rotation = rotation;
    model->SpaceshipBody::tick(time, dt); // placed by the ship, not eased like a scene's
}

PlayerInfo* PlayerObject::player() const { return dynamic_cast<PlayerInfo*>(playerOwner.getTarget()); }

void PlayerObject::tick(double time, double dt) {
    stateTime += dt;
    ringTime = std::max(0.0, ringTime - dt);
    tickMotion(dt);
    tickHeat(dt);
    if (model) placeModel(time, dt);
    if (recoil != 0.0f) {
        const float step = std::fabs(recoilStart) * recoilSecond * float(dt);
        recoil = recoil > 0.0f ? std::max(0.0f, recoil - step) : std::min(0.0f, recoil + step);
    }
    {
        const RoleClientScope scope;
        if (!scope.isClient && state != STATE_DESTROYED) {
            // The ring goes up before the first crash test of a ship back from a loss: one
            // that comes back into an enemy is not lost again in its first frame.
            showRingOnReturn();
            // A ship that comes out of a crash whole (protected, or a zombie, which nothing
            // hurts) crashes into what it touches once a contact.
            checkCrashCollisions(contacts_, isProtected() || state == STATE_ZOMBIE);
            tickServer();
        }
    }
    weapon = static_cast<GameObject*>(weaponLink_.getTarget());
    if (weapon) weapon->tick(time, dt);
    effects.tick(time, dt);
    Dock::tickShip(this, &docks, time, dt);
    if (auto* bubble = static_cast<SpeechBubble*>(speechLink_.getTarget())) {
        placeSpeech(bubble);
        bubble->tick(time, dt);
        if (bubble->bDeleted) {
            speechLink_.setTarget(nullptr);
            delete bubble;
        }
    }
    GameObject::tick(time, dt);
}

void PlayerObject::showRingOnReturn() {
    // Back from a loss: the ring shows that the ship is safe for a while.
    if (bLost_ && state == STATE_FLYING) {
        bLost_ = false;
        showRing(kRespawnRingTime);
        if (gameHooks().shipBack) gameHooks().shipBack();
    }
}

void PlayerObject::tickServer() {
    if (const GameController* game = GameController::current(); game && game->level) {
        for (BasicLink* c = collisionCircles.firstChild; c && state != STATE_DESTROYED; c = c->next) {
            auto* circle = static_cast<CollisionCircle*>(c);
            if (!circle->bEnabled || circle->bDeleted) continue;
            if (game->level->terrainSolidAt(*game, circle->position)) rpcOnCrashCollision(circle, nullptr);
        }
    }
    PlayerInfo* info = player();
    if (state != STATE_FLYING || !info || !controlsOf(info).bMissilePressed || info->missiles <= 0) return;
    GameController* game = GameController::current();
    const bool mine = game && game->unlockablesAtStart[ProfileData::UNLOCKABLEALTERNATIVESUPER];
    if (SuperWeapon::launch(this, mine)) info->setMissiles(info->missiles - 1);
}

void PlayerObject::tickMotion(double) {
    PlayerInfo* info = player();
    if (!info) return;
    const ShipControls c = controlsOf(info);
    NetRole* role = NetRole::running();
    V3 at = position;
    if (!role || role->isServer) {
        at = c.targetPosition;
        clampToShipArea(at);
        if (role && role->bNetTickDue) PlayerObjectRpcSetPosition::call(this, RpcPosition(V3(at.x, at.y, 0.0f)));
    } else if (role->hostUID == info->playerId) {
        // The player's own client shows where its input put the ship one latency ago.
        at = c.delayedPosition;
        clampToShipArea(at);
    } else {
        at = serverPosition;
    }
    // Forward is along the scroll direction: the recoil pushes back along it.
    GameController* game = GameController::current();
    const float facing = game ? game->scrollAngle.value : 1.5707963f;
    position = V3(at.x + recoil * std::cos(facing), at.y + recoil * std::sin(facing), 0.0f);
    rotation.z = facing;
    direction = facing;
    directionVector = V3(std::cos(facing), std::sin(facing), 0.0f);
    // The transform and the collision circles follow the ship: the crash test meets the enemies
    // where the ship is drawn.
    updateVisuals();
}

float PlayerObject::bankTilt(float velocityX, float velocityY, float heading) {
    return velocityX * std::sin(heading) - velocityY * std::cos(heading);
}

float PlayerObject::bankTilt() const {
    const PlayerInfo* info = player();
    if (!info) return 0.0f;
    const ShipControls c = controlsOf(info);
    return bankTilt(c.velocityX, c.velocityY, direction);
}

void PlayerObject::local_setPosition(const RpcPosition& at) { serverPosition = V3(at.value.x, at.value.y, 0.0f); }

// The reserve refills over time whenever it is below full, so the gauge cools while the gun
// rests; an overheated gun stays locked until the reserve is full again.
void PlayerObject::tickHeat(double dt) {
    if (heatReserve >= kHeatFull) return;
    const double refill = double(kHeatRefillPerSecond) * dt * double(kHeatFull);
    const int64_t next = int64_t(heatReserve) + int64_t(refill);
    if (next >= kHeatFull) {
        heatReserve = kHeatFull;
        bOverheated = false;
    } else {
        heatReserve = int32_t(next);
    }
}

void PlayerObject::render() {
    if (bHidden) return;
    looks();
    GameObject::render();
    model->render();
    weapon = static_cast<GameObject*>(weaponLink_.getTarget());
    if (weapon) weapon->render();
    effects.render();
    Dock::renderShip(&docks);
    if (auto* bubble = static_cast<SpeechBubble*>(speechLink_.getTarget())) bubble->render();
}

void PlayerObject::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* w = weapon;
    packet->doPointer2(w);
    packet->doInt(weaponType);
    packet->doInt(weaponPowerLevel);
    packet->doInt(heatReserve);
    packet->doBool(bOverheated);
    packet->doHalf(recoil);
    for (bool& disabled : dockDisabled) packet->doBool(disabled);
    // A late joiner takes the ship's state as it is (its entry already happened elsewhere).
    int32_t shipState = state;
    packet->doInt(shipState);
    docks.netSerializeState(packet);
    if (packet->isWriting() || packet->hasError()) return;
    // The docks come from the peer: anything else in their list makes the state malformed.
    for (BasicLink* d = docks.firstChild; d; d = d->next)
        if (!static_cast<QovBase*>(d)->isKindOf(&Dock::classRecord)) {
            packet->setError();
            return;
        }
    for (BasicLink* d = docks.firstChild; d; d = d->next) static_cast<Dock*>(d)->ship.setTarget(this);
    if (shipState < 0 || shipState > STATE_ZOMBIE) {
        packet->setError();
        return;
    }
    if (shipState != state) {
        state = shipState;
        stateGoto = shipState;
        timeInState = 0.0;
    }
    // The ship ticks, draws and in the end destroys its weapon: anything but a weapon named here
    // (the ship itself, another ship, an enemy) would be destroyed with it.
    if (w && !w->isKindOf(&Weapon::classRecord)) {
        packet->setError();
        return;
    }
    heatReserve = std::clamp(heatReserve, 0, kHeatFull);
    weapon = static_cast<GameObject*>(w);
    weaponLink_.setTarget(weapon);
}

void PlayerObject::netPostReplicate() {
    GameObject::netPostReplicate();
    if (GameController* game = GameController::current()) getCollisionCircles(&game->playerCircles);
}

int32_t PlayerObject::damage(GameObject* source, int32_t amount, uint32_t, bool, float, float, float, CollisionCircle*) {
    const RoleClientScope scope;
    if (scope.isClient || state != STATE_FLYING || amount <= 0 || isProtected()) return 0;
    lostToClass = source ? source->getRuntimeClass() : nullptr;
    lostToUid = source ? source->objectUID : -1;
    lostToPosition = source ? source->position : position;
    lostAt = position;
    const PlayerInfo* info = player();
    // The view's corners place both on a picture of the screen (a boss wave's view is wider).
    const GameController* game = GameController::current();
    const float* view = game ? game->visibleArea : nullptr;
    QOV_LOG(u"The ship of player %d is lost at (%d, %d), hit by object %d (%s) at (%d, %d); the view spans (%d, %d) "
            u"to (%d, %d).",
            info ? int(info->playerNumber) : -1, int(std::lround(position.x)), int(std::lround(position.y)),
            int(lostToUid), lostToClass ? lostToClass->getName() : WString(u"terrain"),
            int(std::lround(lostToPosition.x)), int(std::lround(lostToPosition.y)),
            view ? int(std::lround(view[0])) : 0, view ? int(std::lround(view[1])) : 0,
            view ? int(std::lround(view[2])) : 0, view ? int(std::lround(view[3])) : 0);
    if (gameHooks().shipLost) gameHooks().shipLost();
    setState(STATE_DESTROYED, 0.0);
    return amount;
}

bool PlayerObject::isProtected() const {
    // A ship back from a loss is safe while its ring shows; the tests' invincible ships always.
    if (ringTime > 0.0) return true;
    const MyRootObject* root = rootObject();
    return root && root->bInvincibleShips;
}

void PlayerObject::onCrashCollision(CollisionCircle* own, CollisionCircle* other) {
    // The crash call runs on every side and so does the damage, as a bullet's hit does: the
    // enemy's health agrees everywhere, while the ship decides its own loss on the server.
    // That loss is a call of its own, which the clients run only after this whole body: the
    // server hurts the enemy first too, so that the points of an enemy the ram destroys are
    // counted before the ship's loss everywhere (a last life lost first would refuse them on
    // the server alone).
    if (!own) return;
    GameObject* ownOwner = own->owner;
    GameObject* otherOwner = other ? other->owner.get() : nullptr;
    const V3 at = other ? other->position : own->position;
    if (otherOwner) otherOwner->damage(this, kCrashDamage, 1, false, position.x, position.y, position.z, other);
    if (ownOwner) ownOwner->damage(otherOwner, kCrashDamage, 1, false, at.x, at.y, at.z, own);
}

void PlayerObject::losePower() {
    GameController* game = GameController::current();
    const bool boss = game && game->currentWave && game->currentWave->bBossWave;
    // Runs inside the state change's call on every side, so the level call runs here only.
    const int32_t kept = powerAfterLoss(getPowerLevel() >= 0 ? getPowerLevel() : weaponPowerLevel, boss);
    weaponPowerLevel = kept;
    if (Weapon* w = currentWeapon()) w->rpcSetPowerLevel(kept);
}

void PlayerObject::local_onStateChange() {
    stateTime = 0.0;
    PlayerInfo* info = player();
    GameController* game = GameController::current();
    NetRole* role = NetRole::running();
    const bool server = role && role->isServer;
    switch (state) {
    case STATE_FLYING:
        bHidden = false;
        // Back from a loss the ship is safe from this frame on: enemy shots and beams tick
        // before the ships, and would otherwise meet it before its ring goes up.
        if (bLost_) ringTime = kRespawnRingTime;
        break;
    case STATE_DESTROYED: {
        bLost_ = true;
        contacts_.clear();
        playSound(soundExplosion, position.x, position.y, position.z, 0.0f, 0.0f);
        if (!server && game && game->impactLayer) {
            // Where this side shows it: its own copy of the ship may stand apart from where
            // the server decided the loss (the damage's line), by what the connection lags.
            QOV_LOG(u"The ship of player %d explodes at (%d, %d) where the game is shown.",
                    info ? int(info->playerNumber) : -1, int(std::lround(position.x)), int(std::lround(position.y)));
            showExplosion(game->impactLayer);
        }
        highlightedDock = -1;
        losePower();
        // The docks let their satellites go: thrown off, free for any ship to take.
        Dock::releaseAll(&docks);
        if (game) countUp(game->waveStats.livesLost);
        if (!info) break;
        info->setLives(info->lives - 1);
        if (!server) break;
        if (!info->bOutOfLives)
            setState(STATE_FLYING, kRespawnDelay);
        else if (shipGameType() != NetRole::GAME_LOCAL)
            setState(STATE_ZOMBIE, kZombieDelay);
        break;
    }
    case STATE_ZOMBIE:
        bHidden = false;
        // The state entry runs on every side, where a call made from it is not sent on: each
        // side shows the tip itself, on the screen of the ship's own player only.
        if (game && info && game->state == GameController::STATE_WAVE_RUNNING)
            game->local_setPlayerMessage(info->playerId, 9, TXT_TIPZOMBIE, WString(), 10.0f);
        break;
    default:
        break;
    }
}

void PlayerObject::showExplosion(QovBase* layer) {
    // Fire over smoke where the ship was; the body is hidden until it flies again.
    layer->addChild(new BurstEmitter(12, position.x, position.y, position.z, 10.0f, 90.0f, 0.0f, kAngleTwoPi, 0.75f,
                                     1.75f, 0xFF202020u, 0xFFFF8000u, 0xFFFFE040u, nullptr, nullptr, nullptr, 0.75, 1.25));
}

void PlayerObject::setHeatReserve(float reserve) { PlayerObjectRpcSetHeatReserve::call(this, reserve); }

void PlayerObject::local_setHeatReserve(float reserve) {
    const float r = std::isfinite(reserve) ? std::clamp(reserve, 0.0f, 1.0f) : 1.0f;
    heatReserve = int32_t(r * float(kHeatFull));
    if (heatReserve <= 0 && !bOverheated) {
        bOverheated = true;
        playSound(soundOverheat, position.x, position.y, position.z, 0.0f, 0.0f);
        NetRole* role = NetRole::running();
        if (role && !role->isServer && !role->bSecondLocalClient && parent) {
            if (auto* font = findGameResource<FontQuad>(u"fontSmall"))
                parent->addChild(new FloatingText(font, position.x, position.y + 40.0f, 0.0f, gameText(TXT_OVERHEAT),
                                                  0xFFFF4000u, 0.0f, 40.0f, 0.0f, 1.0));
        }
    }
    if (heatReserve >= kHeatFull) {
        heatReserve = kHeatFull;
        bOverheated = false;
    }
}

void PlayerObject::addRecoil(float amount, float second) { PlayerObjectRpcAddRecoil::call(this, amount, second); }

void PlayerObject::local_addRecoil(float amount, float second) {
    if (std::fabs(amount) < std::fabs(recoil)) return;
    recoil = amount;
    recoilStart = amount;
    recoilSecond = second;
}

bool PlayerObjectRpcSetWeapon::isAcceptable() const { return Weapon::isValidType(std::get<0>(args)); }

Weapon* PlayerObject::currentWeapon() const { return dynamic_cast<Weapon*>(weaponLink_.getTarget()); }

int32_t PlayerObject::getPowerLevel() const {
    if (!weaponLink_.getTarget()) return -1;
    const Weapon* w = currentWeapon();
    return w ? w->getPowerLevel() : weaponPowerLevel;
}

void PlayerObject::setWeapon(int32_t type, int32_t level) { PlayerObjectRpcSetWeapon::call(this, type, level); }

void PlayerObject::local_setWeapon(int32_t type, int32_t level) { createWeapon(type, level); }

void PlayerObject::createWeapon(int32_t type, int32_t level) {
    GameController* game = GameController::current();
    const int32_t kind = shipGameType();
    if ((kind == NetRole::GAME_LOCAL || kind == NetRole::GAME_LOCAL2) && game && game->unlockables[kUnlockableMaxPower])
        level = std::max(level, kUnlockedPowerLevel);
    // The old weapon's level as it is now: pickups raise it without a weapon change.
    const int32_t oldLevel = weapon ? getPowerLevel() : weaponPowerLevel;
    const bool changed = type != weaponType || level != oldLevel;
    dropWeapon();
    weaponType = type;
    weaponPowerLevel = level;
    weapon = Weapon::createForPlayer(player(), type, level);
    weaponLink_.setTarget(weapon);
    local_setHeatReserve(1.0f);
    if (kind == NetRole::GAME_LOCAL && changed && game && type >= 0 && type < kWeaponTypeCount)
        countUp(game->medals.counts[kWeaponTallyBase + type]);
}

void PlayerObject::dropWeapon() {
    // The link, not the pointer: the weapon may have gone already (a role deleting its objects).
    auto* old = static_cast<GameObject*>(weaponLink_.getTarget());
    weapon = nullptr;
    weaponLink_.setTarget(nullptr);
    if (old) old->destroy();
}

CollisionCircle* PlayerObject::getPrimaryCircle() {
    for (BasicLink* c = collisionCircles.firstChild; c; c = c->next) {
        auto* circle = dynamic_cast<CollisionCircle*>(c);
        if (circle && circle->bPrimary) return circle;
    }
    return nullptr;
}

void PlayerObject::showRing(double seconds) { PlayerObjectRpcShowRing::call(this, seconds); }

void PlayerObject::local_showRing(double seconds) {
    ringTime = seconds > 0.0 ? seconds : 0.0;
    // The ring effect, made on every side under one number, hangs in the ship's effects.
    NetRole* role = NetRole::running();
    if (!role) return;
    spawnInto(
        new RingEffect(), [this](RingEffect* ring) { ring->setup(player(), ringTime); },
        [this](RingEffect* ring) { effects.addChild(ring); });
}

void PlayerObject::showSpeech(int32_t textId, const WString& text, double duration) {
    PlayerObjectRpcShowSpeech::call(this, textId, text, duration);
}

void PlayerObject::local_showSpeech(int32_t textId, const WString& text, double duration) {
    if (auto* old = static_cast<SpeechBubble*>(speechLink_.getTarget())) {
        speechLink_.setTarget(nullptr);
        delete old;
    }
    const WString shown = textId >= 1 ? gameText(textId) : text;
    if (shown.empty()) return;
    auto* bubble = new SpeechBubble(0, false);
    bubble->setText(0.0f, shown, duration);
    placeSpeech(bubble);
    speechLink_.setTarget(bubble);
    playGlobalSound(soundSpeech, 1.0f);
}

SpeechBubble* PlayerObject::speechBubble() const { return static_cast<SpeechBubble*>(speechLink_.getTarget()); }

void PlayerObject::placeSpeech(SpeechBubble* bubble) const {
    float x = position.x, y = position.y + kSpeechOffsetY;
    bool mirrored = false;
    const GameController* game = GameController::current();
    const float* area = game ? game->visibleArea : nullptr;
    // An area that was never computed (no frame yet) holds everything.
    if (area && area[0] < area[2] && area[3] < area[1]) {
        const float left = area[0] + kSpeechEdgeMargin, right = area[2] - kSpeechEdgeMargin;
        const float top = area[1] - kSpeechEdgeMargin, bottom = area[3] + kSpeechEdgeMargin;
        const float w = bubble->boxWidth, h = bubble->boxHeight;
        mirrored = x + w > right && x - w >= left;
        // Pushed inside: first the far edge, then the near one, which wins on a narrow area.
        if (mirrored) {
            x = std::max(std::min(x, right), left + w);
        } else {
            x = std::max(std::min(x, right - w), left);
        }
        y = std::max(std::min(y, top - h), bottom);
        // Pushed down against the top edge it would cover the ship: it then stands beside the
        // ship, on the side it grows to, or, where that side has no room, below it.
        const float clear = kSpeechShipClearance;
        const auto coversShip = [&] {
            const float boxLeft = mirrored ? x - w : x;
            return boxLeft < position.x + clear && boxLeft + w > position.x - clear && y < position.y + clear &&
                   y + h > position.y - clear;
        };
        if (coversShip()) {
            const float beside = mirrored ? position.x - clear : position.x + clear;
            if (mirrored ? beside - w >= left : beside + w <= right) {
                x = beside;
            } else {
                y = std::max(position.y - clear - h, bottom);
            }
        }
    }
    bubble->scale.x = mirrored ? -1.0f : 1.0f;
    bubble->setPosition(x, y, position.z);
}

void PlayerObject::serializeSavegame(int32_t, Packet* packet) {
    int32_t type = weaponType;
    int32_t level = weapon ? getPowerLevel() : weaponPowerLevel;
    packet->doInt(type);
    packet->doInt(level);
    if (packet->isWriting()) {
        if (ProfileData* prof = shipProfile()) prof->powerLevel = level;
        return;
    }
    if (packet->hasError()) return;
    if (type < 0 || type >= kWeaponTypeCount || level < 0 || level > kMaxPowerLevel) {
        packet->setError();
        return;
    }
    local_setWeapon(type, level);
}

V3 PlayerObject::referencePoint() const {
    GameController* game = GameController::current();
    const float facing = game ? game->scrollAngle.value : 1.5707963f;
    return V3(position.x - recoil * std::cos(facing), position.y - recoil * std::sin(facing), 0.0f);
}

V3 PlayerObject::dockPosition(int32_t dock) const {
    const V3 ref = referencePoint();
    if (dock < 0 || dock >= kDockCount) return ref;
    GameController* game = GameController::current();
    const float facing = game ? game->scrollAngle.value : 1.5707963f;
    const float c = std::cos(facing), s = std::sin(facing);
    const DockPlace& d = kDockPlaces[dock];
    return V3(ref.x + d.x * c - d.y * s, ref.y + d.x * s + d.y * c, 0.0f);
}

SpaceshipModel* PlayerObject::looks() {
    if (model) return model;
    model = new SpaceshipModel(nullptr);
    // Placed at once: a model made by its first drawing would otherwise be drawn once at the
    // origin, nose to the right, before the ship's next tick places it.
    placeModel(0.0, 0.0);
    // The paint may have come before the model: the record keeps it.
    if (PlayerInfo* owner = player()) {
        if (owner->bPaintColoursKnown) setPaintColours(owner->paintColours.words);
        if (owner->bPaintjobKnown) setPaintjob(owner->paintjob[0], owner->paintjob[1], owner->paintjob[2]);
    }
    return model;
}

void PlayerObject::setPaintColours(const uint32_t (&c)[9]) {
    if (model) model->setPaintColours(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
}

void PlayerObject::setPaintjob(int32_t a, int32_t b, int32_t c) {
    if (model) Spaceship::loadPaintjobTextures(model, a, b, c);
}
