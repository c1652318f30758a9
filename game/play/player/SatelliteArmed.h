// The base of the four satellites that fire. Installed in a dock, an armed satellite fires
// while its player holds the satellite-fire button, with its own spin-up time, firing interval
// and refire delay; it counts its ammunition and vanishes after its last shot. The server
// takes the fire decision; every shot and every change of the firing state is a call on every
// side, so every side makes the same projectiles under the same numbers.
//
// The projectiles are made through `projectileMaker`, one per kind (the microgun bullet, the
// flame, the flu glop, the rocket); a kind without one counts its shot, kicks and sounds, and
// makes nothing.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/RpcCall.h"
#include "player/Satellite.h"

class PlayerInfo;
class Renderable;
class Texture;

class SatelliteArmed : public Satellite {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Makes one projectile of the kind on every side (registered, constructed with the owner,
    // start, angle and speed, post-replicated, in the player-shot layer).
    using ProjectileMaker = void (*)(PlayerInfo* owner, const V3& start, float angle, float speed);
    static ProjectileMaker projectileMaker[kTypes];

    SatelliteArmed();
    // The fire timing (server), then the satellite's tick.
    void tick(double time, double dt) override;
    // After the satellite's: the shots used.
    void netSerializeState(Packet* packet) override;

    // Calls on every side, sent by the fire timing.
    void shoot();
    void triggerPressed();
    void triggerReleased();
    void fireStarted();
    void fireStopped();
    // Counts the shot; the server lets the satellite vanish after its last one. Kinds run this
    // first and add their projectile.
    virtual void local_shoot(const RpcPosition& at, float angle);
    virtual void local_triggerPressed() {}
    virtual void local_triggerReleased() {}
    virtual void local_fireStarted() {}
    virtual void local_fireStopped() {}

    // The server's fire timing of one tick.
    void tickFire(double time, double dt);
    // Whether the satellite's player holds the satellite-fire button with the ship in play.
    bool isTriggerHeld() const;
    // The projectile of this kind from a point in the satellite's frame, rotated by the angle.
    void makeProjectile(const V3& at, float angle, float forward, float side, float speed);
    // The gauge frame for the shots used: n frames over the capacity, at most n - 1.
    static int32_t gaugeFrame(int32_t shotsUsed, int32_t capacity, int32_t frames);
    // The gauge shows that frame of the sheet (where it is drawn).
    void updateGauge(Renderable* gauge, Texture* sheet) const;

    double spinUpTime = 0.0;
    double autoFireInterval = 1.0;
    double refireDelay = 0.1;
    int32_t ammoCapacity = 1;
    double lastFireTime = 0.0;
    double holdTime = 0.0;
    double pressTime = 0.0;
    bool bFiring = false;
    int32_t shotsUsed = 0;
};

QOV_DECLARE_RPC(SatelliteArmedRpcShot, &SatelliteArmed::local_shoot, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(SatelliteArmedRpcTriggerPressed, &SatelliteArmed::local_triggerPressed, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(SatelliteArmedRpcTriggerReleased, &SatelliteArmed::local_triggerReleased, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(SatelliteArmedRpcFireStarted, &SatelliteArmed::local_fireStarted, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(SatelliteArmedRpcFireStopped, &SatelliteArmed::local_fireStopped, RPC::BOTH_SIDES);
