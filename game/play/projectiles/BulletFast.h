// The machine guns' streaks: a long sprite at constant velocity that hits along a segment
// behind its tip. On a hit it stops testing, flies on with its front cut off at the hit point
// (clients) and is removed by the server once its tail has passed it. A streak with a player
// owner hurts enemies, one without hurts players. The kinds (gatling, hypergun, railgun,
// microgun, thick laser, corn) give the values, the sprite and the hit flash.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/RpcCall.h"
#include "projectiles/Bullet.h"

class Quad;

class BulletFast : public Bullet {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The drawn length of a streak whose sprite is not loaded (runs without resources).
    static constexpr float kFallbackLength = 64.0f;
    static constexpr float kNoStop = 99999.0f;

    BulletFast();

    // Call on every side: owner (none for enemy fire), start (x and y as halves, z arrives as
    // 0), direction and speed.
    void construct(PlayerInfo* owner, float x, float y, float z, float angle, float speed);
    virtual void local_construct(PlayerInfo* owner, float x, float y, float z, float angle, float speed);
    void local_constructCall(PlayerInfo* owner, const RpcPosition& at, float angle, float speed);
    // Call on every side, sent by the server's tick on a hit: stopped at that travelled distance.
    void stop(float distance);
    void local_stop(float distance);

    void tick(double time, double dt) override;
    // After GameObject's: velocity x/y, stop distance, travelled, speed (halves), stopped.
    void netSerializeState(Packet* packet) override;

    // The kind's sprite: the skin shows a clipped copy of it; its width is the drawn length.
    void setSprite(const char16_t* name);
    float drawnLength() const;
    // The hit segment's length now: the smaller of the way flown and the hit fraction of the
    // drawn length (both scaled), but never shorter than `step`, the way flown in this frame:
    // at a low frame rate a fast streak steps farther than its hit fraction, and the segments
    // of two frames must still join, or a bird the streak is drawn passing through is missed.
    float hitLength(float step) const;

    // --- Data (in this order) ---
    bool bClipBack = true;
    bool bClipFront = true;
    float hitLengthFraction = 0.8f;
    float beamWidth = 0.0f;
    float widthFactor = 1.0f;
    float bulletScale = 1.0f;
    bool bStopped = false;
    bool bHitsEnemies = false;
    V3 velocity;
    float stopDistance = kNoStop;
    float travelled = 0.0f;
    float speed = 0.0f;
    Quad* refSprite = nullptr; // the kind's sprite (null without resources)
};

QOV_DECLARE_RPC(BulletFastRpcConstruct, &BulletFast::local_constructCall, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(BulletFastRpcStop, &BulletFast::local_stop, RPC::BOTH_SIDES);
