// The base of the thirteen main guns a player's ship can carry. The ship keeps exactly one
// weapon (not a tree child), ticks and draws it, carries its reference in its state and
// destroys it when it changes weapons or goes.
//
// Where things run: the server decides when the weapon fires (the fire button held, the ship
// flying and not overheated, the refire delay after the last shot or the auto-fire interval of
// a held button), lowers the ship's heat reserve and sends the fire call; its body, the
// concrete weapon's local_fire, runs on every side with the same arguments (rounded on the
// sender to what receivers decode, z 0), so every side creates the same bullets in the same
// order. The attach and power-level calls run on every side too; the profile's power field
// and the per-second statistics are written on the server of a local game only.
//
// Weapon types 0 to 12 are made by createByType through the table in WeaponTypes.cpp; any
// other type is a broken invariant (fatal "Unknown weapon type."). A type that comes from a
// peer is checked with isValidType before it gets there.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "controller/PlayerInfo.h" // complete: calls carry the owner
#include "controller/Spawn.h"
#include "object/RpcCall.h"
#include "world/GameObject.h"

class BasicLink;
class Bullet;
class BulletFast;
class GameController;
class Sound;
class WeaponHost;

class Weapon : public GameObject {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int32_t kTypeCount = 13;
    static constexpr int32_t kNoWeapon = 13;
    static constexpr double kDefaultRefireDelay = 0.15;

    Weapon();
    ~Weapon() override;

    // A new, unregistered weapon of the type; null for a type whose class this program lacks.
    // Fatal for a type outside 0 to 12.
    static Weapon* createByType(int32_t type);
    static bool isValidType(int32_t type) { return type >= 0 && type < kTypeCount; }
    // The ship's weapon change, inside its call on every side: the weapon of the type, made,
    // registered, attached to the player, both post-replicates, then the level. Null when the
    // type has no class here or no role runs.
    static Weapon* createForPlayer(PlayerInfo* owner, int32_t type, int32_t level);

    // Server: the firing decision and the statistics (see the file's head), then the children.
    void tick(double time, double dt) override;
    // After GameObject's: power level (int), heat per shot (half); the shot counter (int) for
    // the weapons that keep one.
    void netSerializeState(Packet* packet) override;

    // --- Operations, in order ---
    // One shot from the owning ship: the fire call with the ship's position and direction.
    virtual void fire();
    virtual void onFireStart();
    virtual void onFireStop();
    // On every side: the player owner, then power level 0.
    virtual void attach(PlayerInfo* owner);
    // Body of the fire call: creates the bullets. Empty here.
    virtual void local_fire(float x, float y, float z, float angle);
    // On every side: the level; on the server the profile's power field in a local game.
    virtual void setPowerLevel(int32_t level);

    int32_t getPowerLevel() const { return powerLevel; }

    // One bullet of a volley as a weapon's table gives it: its kind (the weapon's own
    // numbering), its offset (forward, side) in the ship's frame and its angle relative to the
    // fire angle. `volley` lists the bullets the next shot creates, in creation order, for the
    // current power level and shot counter (none here and for weapons without a fixed table).
    struct VolleyShot {
        int32_t kind;
        float forward, side, angle;
    };
    static constexpr int32_t kMaxVolley = 32;
    virtual int32_t volley(VolleyShot* out, int32_t capacity) const;

    // --- Calls on every side ---
    void fireAt(float x, float y, float z, float angle);
    void rpcAttach(PlayerInfo* owner);
    void rpcSetPowerLevel(int32_t level);
    void local_fireAt(const RpcPosition& at, float angle);

    // --- Helpers for the concrete weapons ---
    // The owning player record and its ship's weapon side (null: none).
    PlayerInfo* playerInfo() const;
    WeaponHost* host() const;
    static GameController* controller();
    // The start of a volley's bullet: (x, y, z) plus (forward, side, 0) turned by the angle.
    static V3 volleyPoint(float x, float y, float z, float angle, float forward, float side);
    // The layer the player's shots fly in (null: no game).
    static QovBase* playerShotLayer();
    // A new bullet entering the game through its construct call, into the player shot layer
    // (false: no role or no game; the bullet is deleted).
    template <class B, class Construct> static bool launchBullet(B* bullet, Construct construct) {
        return spawnInLayer(playerShotLayer(), bullet, construct);
    }
    // The pitch offset of the firing sound that most weapons use: 0.5 x clamp(level / 10) -
    // 0.25, from -0.25 at level 0 to +0.25 at level 10 and above.
    static float standardPitch(int32_t level);
    // The firing sound at the position with both pitch bounds at p (nothing on the server).
    static void playFireSound(Sound* sound, float x, float y, float z, float pitch);
    // One streak of a volley: registered, constructed for the weapon's player from the shot's
    // start, at the fire angle plus the shot's angle and the speed, then released.
    void fireFastBullet(BulletFast* bullet, float x, float y, float z, float angle, const VolleyShot& shot,
                        float speed);
    // A muzzle flare (made by the caller, null allowed) into the flash layer where effects show.
    static void addMuzzleFlare(BasicLink* flare);
    // The recoil call on the owning ship.
    void kickShip(float amount, float second);

    // --- Data (in this order) ---
    int32_t weaponType = kNoWeapon;
    double autoFireInterval = 1.0;
    double refireDelay = kDefaultRefireDelay;
    double lastFireTime = 0.0;
    double holdTime = 0.0;
    float heatPerShot = 0.0f;
    bool bFiring = false;
    int32_t powerLevel = -1;
    double statsTimer = 0.0;
    double statsInterval = 1.0;
    // Volleys fired by this weapon object, +1 at the end of every volley on every side; kept
    // and replicated only by the weapons that set bHasShotCounter.
    int32_t shotCounter = 0;
    bool bHasShotCounter = false;
};

QOV_DECLARE_RPC(WeaponRpcFireAt, &Weapon::local_fireAt, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(WeaponRpcAttach, &Weapon::attach, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(WeaponRpcSetPowerLevel, &Weapon::setPowerLevel, RPC::BOTH_SIDES);
