// A Laser Cannon outlet: at each shot one straight band from its place on the ship, the
// nearest enemy circle in it takes the outlet's damage at once, and every client draws a laser
// streak to the point hit (or across the screen's height). Four strength kinds share this code
// and differ only in their constructor values (kind, damage, half-width of the band).
//
// Where things run: the band test and the hit are the server's; the set-up runs on every side;
// the streak reaches the clients as a call and is drawn there only. The band's length (the
// visible height) and every hit test come from the server's screen.
#pragma once

#include <cstdint>

#include "controller/PlayerInfo.h" // complete: the set-up call carries the owner
#include "object/RpcCall.h"
#include "projectiles/outlets/Outlet.h"

class OutletLaser : public Outlet {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Kind 0: damage 100, half-width 4.
    OutletLaser();

    // Children and state, then the direction from the ship.
    void tick(double time, double dt) override;
    // After GameObject's: angleOffset (half).
    void netSerializeState(Packet* packet) override;

    // Server only (fatal elsewhere): the band test of one shot (see the source).
    virtual void server_onFire();
    // On every side: owner, offset in ship coordinates and direction.
    virtual void setup(PlayerInfo* owner, float x, float y, float z, float angleOffset);

    // Calls: set-up on every side; the streak on clients.
    void rpcSetup(PlayerInfo* owner, float x, float y, float angleOffset);
    void showBeam(bool bHit, float length, float impactAngle);
    void local_setupCall(PlayerInfo* owner, float x, float y, float angleOffset);
    void local_showBeam(bool bHit, float length, float impactAngle);

    // --- Data (in this order) ---
    int32_t kind = 0;
    float halfWidth = 4.0f;
    float angleOffset = 0.0f;

protected:
    OutletLaser(int32_t kind, int32_t damage, float halfWidth);
};

QOV_DECLARE_RPC(OutletLaserRpcSetup, &OutletLaser::local_setupCall, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(OutletLaserRpcShowBeam, &OutletLaser::local_showBeam, RPC::CLIENTS_ONLY);
