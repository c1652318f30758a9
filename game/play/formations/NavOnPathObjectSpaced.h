// A track ride whose offset comes from the enemy's place among its siblings: at every start
// the offset is the base plus the spacing times the number of live siblings before it, so a
// column closes its gaps each time it restarts. The server's count is the one every side
// rides by: a sibling the server has just removed still stands in a client's list until the
// removal arrives, so the server sends its count right behind the start it sends, and a
// client takes it in before it next moves the enemy.
#pragma once

#include "formations/NavOnPathObject.h"

class NavOnPathObjectSpaced : public NavOnPathObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // After the ride's: base and spacing.
    void netSerializeState(Packet* packet) override;
    void onStart(float x, float y, float z, float heading) override;

    // The live (not deleted, not disabled) siblings before the object in its parent's list;
    // 0 without a parent.
    static int32_t liveSiblingsBefore(const QovBase* object);

    // Call on every side.
    void setup(BezierPathObject* pathObject, float base, float spacing);
    void local_setup(BezierPathObject* pathObject, float base, float spacing);
    // The place (live siblings before the enemy) the offset is taken from: a count of
    // siblings, never beyond this (another changes nothing).
    static constexpr int32_t kMaxPlace = 4096;
    void setPlace(int32_t place);
    void local_setPlace(int32_t place);

    float base = 0.0f;
    float spacing = 0.0f;
};

QOV_DECLARE_RPC(NavOnPathObjectSpacedRpcSetup, &NavOnPathObjectSpaced::local_setup, RPC::BOTH_SIDES);
QOV_DECLARE_RPC_RANGED(NavOnPathObjectSpacedRpcSetPlace, &NavOnPathObjectSpaced::local_setPlace, RPC::BOTH_SIDES,
                       {0, 0, NavOnPathObjectSpaced::kMaxPlace});
