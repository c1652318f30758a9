// The egg that chickens and saucers drop: it flies straight along its angle at its speed, hits
// the first player circle it touches (tested on the server, the hit a call on every side) and
// breaks there into a splat; an egg that leaves the play field is removed.
#pragma once

#include <cstdint>

#include "object/RpcCall.h"
#include "render/Renderable.h"
#include "world/CollisionCircle.h"
#include "world/GameObject.h"

class Enemy;
class Texture;

class Egg5 : public GameObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kDamage = 1;
    static constexpr float kHitMargin = 8.0f; // times the size
    static constexpr float kDropSpeed = 150.0f;

    Egg5();
    // After the game object's: velocity x/y and size (halves).
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;

    // Calls on every side.
    void construct(float x, float y, float z, float angle, float speed, float size, bool flag);
    void local_construct(float x, float y, float angle, float speed, float size, bool flag);
    void hit(CollisionCircle* circle);
    // The hit's damage to the circle's owner; off the server the splat and its sound.
    void local_hit(CollisionCircle* circle);

    // The egg dropper's attack (see VevezevEggDropper::eggSpawner): on the server, an egg from
    // (x, y) against the scroll direction (down the screen) at the drop speed, into the enemy shot layer.
    static void dropFrom(Enemy* from, float x, float y);

    V3 velocity;
    float size = 1.0f;
    bool flag = false; // carried as the callers give it; no caller sets it
};

QOV_DECLARE_RPC(Egg5RpcConstruct, &Egg5::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(Egg5RpcHit, &Egg5::local_hit, RPC::BOTH_SIDES);

// The splat of a broken egg: plays the "eggBreak" frames once at 0.75 to 1.5 per second, then
// ends itself. Local decoration, never registered.
class EggBreakEffect : public Renderable {
public:
    EggBreakEffect(float x, float y, float z);
    void tick(double time, double dt) override;

    float progress = 0.0f;
    float rate = 0.0f;
    int32_t frame = -1;
    Texture* frames_ = nullptr; // the sheet the frames are taken from (null without resources)
};
