// A place of a level that a trigger can link: firing it shows the players a ring around the
// place with the safe-zone or danger-zone text. It spawns nothing the sides share: the ring is
// a local effect of each client.
#pragma once

#include "levels/A99Object.h"

class EditorZone : public A99Object {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    EditorZone();
    // EditorObject's, then "zoneRadius", "bIsSafeZone".
    void addPropertiesTo(PropertyContainer* container) override;

    bool canSpawn() const override { return true; }
    // On a client: the ring at the zone's place carried into the game's view. Always null.
    QovBase* spawnInGameObject(int32_t* spawnSequence) override;

    float zoneRadius = 0.0f;
    bool bIsSafeZone = false;
};
