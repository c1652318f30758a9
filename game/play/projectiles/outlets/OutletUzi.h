// A Riddler outlet: at each shot one thin ray in a randomly scattered direction around the
// ship's; the first enemy circle along it takes 80 at once, and every client draws a tracer
// from the muzzle to the point hit (or to the ray's far end) with a spark there.
//
// Where things run: the ray's direction is drawn on the server from its own effect generator
// (never replicated) and the hit is decided there; the clients get only the tracer's end
// points. The ray's length (height + width of the visible area) is the server's.
#pragma once

#include <cstdint>

#include "controller/PlayerInfo.h" // complete: the set-up call carries the owner
#include "object/RpcCall.h"
#include "projectiles/outlets/Outlet.h"

class OutletUzi : public Outlet {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    OutletUzi();

    // Children and state, then the direction from the ship.
    void tick(double time, double dt) override;
    // After GameObject's: angleOffset and spread (halves).
    void netSerializeState(Packet* packet) override;

    // Server only (fatal elsewhere): one ray (see the source).
    virtual void server_onFire();
    // On every side: owner, offset in ship coordinates, direction and scatter.
    virtual void setup(PlayerInfo* owner, float x, float y, float z, float angleOffset, float spread);

    // The ray's angle for a direction, spread and two draws of the shared generator (raw
    // states): D + s (spread / 2) u^2, u from the first draw, s = +1 when bit 0 of the second
    // draw's fraction ((state >> 16) & 1) is set, else -1.
    static float rayAngle(float direction, float spread, uint32_t firstDraw, uint32_t secondDraw);

    // Calls: set-up on every side; the tracer on clients.
    void rpcSetup(PlayerInfo* owner, float x, float y, float angleOffset, float spread);
    void showTracer(float startX, float startY, float endX, float endY);
    void local_setupCall(PlayerInfo* owner, float x, float y, float angleOffset, float spread);
    void local_showTracer(float startX, float startY, float endX, float endY);

    // --- Data (in this order) ---
    float angleOffset = 0.0f;
    float spread = 0.0f;
};

QOV_DECLARE_RPC(OutletUziRpcSetup, &OutletUzi::local_setupCall, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(OutletUziRpcShowTracer, &OutletUzi::local_showTracer, RPC::CLIENTS_ONLY);
