// What the player's record and the controller need of a player's ship, which sits above them
// (player/PlayerObject implements it, as a ship implements weapons/WeaponHost.h for its
// weapon): its weapon's power, its paint, its speech and its part of a saved game. The record
// keeps its ship as an object; `PlayerShip::of` finds this side of it.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "object/QovBase.h"

class Packet;

class PlayerShip {
public:
    // The ship's side of a record's ship object (null: none, or not a ship).
    static PlayerShip* of(QovBase* ship) { return dynamic_cast<PlayerShip*>(ship); }

    // The weapon's power level, -1 without a weapon.
    virtual int32_t getPowerLevel() const = 0;
    // The model takes the nine paint words (seven layers, two exhaust colours).
    virtual void setPaintColours(const uint32_t (&colours)[9]) = 0;
    // The model loads the paint-job textures of the three numbers.
    virtual void setPaintjob(int32_t a, int32_t b, int32_t c) = 0;
    // A speech bubble: a language text by id (>= 1) or the text, for the time (0 with id 0: a
    // chat line's default).
    virtual void showSpeech(int32_t textId, const WString& text, double duration) = 0;
    // The ship's part of a saved game (same mode and packet as the player's).
    virtual void serializeSavegame(int32_t mode, Packet* packet) = 0;
    // Lost, until it flies again.
    virtual bool isLost() const = 0;

protected:
    ~PlayerShip() = default;
};
