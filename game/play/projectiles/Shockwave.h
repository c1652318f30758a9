// The blast of an explosion that a player caused: an invisible circle that grows from the
// point of the explosion to its full radius (progress 0 to 1 at the expansion rate) and strikes
// each enemy circle it reaches once, for a damage that falls linearly from damageStart at the
// centre to damageEnd at the rim. The targets are taken once, at construction, from the enemy
// circles on screen then; the blows are decided on the server and carried to every side by the
// hit call, whose damage counts for the owning player. A wave without an owner strikes nothing.
//
// Creators (on the server, for a player; see create()): a bomb shot by a player, the flu
// glop's hit and the rocket's hit.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "world/CollisionCircle.h"
#include "world/GameObject.h"

class PlayerInfo;

class Shockwave : public GameObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    Shockwave();
    // The target list first, then the game object.
    ~Shockwave() override;

    // After the game object's: maxRadius (half), damageStart, damageEnd, damageKind (ints),
    // expansionRate and progress (halves).
    void netSerializeState(Packet* packet) override;
    // Server only: grows and strikes; the base tick is not run (the wave never moves).
    void tick(double time, double dt) override;

    // The damage of a blow at a progress, truncated toward zero.
    int32_t damageAt(float p) const;

    // Calls on every side.
    void construct(PlayerInfo* player, float x, float y, float z, float radius, int32_t start, int32_t end,
                   int32_t kind, double rate);
    void local_construct(PlayerInfo* player, const RpcPosition& at, float radius, int32_t start, int32_t end,
                         int32_t kind, double rate);
    void hit(CollisionCircle* circle, int32_t amount, float x, float y, float z);
    void local_hit(CollisionCircle* circle, int32_t amount, const RpcPosition& at);

    // The creators' steps, server code inside a call that runs on every side: create, register,
    // construct, both post-replicates, then into the player shot layer. Nothing off the server,
    // without a player or without a game.
    static Shockwave* create(PlayerInfo* player, float x, float y, float z, float radius, int32_t start, int32_t end,
                             int32_t kind, double rate);

    QovBase hitList;
    int32_t damageKind = 0;
    float maxRadius = 0.0f;
    int32_t damageStart = 0;
    int32_t damageEnd = 0;
    double expansionRate = 0.0;
    float progress = 0.0f;
};

QOV_DECLARE_RPC(ShockwaveRpcConstruct, &Shockwave::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(ShockwaveRpcHit, &Shockwave::local_hit, RPC::BOTH_SIDES);
