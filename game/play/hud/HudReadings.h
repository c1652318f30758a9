// What the HUD reads of a player's record, ship and weapon beyond the counters every record
// has, in one place: each reading says when there is nothing to read (no ship yet, no weapon
// while one is swapped), and the HUD then leaves out what depends on it.
#pragma once

#include <cstdint>

#include "math/V3.h"

class PlayerInfo;

struct ShipReadings {
    bool hasShip = false;
    float heatReserve = 1.0f; // 1 cold, 0 overheated
    bool overheated = false;
};

ShipReadings readShip(PlayerInfo* player);
// The ship's weapon power level; -1 without a ship or a weapon.
int32_t readWeaponPowerLevel(PlayerInfo* player);
// The damage the player dealt since the last call, taken out of this client's copy of the
// record (the server's copy is left alone).
float takeDamageDealt(PlayerInfo* player);
int32_t readFood(PlayerInfo* player);
// Where the pointer steers the ship, and whether it does.
V3 readPointerTarget(PlayerInfo* player);
bool readMouseSteering(PlayerInfo* player);
// The colour word of the player's paint job (the scoreboard's name colour) and the latency in
// seconds.
uint32_t readPaintColour(PlayerInfo* player);
float readLatency(PlayerInfo* player);
