// The ship's super weapon: a missile that flies ahead of the ship, or (with the alternative
// super weapon extra) a mine left where the ship was. Either goes off after its fuse and deals
// 10000 damage to every enemy circle on the screen, credited to the player who launched it.
//
// Flight and timing are this game's own choice (nothing else fixes them): the missile leaves
// at 150 units/s along the ship's facing and gains 1500 units/s each second, and goes off
// 0.6 s after launch (about 360 units ahead); the mine drifts nowhere, turns slowly and goes
// off after 1.0 s. The server launches it and lights the fuse; the flight runs on every side.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "world/GameObject.h"

class PlayerInfo;
class PlayerObject;
class Sound;

class SuperWeapon : public GameObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int32_t kDamage = 10000;
    static constexpr float kMissileSpeed = 150.0f;
    static constexpr float kMissileAcceleration = 1500.0f;
    static constexpr double kMissileFuse = 0.6;
    static constexpr double kMineFuse = 1.0;
    static constexpr float kMineTurnRate = 2.0f; // radians per second

    SuperWeapon();

    // Server: a missile (or a mine) of the ship's player from the ship's position along its
    // facing, registered, constructed and hung into the player-shot layer.
    static SuperWeapon* launch(PlayerObject* ship, bool mine);

    // Every side: owner, place, heading and kind; counts the missile in the wave's statistics
    // and plays the launch sound where the game is shown.
    void construct(PlayerInfo* owner, float x, float y, float angle, bool mine);
    void local_construct(PlayerInfo* owner, float x, float y, float angle, bool mine);

    void tick(double time, double dt) override;
    // After GameObject's: the kind, the speed and the time since launch.
    void netSerializeState(Packet* packet) override;

    // Clients: the blast's sound at the place it went off.
    void exploded(float x, float y);
    void local_exploded(float x, float y);

    bool bMine = false;
    float speed = 0.0f;
    double age = 0.0;
    bool bExploded = false;
    Sound* soundLaunch = nullptr;
    Sound* soundMine = nullptr;
    Sound* soundExplosion = nullptr;

private:
    void explode();
};

QOV_DECLARE_RPC(SuperWeaponRpcConstruct, &SuperWeapon::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(SuperWeaponRpcExplode, &SuperWeapon::local_exploded, RPC::CLIENTS_ONLY);
