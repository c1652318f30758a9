// The HUD's readings of a player's record, ship and weapon.
#include "hud/HudReadings.h"

#include "controller/GameHooks.h"
#include "controller/PlayerInfo.h"

ShipReadings readShip(PlayerInfo* player) {
    ShipReadings readings;
    if (!player) return readings;
    return readings;
}

int32_t readWeaponPowerLevel(PlayerInfo* player) {
    if (!player || !gameHooks().weaponPowerLevel) return -1;
    return gameHooks().weaponPowerLevel(player);
}

float takeDamageDealt(PlayerInfo* player) {
    if (!player) return 0.0f;
    return 0.0f;
}

int32_t readFood(PlayerInfo* player) {
    if (!player) return 0;
    return 0;
}

V3 readPointerTarget(PlayerInfo* player) {
    if (!player) return V3();
    return V3();
}

bool readMouseSteering(PlayerInfo* player) {
    if (!player) return false;
    return false;
}

uint32_t readPaintColour(PlayerInfo* player) {
    if (!player) return 0xFF80FF80u;
    return 0xFF80FF80u;
}

float readLatency(PlayerInfo* player) {
    if (!player) return 0.0f;
    return 0.0f;
}
