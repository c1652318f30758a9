// The base of every pickup (coins, food, popcorn, gift boxes, atoms, keys, the cave plant's
// fruit). Only the server decides a collection: each tick it tests the players' circles
// against the pickup and sends the collect call, whose body runs on every side, credits the
// pickup's points to the collecting player and lets the server remove the pickup. A pickup
// may be reserved for one player (its collector), whom alone the sweep accepts.
//
// Creation, everywhere: create, register, the subclass's construct call (its motion and kind,
// drawn from the shared numbers on every side), both post-replicates, then the container's
// add-child. Kinds read from a peer (construct calls and joining states) are range-checked:
// a bad one refuses the call or the state instead of reaching the fatal "Unknown type.".
#pragma once

#include <cstdint>

#include "controller/PlayerInfo.h" // the collect call carries a player record
#include "object/ReferenceLink.h"
#include "object/RpcCall.h"
#include "world/GameObject.h"

class GameController;
class Texture;
class Stats;

class Collectible : public GameObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    // The share of the bounding radius that reaches a ship's circle.
    static constexpr float kReach = 0.75f;

    Collectible();
    ~Collectible() override;

    // Runs the object's own tick, then (server only) the pickup sweep.
    void tick(double time, double dt) override;
    // After GameObject's: the collector (a player record or none).
    void netSerializeState(Packet* packet) override;

    // The collection on every side: the points to the circle owner's player; the server
    // removes the pickup. Subclasses run this first and add what they give.
    virtual void collect(CollisionCircle* circle);

    // Calls on every side.
    void rpcCollect(CollisionCircle* circle);
    void setCollector(PlayerInfo* player);
    void local_collect(CollisionCircle* circle);
    void local_setCollector(PlayerInfo* player);

    // The first player circle that reaches the pickup this tick (server), or null: enabled,
    // on screen, owner awake, not excluded, the collector's when the pickup has one.
    CollisionCircle* findCollector() const;
    // The reach of the pickup: its share of the bounding radius at the game's view scale.
    float reach() const;
    // The player record of a circle's owner, or null.
    static PlayerInfo* playerOf(CollisionCircle* circle);
    // Whether the pickup lies wholly outside the visible area (the server's removal test of
    // pickups that leave the play field).
    bool isOffScreen(const float* area) const;

    // The frame sheets of the pickups: a sheet by name (null without resources), the number
    // of its frames, and a frame shown on a drawable (set only when it differs).
    static Texture* findSheet(const char16_t* name);
    static int32_t frameCount(const Texture* sheet);
    static void showFrame(Renderable* r, Texture* sheet, int32_t frame);
    // The statistics the pickups count (the running wave's).
    static Stats* stats();

    ReferenceLink collector{this};
};

QOV_DECLARE_RPC(CollectibleRpcCollect, &Collectible::local_collect, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(CollectibleRpcSetCollector, &Collectible::local_setCollector, RPC::BOTH_SIDES);

// The game controller of the running role, or null (pickups outside a game do nothing).
GameController* pickupGame();
