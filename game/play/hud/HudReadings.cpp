// The HUD's readings of a player's record, ship and weapon.
#include "hud/HudReadings.h"

#include "controller/PlayerInfo.h"
#include "player/PlayerObject.h"

namespace {

PlayerObject* shipOf(PlayerInfo* player) { return player ? dynamic_cast<PlayerObject*>(player->getShip()) : nullptr; }

} // namespace

ShipReadings readShip(PlayerInfo* player) {
    ShipReadings readings;
    const PlayerObject* ship = shipOf(player);
    if (!ship) return readings;
    readings.hasShip = true;
    readings.heatReserve = ship->getHeatReserve();
    readings.overheated = ship->isOverheated();
    return readings;
}

int32_t readWeaponPowerLevel(PlayerInfo* player) {
    const PlayerObject* ship = shipOf(player);
    return ship ? ship->getPowerLevel() : -1;
}

float takeDamageDealt(PlayerInfo* player) {
    if (!player) return 0.0f;
    const float dealt = static_cast<float>(player->damageDealt);
    player->damageDealt = 0;
    return dealt;
}

int32_t readFood(PlayerInfo* player) { return player ? player->food : 0; }

V3 readPointerTarget(PlayerInfo* player) { return player ? player->pointerTarget : V3(); }

bool readMouseSteering(PlayerInfo* player) { return player && player->bMouseSteering; }

uint32_t readPaintColour(PlayerInfo* player) { return player ? player->paintStamp : 0u; }

float readLatency(PlayerInfo* player) { return player ? player->latency : 0.0f; }
