// The HUD's readings of a player's record, ship and weapon.
#include "hud/HudReadings.h"

#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "net/NetRole.h"
#include "player/PlayerObject.h"

namespace {

// The player's ship in the controller's player layer; null while it does not exist.
PlayerObject* shipOf(PlayerInfo* player) {
    NetRole* role = NetRole::running();
    auto* root = role ? dynamic_cast<MyRootObject*>(role->root) : nullptr;
    GameController* game = root ? root->gameController : nullptr;
    if (!player || !game || !game->playerLayer) return nullptr;
    for (BasicLink* c = game->playerLayer->firstChild; c; c = c->next) {
        auto* ship = dynamic_cast<PlayerObject*>(c);
        if (ship && !ship->bDeleted && ship->player() == player) return ship;
    }
    return nullptr;
}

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
