// The input side of a player's record: on the player's client the keys, a controller, the
// mouse or the touch screen steer a desired ship position and collect the buttons, which go to
// the server as one controls message per network tick; the server keeps the last message and
// derives once per frame which buttons went down and up.
#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "controller/PlayerShip.h"
#include "controller/PlayerSteering.h"
#include "fx/GameText.h"
#include "input/InputPointer.h"
#include "language/TextIds.h"
#include "input/QovInput.h"
#include "net/NetRole.h"
#include "net/Node.h"
#include "object/RoleServerScope.h"
#include "persistence/GameConfigurationRecord.h"
#include "screen/Context.h"
#include "camera/Camera.h"
#include "screen/ContextBlender.h"
#include "services/GameServices.h"

namespace player_steering {

float keyboardAcceleration(int32_t sensitivity) { return static_cast<float>(sensitivity) / 4.0f * 8192.0f + 2048.0f; }

float steerAxis(float v, bool negativeHeld, bool positiveHeld, float acceleration, float maxSpeed, float dt) {
    if (negativeHeld) v -= acceleration * dt;
    if (positiveHeld) v += acceleration * dt;
    const float brake = acceleration * 0.5f * dt;
    if (v > 0.0f) v = std::clamp(v - brake, 0.0f, maxSpeed);
    else if (v < 0.0f) v = std::clamp(v + brake, -maxSpeed, 0.0f);
    return v;
}

namespace {
bool longerThanOne(const V3& v) { return v.x * v.x + v.y * v.y + v.z * v.z > 1.0f; }
} // namespace

bool updatePointerSteering(bool on, bool pointerPressed, const V3& keyboardVelocity, const V3& stick) {
    if (on && (longerThanOne(keyboardVelocity) || longerThanOne(stick))) on = false;
    return on || pointerPressed;
}

bool updatePointerAwake(bool awake, bool pointerMoved, bool pointerPressed, const V3& keyboardVelocity,
                        const V3& stick, bool shipLost) {
    const bool keysFly = longerThanOne(keyboardVelocity) || longerThanOne(stick);
    if (keysFly || shipLost) awake = false;
    return awake || pointerPressed || (pointerMoved && !keysFly);
}

int32_t classifyTouch(float x, float y, const float (&centres)[3][2], int32_t firingMethod, int32_t steeringTouches) {
    auto near = [x, y](const float (&c)[2]) {
        const float dx = x - c[0], dy = y - c[1];
        return dx * dx + dy * dy <= PlayerInfo::kTouchButtonRadius * PlayerInfo::kTouchButtonRadius;
    };
    if (near(centres[1])) return PlayerInfo::TOUCH_MISSILE;
    if (near(centres[0])) return PlayerInfo::TOUCH_PAUSE;
    if ((firingMethod == 1 || firingMethod == 2) && near(centres[2])) return PlayerInfo::TOUCH_FIRE;
    if (steeringTouches == 0) return PlayerInfo::TOUCH_STEER;
    if (steeringTouches == 1 && firingMethod == 3) return PlayerInfo::TOUCH_FIRE;
    return PlayerInfo::TOUCH_NEW;
}

float normalisedSpeed(float delta, double dt, float maxSpeed) {
    if (dt <= 0.0 || maxSpeed <= 0.0f) return 0.0f;
    const float v = static_cast<float>(delta / dt);
    return std::clamp((v + maxSpeed) / (2.0f * maxSpeed), 0.0f, 1.0f) * 2.0f - 1.0f;
}

} // namespace player_steering

namespace {

const GameConfigurationRecord& controlsConfiguration() {
    if (GameConfigurationRecord* config = gameServices().configuration()) return *config;
    static const GameConfigurationRecord defaults = [] {
        GameConfigurationRecord record{};
        record.setDefaults();
        return record;
    }();
    return defaults;
}

bool keyDown(const QovInput* input, int32_t code) { return input && input->isKeyDown(code); }

// The input's pointer is in screen pixels from the screen's lower left corner; the ship's target
// is reckoned from the pointer seen through the HUD's camera (origin in the middle, y up, one
// unit a pixel), as the screens see their pointer.
V3 pointerOnHud(const GameController* game, const V3& screenPoint) {
    if (!game || !game->contextHud || !game->contextHud->camera) return screenPoint;
    return game->contextHud->camera->screenToWorld(screenPoint.x, screenPoint.y, 0.0f);
}

} // namespace

float PlayerInfo::pixelScale(const GameController* game) {
    if (!game) return 1.0f;
    const float half = game->halfFieldWidth();
    const float cameraZ = game->contextGame ? game->contextGame->camera->position.z : -half;
    if (half <= 0.0f || game->zoom == 0.0f) return 1.0f;
    return cameraZ / -half / game->zoom;
}

V3 PlayerInfo::startPlace(int32_t number, const GameController* game) {
    if (number <= 0 || !game) return V3();
    // Left, right, middle (of the field's half width), a quarter of the half height above its
    // bottom edge, inside the ship's area at every zoom.
    static constexpr float kAcross[3] = {-0.5f, 0.5f, 0.0f};
    const float halfW = game->halfFieldWidth();
    const float halfH = game->halfFieldHeight();
    return V3(kAcross[(number - 1) % 3] * halfW, -0.75f * halfH, 0.0f);
}

V3 PlayerInfo::shipTargetForPointer(float scale, bool mouseMode) const {
    const float offset = mouseMode ? 0.0f : 50.0f;
    return V3(pointerTarget.x * scale, (pointerTarget.y + offset) * scale, pointerTarget.z * scale);
}

// ---------------------------------------------------------------------------------------
// Client

void PlayerInfo::tickClient(double time, double dt) {
    const RoleServerScope scope;
    NetRole* role = NetRole::running();
    GameController* game = PlayerInfo::runningGame();
    QovInput* input = QovInput::installed();
    // 1. The ship's paint, until the server has it; the steering starts at the player's place.
    if (paintStamp == 0) sendPaint();
    // (Once the game's field has its size: a place taken before would be the middle.)
    if (!bShipTargetPlaced && game && game->playFieldWidth > 0) {
        shipTarget = startPlace(playerNumber, game);
        bShipTargetPlaced = true;
    }
    // The joins before this player's own were told to the screens there then: he hears of
    // each player already in the game now (a join after his own is announced to him as well).
    MyRootObject* root = runningRoot();
    if (root && !bToldOfPlayers) {
        bToldOfPlayers = true;
        for (PlayerInfo* p : root->players())
            if (p != this && !p->bJoinHeard)
                root->local_addSystemMessage(false, formatString(gameText(TXT_PLAYERJOINED), p->name));
    }
    // 2. The pointer. Where it is is watched in screen pixels in every frame, also while the
    // steering rests under an overlay (a story scene, the mission overview, the pause menu or
    // the chat box); but what it does there works that overlay, not the ship: it puts the
    // pointer to rest, so that it steers again only once it moves or is pressed in play.
    const bool inPlay = !root || (!root->contextOverlay && !root->chatEntry);
    if (input && input->inputMode == QovInput::INPUT_MOUSE) {
        pointerTarget = gameHooks().pointerPosition ? gameHooks().pointerPosition() : pointerOnHud(game, input->mousePos);
        if (bPointerSeen && (input->mousePos.x != pointerSeenAt.x || input->mousePos.y != pointerSeenAt.y))
            bPointerStirred = true;
        pointerSeenAt = input->mousePos;
        bPointerSeen = true;
    }
    if (!inPlay) bPointerAwake = bPointerStirred = false;
    // 3. Steering, while no overlay is shown.
    if (inPlay) steer(dt);
    // 4. The desired position stays in the ship's area.
    // (The areas are empty until the game's first frame on this side has measured them: held
    // to the ship's area then, every ship would stay in the middle.)
    if (game && game->visibleArea[0] < game->visibleArea[2]) {
        shipTarget.x = std::clamp(shipTarget.x, game->shipArea[0], game->shipArea[2]);
        shipTarget.y = std::clamp(shipTarget.y, game->shipArea[3], game->shipArea[1]);
    }
    // 5. Where the ship is shown.
    if (role && !role->nodes.empty()) updateDelayedPosition(time, dt, role->nodes.front()->ping);
    // 6. The controls message, once per network tick.
    if (role && role->bNetTickDue) {
        // An entry that has left the history is reused before a new one is made.
        auto* entry = static_cast<HistoryEntry*>(positionHistory.firstChild);
        if (entry && entry->bDisabled) {
            // Appending does not unlink: the entry leaves the front first.
            positionHistory.removeChild(entry);
            entry->bDisabled = false;
        } else {
            entry = new HistoryEntry();
        }
        entry->time = time;
        entry->position = shipTarget;
        positionHistory.addChild(entry);
        PlayerInfoRpcSetControls::call(this, RpcPosition(pointerTarget), RpcPosition(shipTarget), bPendingFire,
                                       bPendingSatellite, bPendingMissile, pendingKeyCode, pendingChar);
        bPendingFire = bPendingSatellite = bPendingMissile = false;
        pendingKeyCode = 0;
        pendingChar = 0;
    }
}

void PlayerInfo::steer(double dt) {
    using namespace player_steering;
    NetRole* role = NetRole::running();
    GameController* game = PlayerInfo::runningGame();
    QovInput* input = QovInput::installed();
    const GameConfigurationRecord& config = controlsConfiguration();
    const bool second = role && role->bSecondLocalClient;
    const int set = second ? 1 : 0;
    const bool mouseMode = input && input->inputMode == QovInput::INPUT_MOUSE;
    const bool touchMode = input && input->inputMode == QovInput::INPUT_TOUCH;
    const auto step = static_cast<float>(dt);

    // Keys and stick.
    const float a = keyboardAcceleration(config.sensitivity);
    auto held = [&](int action) { return keyDown(input, config.keyBindings[action][set]); };
    velocity.x = steerAxis(velocity.x, held(GameConfigurationRecord::CONTROLSLEFT),
                           held(GameConfigurationRecord::CONTROLSRIGHT), a, maxSpeed, step);
    velocity.y = steerAxis(velocity.y, held(GameConfigurationRecord::CONTROLSDOWN),
                           held(GameConfigurationRecord::CONTROLSUP), a, maxSpeed, step);
    velocity.z = 0.0f;
    V3 stick;
    if (input) {
        const V3 s = input->getJoystickStick(std::clamp(config.joystickNumber[set], 0, QovInput::kMaxJoysticks - 1));
        stick = V3(s.x * maxSpeed, s.y * maxSpeed, 0.0f);
    }
    const float scale = pixelScale(game);
    shipTarget.x += step * scale * (velocity.x + stick.x);
    shipTarget.y += step * scale * (velocity.y + stick.y);

    auto button = [&](int keyAction, int joystickAction) {
        return held(keyAction) || keyDown(input, config.joystickBindings[joystickAction][set]);
    };
    bPendingFire |= button(GameConfigurationRecord::CONTROLSFIRE, GameConfigurationRecord::JOYSTICKFIRE);
    bPendingSatellite |= button(GameConfigurationRecord::CONTROLSALTFIRE, GameConfigurationRecord::JOYSTICKALTFIRE);
    bPendingMissile |= button(GameConfigurationRecord::CONTROLSMISSILE, GameConfigurationRecord::JOYSTICKMISSILE);

    // The second local player has the keys and a controller only.
    if (!second && input) {
        const bool pressed = input->isAnyPointerPressed();
        bMouseSteering = updatePointerSteering(bMouseSteering, pressed, velocity, stick);
        const PlayerShip* own = PlayerShip::of(getShip());
        bPointerAwake = updatePointerAwake(bPointerAwake, bPointerStirred, pressed, velocity, stick, own && own->isLost());
        bPointerStirred = false;
        if (touchMode) {
            int32_t steering = 0;
            for (BasicLink* c = input->pointerList.firstChild; c; c = c->next)
                if (static_cast<InputPointer*>(c)->tag == TOUCH_STEER) ++steering;
            for (BasicLink* c = input->pointerList.firstChild; c; c = c->next) {
                auto* touch = static_cast<InputPointer*>(c);
                if (touch->tag != TOUCH_NEW) continue;
                const V3 onHud = pointerOnHud(game, touch->screenPos);
                touch->tag = classifyTouch(onHud.x, onHud.y, touchButtonCentre, config.touchFiringMethod, steering);
                if (touch->tag == TOUCH_STEER) ++steering;
            }
            static constexpr float kDragFactor[5] = {0.75f, 1.0f, 2.0f, 3.0f, 4.0f};
            for (BasicLink* c = input->pointerList.firstChild; c; c = c->next) {
                auto* touch = static_cast<InputPointer*>(c);
                if (touch->tag == TOUCH_PAUSE && touch->pressed) pendingKeyCode = 1;
                if (touch->tag == TOUCH_MISSILE && touch->pressed) bPendingMissile = true;
                if (touch->tag == TOUCH_FIRE) bPendingFire = true;
                if (touch->tag == TOUCH_STEER) {
                    pointerTarget = pointerOnHud(game, touch->screenPos);
                    if (config.touchControlMethod == 1) {
                        const float f = kDragFactor[std::clamp(config.touchSensitivity, 0, 4)] * scale;
                        shipTarget.x += touch->screenDelta.x * f;
                        shipTarget.y += touch->screenDelta.y * f;
                    }
                    if (config.touchFiringMethod == 0) bPendingFire = true;
                }
            }
        }
        if (bMouseSteering && bPointerAwake && (mouseMode || config.touchControlMethod == 0)) {
            const V3 t = shipTargetForPointer(scale, mouseMode);
            const float dx = t.x - shipTarget.x, dy = t.y - shipTarget.y;
            const float distance = std::sqrt(dx * dx + dy * dy);
            const float maxStep = step * 1024.0f * scale;
            if (touchMode && distance > maxStep) {
                shipTarget.x += dx / distance * maxStep;
                shipTarget.y += dy / distance * maxStep;
            } else {
                shipTarget = t;
            }
        }
        if (touchMode) bPendingSatellite |= bPendingFire;
        if (mouseMode) {
            auto mouseHeld = [&](int i) {
                const int32_t b = config.mouseButtons[i];
                return b >= 0 && b < QovInput::kMouseButtons && input->mouseDown[b] != 0;
            };
            bPendingFire |= mouseHeld(0);
            bPendingSatellite |= mouseHeld(1);
            bPendingMissile |= mouseHeld(2);
        }
        if (pendingKeyCode == 0)
            for (int code = 0; code < QovInput::kKeyCodeCount; ++code)
                if (input->isKeyHit(code)) {
                    pendingKeyCode = code;
                    break;
                }
        if (pendingChar == 0) pendingChar = input->typedChar;
    }
    if (config.bSatelliteAutoFire) bPendingSatellite |= bPendingFire;
}

void PlayerInfo::updateDelayedPosition(double time, double dt, double connectionLatency) {
    const double t = time - connectionLatency;
    // Entries older than a second before the delayed time are no longer needed. They leave
    // the history disabled at its front, where the next controls messages take them up again:
    // once the history has grown to its working size it allocates nothing.
    for (BasicLink* c = positionHistory.firstChild; c; c = c->next) {
        auto* e = static_cast<HistoryEntry*>(c);
        if (e->bDisabled) continue;
        if (e->time >= t - 1.0) break;
        e->bDisabled = true;
    }
    const V3 previous = delayedPosition;
    HistoryEntry* older = nullptr;
    HistoryEntry* oldest = nullptr;
    for (BasicLink* c = positionHistory.lastChild; c && !c->bDisabled; c = c->prev) {
        auto* e = static_cast<HistoryEntry*>(c);
        oldest = e;
        if (e->time < t) {
            older = e;
            break;
        }
    }
    if (older) {
        auto* next = static_cast<HistoryEntry*>(older->next);
        const double nextTime = next ? next->time : time;
        const V3 nextPosition = next ? next->position : shipTarget;
        const double span = nextTime - older->time;
        const auto f = static_cast<float>(span > 0.0 ? std::clamp((t - older->time) / span, 0.0, 1.0) : 1.0);
        delayedPosition = V3(older->position.x + (nextPosition.x - older->position.x) * f,
                             older->position.y + (nextPosition.y - older->position.y) * f,
                             older->position.z + (nextPosition.z - older->position.z) * f);
    } else if (oldest) {
        delayedPosition = oldest->position;
    }
    delayedDelta = V3(delayedPosition.x - previous.x, delayedPosition.y - previous.y, delayedPosition.z - previous.z);
    velocityX = player_steering::normalisedSpeed(delayedDelta.x, dt, maxSpeed);
    velocityY = player_steering::normalisedSpeed(delayedDelta.y, dt, maxSpeed);
}

// ---------------------------------------------------------------------------------------
// Server

bool PlayerInfoRpcSetControls::isAcceptable() const {
    if (!PlayerInfoClientCall::isAcceptable()) return false;
    const V3& aim = std::get<0>(args).value;
    const V3& target = std::get<1>(args).value;
    const int32_t code = std::get<5>(args), character = std::get<6>(args);
    return std::isfinite(aim.x) && std::isfinite(aim.y) && std::isfinite(aim.z) && std::isfinite(target.x) &&
           std::isfinite(target.y) && std::isfinite(target.z) &&
           code >= 0 && code < QovInput::kKeyCodeCount && character >= 0 && character <= 0xFFFF;
}

void PlayerInfo::local_setControls(const RpcPosition& aim, const RpcPosition& target, bool fire, bool satellite,
                                   bool missile, int32_t code, int32_t character) {
    const int32_t frame = frameCount;
    if (frame > lastControlsFrame) {
        prevFireHeld = bFireHeld;
        prevSatelliteHeld = bSatelliteHeld;
        prevMissileHeld = bMissileHeld;
        keyCode = code;
        keyChar = character;
    } else if (keyCode == 0) {
        keyCode = code;
        keyChar = character;
    }
    aimPoint = aim.value;
    V3 wanted = target.value;
    // A client's wish is held to the ship's area (with its margin) here, where it decides.
    if (GameController* game = PlayerInfo::runningGame()) {
        wanted.x = std::clamp(wanted.x, game->shipAreaMargin[0], game->shipAreaMargin[2]);
        wanted.y = std::clamp(wanted.y, game->shipAreaMargin[3], game->shipAreaMargin[1]);
    }
    const float dx = wanted.x - targetPosition.x, dy = wanted.y - targetPosition.y, dz = wanted.z - targetPosition.z;
    bTargetStill = dx * dx + dy * dy + dz * dz < 1.0f;
    targetPosition = wanted;
    bFireHeld = fire;
    bSatelliteHeld = satellite;
    bMissileHeld = missile;
    bFirePressed = bFireHeld && !prevFireHeld;
    bFireReleased = !bFireHeld && prevFireHeld;
    bSatellitePressed = bSatelliteHeld && !prevSatelliteHeld;
    bSatelliteReleased = !bSatelliteHeld && prevSatelliteHeld;
    bMissilePressed = bMissileHeld && !prevMissileHeld;
    bMissileReleased = !bMissileHeld && prevMissileHeld;
    lastControlsFrame = frame;
}

void PlayerInfo::finishControlsFrame() {
    if (lastControlsFrame < frameCount) {
        bFirePressed = bFireReleased = false;
        bSatellitePressed = bSatelliteReleased = false;
        bMissilePressed = bMissileReleased = false;
        keyCode = 0;
        keyChar = 0;
    }
    ++frameCount;
}
