// An outlet of a continuous-beam weapon (Positron Stream, Lightning Fryer, Plasma Rifle): one
// beam fixed to the ship. While the fire button is held the beam is on and drawn every frame
// from the muzzle to its target's edge or to the edge of the screen; at each firing interval
// the server searches the enemy circles in the outlet's cone once and deals one hit.
//
// Where things run: the hit test, the damage and the choice of target are the server's
// (server_onFire). Switching on and off, the target and the set-up reach every side as calls;
// the target changes only through setTarget from the server (or is forgotten when its circle
// goes or the beam switches off). Clients build the visual, the flares and the sound from that
// state and never decide anything; the flare flicker and the wobble are local draws.
#pragma once

#include <cstdint>

#include "controller/PlayerInfo.h" // complete: the set-up call carries the owner
#include "fx/SoundSource.h"
#include "interpolation/InterpolatedValue.h"
#include "object/ReferenceLink.h"
#include "object/RpcCall.h"
#include "projectiles/outlets/Outlet.h"

class BeamVisual;
class Sound;

class OutletContinuous : public Outlet {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Recomputes the direction from the ship; on clients moves the visual, flares and sound.
    void tick(double time, double dt) override;
    // The children before or after the outlet as GameObject does; the hit cone in debug view.
    void render() override;
    // After GameObject's: angleOffset, coneAngle (halves), bOn, damage (int), power (half).
    void netSerializeState(Packet* packet) override;

    // Server only (fatal elsewhere): the hit test of one interval (see the source).
    virtual void server_onFire(bool bDealDamage);
    // On every side: owner, offset in ship coordinates, direction, cone, damage and look.
    virtual void setup(PlayerInfo* owner, float x, float y, float z, float angleOffset, float coneAngle, int32_t damage,
                       float power);

    // Calls on every side.
    void setOn(bool on);
    void setTarget(CollisionCircle* circle);
    void rpcSetup(PlayerInfo* owner, float x, float y, float angleOffset, float coneAngle, int32_t damage, float power);
    // Their bodies.
    void local_setOn(bool on);
    void local_setTarget(CollisionCircle* circle);
    void local_setupCall(PlayerInfo* owner, float x, float y, float angleOffset, float coneAngle, int32_t damage,
                         float power);

    CollisionCircle* currentTarget() const;
    // The pitch of the beam's sounds: 0.85 + 0.3 power.
    float soundPitch() const { return 0.85f + 0.3f * power; }

    // --- Data (in this order) ---
    BeamVisual* beam = nullptr;        // child; clients only
    Renderable* muzzleFlare = nullptr; // child; clients only
    Renderable* hitFlare = nullptr;    // child; clients only
    Sound* missSound = nullptr;
    Sound* hitSound = nullptr;
    float flareScale = 1.0f;
    float widthFollowsPower = 1.0f;
    float power = 0.0f;
    InterpolatedValue wobble{0.0f, 20.0f, 1, true, false};
    ReferenceLink target{this};
    SoundSource sound;
    float angleOffset = 0.0f;
    float coneAngle = 0.0f;
    bool bOn = false;

    // The kind's looks, set by its constructor before the visuals are made.
    uint32_t glintColour = 0xFFFFFFFFu;

protected:
    // The kind's damage kind, sounds and flare look; the visual (made by the kind) and the
    // flares exist only where the running role is not the server.
    using VisualMaker = BeamVisual* (*)();
    OutletContinuous(uint32_t damageKind, const char16_t* missName, const char16_t* hitName, float flareScale,
                     float widthFollowsPower, VisualMaker makeVisual, const char16_t* flareName, uint32_t glintColour);
    ~OutletContinuous() override;
    // Every kind's hit: the damage, then on clients two glints of the kind's colour.
    void hitWithGlints(CollisionCircle* circle, float x, float y, float z);

private:
    void startSound(Sound* which);
};

QOV_DECLARE_RPC(OutletContinuousRpcSetOn, &OutletContinuous::local_setOn, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(OutletContinuousRpcSetTarget, &OutletContinuous::local_setTarget, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(OutletContinuousRpcSetup, &OutletContinuous::local_setupCall, RPC::BOTH_SIDES);
