// The few places where the game controller and its root object need a class that sits above
// them (the background and HUD screens, the ship, pickups, story overlays). installGameplay()
// fills them; a hook left null means "not in this game" and the controller does without it.
// The player's profile and settings come through the game's services (services/GameServices.h).
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "math/V3.h"

class Context;
class GameController;
class LevelView;
class Packet;
class ProfileData;
class QovBase;

struct GameHooks {
    // Registered screens, created on every side during the controller's construction; each
    // result implements BackgroundScreen or MessengerDisplay (GameScreens.h).
    Context* (*createBackground)() = nullptr;
    Context* (*createHud)() = nullptr;
    // A story overlay playing sequence `stackId`, created and registered on the server (null:
    // no story in this game).
    QovBase* (*createStoryOverlay)(int32_t stackId) = nullptr;
    // Tests of single objects only: every wave is left empty (its script builds nothing), so
    // the objects a test makes are the only ones in play. Never set by the program.
    bool bEmptyWaves = false;
    // Tests of what a wave can show: every entry of a killed enemy's drop table that has a
    // chance drops, within the wave's limits, so that each pickup its kills can throw comes.
    // Never set by the program.
    bool bEveryDropFalls = false;
    // A pickup entering the play field at (x, y, z): the weapon atom for `target` (a player
    // record or null), the gift of a weapon type. Both create, register and place it.
    void (*spawnAtom)(GameController* controller, float x, float y, float z, QovBase* target) = nullptr;
    void (*spawnGift)(GameController* controller, int32_t weaponType, float x, float y, float z) = nullptr;
    // The scenery level of a planet that has one (null: none loaded).
    LevelView* (*loadLevel)(int32_t planet) = nullptr;
    // Key tests of the game's own keys (debug keys): hit this frame, released this frame.
    // Null: the engine's input.
    bool (*keyHit)(int32_t code) = nullptr;
    bool (*keyReleased)(int32_t code) = nullptr;
    // Whether the engine's debug features are unlocked. Null: the engine's lock.
    bool (*debugEnabled)() = nullptr;
    // Told of every state the controller enters, on each side (the audit's probe of states).
    void (*stateEntered)(GameController* game, int32_t state) = nullptr;
    // Receives every console line of the game core as well (tests and the solo runs).
    void (*consoleLine)(const WString& line) = nullptr;
    // The pause overlay, created and registered on the server (null: the game cannot pause).
    QovBase* (*createPauseOverlay)() = nullptr;
    // The chat box of a network game, made on the player's own side (null: no chat).
    Context* (*createChatEntry)() = nullptr;
    // The ship of a player record, made on every side inside the record's set-up (null: no
    // ships in this game). Returns the ship, which the record keeps as its ship.
    QovBase* (*createShip)(QovBase* playerInfo) = nullptr;
    // The high-score row a finished solo game entered (-1: none), for the high-score screen.
    void (*highscoreEntered)(int32_t row) = nullptr;
    // Told on the server of every ship lost, as its loss is logged, and of its return to play
    // (the program's test switch that takes pictures around each loss).
    void (*shipLost)() = nullptr;
    void (*shipBack)() = nullptr;

    // The twelve-word paint record a player's ship wears with the profile (its own paint or a
    // preset an extra switches on; the second local player's exhaust colours turned). What
    // the controller needs of a ship itself is controller/PlayerShip.h.
    void (*paintRecord)(const ProfileData* profile, bool secondLocalPlayer, uint32_t (&words)[12]) = nullptr;
    // The pointer in the coordinates of the screen manager's pointer screen (the program's
    // wiring fills it; null: the input's mouse position).
    V3 (*pointerPosition)() = nullptr;
    // A bonus notice on the HUD of the peer that shows the player's game.
    void (*showBonusNotice)(GameController* controller, const WString& title, const WString& detail,
                            uint32_t colour) = nullptr;
};

bool gameKeyHit(int32_t code);
bool gameKeyReleased(int32_t code);
bool gameDebugEnabled();

// One console line "<side> <function> |   <message>", as the network roles write theirs.
void gameConsoleLine(const char16_t* function, const WString& message);

GameHooks& gameHooks();
