// What the enemies' straight shots share, the bolts and the energy balls: a shot without a player
// owner (it only ever hits players) that flies straight at constant speed, its speed, scale and
// colour constructed on every side and carried in its state. It has no class record of its own:
// each kind keeps its class and its construct call.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "projectiles/Bullet.h"

class StraightShot : public Bullet {
public:
    // After the game object's: speed, scale (halves), colour (raw word).
    void netSerializeState(Packet* packet) override;
    // The sprite takes the scale field.
    void netPostReplicate() override;

    float speed = 0.0f;
    float shotScale = 1.0f;

protected:
    // The construct call's body: no owner, the start and direction, speed, scale and colour.
    void constructStraight(const RpcPosition& at, float angle, float s, float sc, uint32_t colour);
    // One step of the flight, the sprite moved with it.
    void flyStraight(double dt);
    // On the server: hurts the first player circle within `hitMargin` x the scale and deletes a
    // shot that has left the play field (false then: the tick ends).
    bool hitOnTheServer(float hitMargin);
};
