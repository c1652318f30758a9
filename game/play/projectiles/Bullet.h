// The base of every projectile in the game, whoever fires it (ships, satellites, enemies,
// bosses), and of the weapons' outlets: the values of one hit (damage, kinds, push, whether the
// first hit ends it, whether it counts as a shot), its player owner, and the hit itself.
//
// Where things run: a bullet is built by its class's construct call on every side, moves on
// every side, and is tested against its targets only on the server, which sends the hit. The
// hit's body runs on every side with that side's own copy of the bullet's position, so the
// damage (and the counters it feeds) agree everywhere while effect positions may differ by a
// fraction of a unit. Only the server marks a spent bullet deleted; its layer then removes it
// with the network delete.
//
// Shot statistics: a bullet with a player owner and bCountsAsShot adds one to the wave's
// shotsFired when its owner is set (on every side); each hit of a bullet with a player owner
// adds one to shotsImpacted and the damage dealt to the owner's destruction total.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "controller/PlayerInfo.h" // complete: calls carry the owner
#include "object/RpcCall.h"
#include "world/CircleList.h"
#include "world/CollisionCircle.h"
#include "world/GameObject.h"

class BasicLink;
class FlickerSprite;
class GameController;
class Skin;

class Bullet : public GameObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    Bullet();

    // The owner through the owner call on every side, then the shot counted (see above).
    // Called from the construct bodies, which run on every side.
    virtual void setPlayerOwner(PlayerInfo* owner);
    // The owning player record, or null (enemy bullets).
    PlayerInfo* playerInfo() const;

    // Body of the hit calls: the circle's owner takes the damage (this bullet as the source);
    // the server marks a bullet that ends on its first hit deleted; a player's bullet counts
    // the hit and credits the damage dealt. Classes that add hit effects call this first.
    virtual void local_hitAt(CollisionCircle* circle, float x, float y, float z);

    // Call on every side: the hit at the bullet's position on each side.
    void hit(CollisionCircle* circle);
    // Call on every side: the hit at a given position (x and y travel as halves, z arrives as
    // 0, on the sender's side too). The outlets send it.
    void hitAt(CollisionCircle* circle, float x, float y, float z);
    void local_hit(CollisionCircle* circle);
    void local_hitAtCall(CollisionCircle* circle, const RpcPosition& at);

    // --- Helpers for the concrete classes' server ticks ---
    // The running game's controller (null outside a game).
    static GameController* controller();
    // The first target circle that the point touches within the margin: a player's bullet
    // tests the controller's enemy circles (enabled, on screen, owner awake), an enemy bullet
    // the players' circles. `swept` uses the circles' swept test, else the plain overlap.
    CollisionCircle* findTarget(const V3& at, float margin, bool swept = true) const;
    // The circle list this bullet tests (enemies' for a player's bullet, players' otherwise),
    // and whether one of its entries may be hit now (enabled, on screen, owner awake).
    CircleList* targetList() const;
    static CollisionCircle* targetOf(BasicLink* entry);
    // Server: whether the bullet's bounds still meet the controller's visible area (grown by
    // the margin). Without a controller everything counts as visible.
    bool isInPlayField(float margin = 0.0f) const;
    // Position, the heading (angle and its unit vector), the sprite turned to it, visuals.
    void placeAt(float x, float y, float z, float angle);

    // --- Local effects (never registered) ---
    // Whether this side shows effects: not the server's role, and the resources are loaded
    // (runs without them draw nothing).
    static bool effectsHere();
    // The effect detail setting (1 without a configuration).
    static int32_t detailSetting();
    // Appends an effect to the controller's hit-effect layer (the flash layer is the same);
    // without one the effect is deleted.
    static void addEffect(BasicLink* effect);
    // A sprite resource by its "name:index", null where no resources are loaded.
    static Skin* findSkin(const char16_t* name);
    // A flare of the sprite that shrinks away flickering within 1 / rate seconds (null
    // where the sprite is not loaded). The caller appends it.
    static FlickerSprite* makeFlicker(const char16_t* skin, float x, float y, float z, uint32_t colour,
                                      float startScale, double rate);

    // --- Data (in this order) ---
    float impact = 1.0f;         // push-back strength of a hit (enemies scale their recoil by it)
    bool bDamageCapped = false;  // the hit object's per-hit damage cap applies
    uint32_t damageKind = 0;     // bit mask of damage kinds
    int32_t hitDamage = 1;       // damage of one hit, before the hit object's own scaling
    bool bDestroyOnHit = true;   // removed by its first hit
    bool bCountsAsShot = true;   // counts in the shot statistics when it has a player owner
};

QOV_DECLARE_RPC(BulletRpcHit, &Bullet::local_hit, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(BulletRpcHitAt, &Bullet::local_hitAtCall, RPC::BOTH_SIDES);
