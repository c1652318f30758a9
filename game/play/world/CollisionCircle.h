// The shape by which game objects hit and are hit: a circle at an offset in its owner's frame,
// scaled with the owner, that remembers where it was at the start of the frame so fast
// objects are tested along their path. All tests are in the plane; z is carried but never
// sent over the network.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/ObjectRef.h"
#include "object/QovBase.h"
#include "object/RpcCall.h"

class CircleEntry;
class FontQuad;
class GameObject;
class Skin;

class CollisionCircle : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    CollisionCircle();
    ~CollisionCircle() override;

    // After the child list: owner, bEnabled, bPrimary, bExcluded, offset x/y and baseRadius
    // (halves), damageFactor (raw 32 bits), position x/y (halves). A reading side sets
    // previousPosition = position and the radius from the owner's scale.
    void netSerializeState(Packet* packet) override;

    // Stores owner, offset and radius, then updates. The first placed position is also the
    // previous one, so the first swept test does not sweep in from the origin.
    virtual void local_setup(GameObject* owner, float x, float y, float z, float radius);

    // The first update of an engine frame keeps the old position as previousPosition; then
    // position and radius follow the owner and bOnScreen the game's visible area.
    void update();
    // Makes the current position the previous one as well (an object placed, not moved).
    void resetSweep();
    // Fetches the circle lists' entries that update() files anew.
    void prefetchEntries() const;
    // The lines a move of the owner reads of the circle: its owner's address through the
    // lists' entries (the object base before them is left out), and its links where more
    // circles follow it (the owner's walk over its circles stops at the last one).
    void prefetchMove(bool bLinks) const {
        if (bLinks) prefetchLines(this, &bDisabled + 1);
        prefetchLines(owner.targetSlot(), &listEntries_ + 1);
    }

    // (radius + r)^2 > |p - position|^2, strictly, in single precision.
    bool overlaps(const V3& p, float r) const {
        const float dx = p.x - position.x, dy = p.y - position.y, dz = p.z - position.z;
        const float rr = radius + r;
        return rr * rr > dx * dx + dy * dy + dz * dz;
    }
    // overlaps along this frame's path: from the current position back towards the previous
    // one in steps of at most a diameter (never reaching the previous position itself).
    bool sweepTest(const V3& p, float r) const;
    bool sweepTestCircle(const CollisionCircle* other) const;
    // A straight beam from `origin` along `angle`, `length` long and 2 * halfWidth wide.
    // distance and hitAngle are written only where given.
    bool beamTest(const V3& origin, float angle, float length, float halfWidth, bool useSweep, float* distance,
                  float* hitAngle) const;
    // In front of the origin within the opening (the comparison uses sin of half the opening).
    bool isInCone(const V3& origin, float angle, float opening, bool usePrevious) const;
    // What the debug drawing draws with, looked up once for all the circles of a frame.
    struct DebugLooks {
        Skin* circle = nullptr;   // "debugCircle:0"
        FontQuad* font = nullptr; // "fontTiny", optional
    };
    static DebugLooks findDebugLooks();
    // Draws the circle with the looks' circle sprite and its damage factor when it is not 1.
    void renderDebug(const DebugLooks& looks);

    // Calls on every side.
    void setup(GameObject* owner, float x, float y, float z, float radius);
    void setDamageFactor(float factor);
    void rpcDamageOwner(GameObject* source, int32_t amount, int32_t damageTypes, bool capped, float x, float y,
                        float z);
    // Bodies.
    void local_setupCall(GameObject* owner, float x, float y, float radius);
    void local_setEnabled(bool v) { bEnabled = v; }
    void local_setPrimary(bool v) { bPrimary = v; }
    void local_setExcluded(bool v) { bExcluded = v; }
    void local_setDamageFactor(float v) { damageFactor = v; }
    void local_damageOwner(GameObject* source, int32_t amount, int32_t damageTypes, bool capped, float x, float y);

    // Not owned (the owner owns the circle); a peer names it, so it empties when that object goes.
    // First, so that the reference's links (which a move and a hit test never read) come before
    // its target and the fields those read, and these lie in one short stretch.
    ObjectRef<GameObject> owner;
    V3 position;
    float radius = 0.0f;
    bool bEnabled = true;
    bool bPrimary = false;
    bool bExcluded = false;
    float damageFactor = 1.0f;
    bool bOnScreen = false;
    V3 previousPosition;
    int32_t lastUpdateFrame = -1;
    V3 offset;
    float baseRadius = 0.0f;

private:
    friend class CircleEntry;
    friend class CircleList;
    // The position, previous position or radius changed: the lists holding the circle file it anew.
    void moved();
    CircleEntry* listEntries_ = nullptr; // the circle lists' nodes that name this circle
};

QOV_DECLARE_RPC(CollisionCircleRpcSetup, &CollisionCircle::local_setupCall, RPC::BOTH_SIDES);
// The next three calls are sent by no side of this game (each side runs their bodies itself);
// they stay registered, as a peer may send them.
QOV_DECLARE_RPC(CollisionCircleRpcSetEnabled, &CollisionCircle::local_setEnabled, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(CollisionCircleRpcSetPrimary, &CollisionCircle::local_setPrimary, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(CollisionCircleRpcSetExcluded, &CollisionCircle::local_setExcluded, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(CollisionCircleRpcSetDamageFactor, &CollisionCircle::local_setDamageFactor, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(CollisionCircleRpcDamageOwner, &CollisionCircle::local_damageOwner, RPC::BOTH_SIDES);
