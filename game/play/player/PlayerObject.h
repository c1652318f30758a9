// The player's ship: a game object made on every side by its player's record, steered by the
// record's controls, with a heat reserve that its weapon drains, six dock places for
// satellites, a recoil, a speech bubble and the looks of the spaceship body.
//
// Motion: the server places the ship at its player's target position, held inside the
// controller's ship area; the client that serves the player draws its own ship at the record's
// delayed position, so what the player sees lags by the connection's latency exactly as the
// server's view does; other clients take the position the ship's state carries.
//
// States: 3 normal flight, 4 destruction (the ship is hidden and lets go of its satellites), 5
// zombie (a network game's ship whose player has no life left: it flies along and fires when
// the player presses fire, takes no damage and scores nothing, as its player is told). The
// weapon fires in states 3 and 5. The ship starts in state 3.
//
// Losing the ship costs weapon power (powerAfterLoss): p - 4 (p - 5 above 10), but never below
// half of p; on a boss wave a ship keeps at least 2 (never more than it had). The missile
// button launches the super weapon (SuperWeapon) while missiles are left. Crashes, into an
// enemy or into a level's terrain (the level view's solid test), deal 5000 to both sides, the
// terrain taking nothing. A ship back from a loss takes no harm of any kind from the frame it
// flies again until its ring has gone (three seconds), and comes back where its player's
// controls hold it; a ship that comes out of a crash whole (in its ring, a test's invincible
// ship, or a zombie playing along after its last life) crashes once per contact.
//
// The weapon is a seam: `weapon` may be null (no weapon class installed, or between a swap),
// and everything that reads it skips what is missing. The weapon of a type is made by
// `Weapon::createForPlayer`.
#pragma once

#include <cstdint>
#include <vector>

#include "base/WString.h"
#include "controller/PlayerShip.h"
#include "math/V3.h"
#include "object/ReferenceLink.h"
#include "object/RpcCall.h"
#include "weapons/WeaponHost.h"
#include "world/GameObject.h"

class PlayerInfo;
class Sound;
class SpaceshipModel;
class SpeechBubble;
class Weapon;

class PlayerObject : public GameObject, public WeaponHost, public PlayerShip {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    enum ShipState : int32_t { STATE_FLYING = 3, STATE_DESTROYED = 4, STATE_ZOMBIE = 5 };
    // The heat reserve counter of a cold weapon.
    static constexpr int32_t kHeatFull = 1000000;
    // The reserve refills a third a second, full from spent in three seconds: slower than any
    // gun drains it with the button held (the starting gun at its lowest power takes about
    // half a reserve a second), so a held button overheats and a tapped one need not.
    static constexpr float kHeatRefillPerSecond = 1.0f / 3.0f;
    // A ship lost for good in a network game turns zombie this long after its loss.
    static constexpr double kZombieDelay = 1.0;
    // A lost ship with lives left flies again after this, shown with its ring.
    static constexpr double kRespawnDelay = 2.0;
    static constexpr double kRespawnRingTime = 3.0;
    // Damage of a crash into an enemy, to both sides.
    static constexpr int32_t kCrashDamage = 5000;
    // The ship's collision circle.
    static constexpr float kCircleRadius = 16.0f;
    // The speech bubble's tail sits this far above the ship; the bubble keeps this far inside
    // the visible area's edges.
    static constexpr float kSpeechOffsetY = 48.0f;
    static constexpr float kSpeechEdgeMargin = 5.0f;
    // Half the ship's picture: a bubble kept inside the area stays this far off the ship's centre.
    static constexpr float kSpeechShipClearance = 32.0f;

    // Where the six docks sit on the ship (ship units, forward = +x, port = +y), which dock
    // must be filled first (-1: none) and which extra switches an optional dock on (-1: always).
    struct DockPlace {
        float x, y;
        int32_t after;
        int32_t unlockable;
    };
    static constexpr int32_t kDockCount = 6;
    static const DockPlace kDockPlaces[kDockCount];

    // The weapon power a ship keeps when it is lost at power p.
    static int32_t powerAfterLoss(int32_t p, bool bossWave);

    PlayerObject();
    // Destroys the weapon, the looks and the speech bubble (none is a tree child).
    ~PlayerObject() override;

    // The ship of a player, made on every side inside the record's set-up: new, registered,
    // set up with the record, both post-replicates, hung into the controller's player layer,
    // weapon type 10 at level 0. Returns it (the record points its ship link at it).
    static PlayerObject* createFor(PlayerInfo* info);

    // Set-up on every side: owner, docks (the optional ones disabled unless their extra is on
    // at the game's start), the body's paint from defaults, state 3.
    void setup(PlayerInfo* info);
    virtual void local_setup(PlayerInfo* info);

    void tick(double time, double dt) override;
    void render() override;
    // After GameObject's: the weapon (reference), weapon type and level, heat counter,
    // overheated flag, recoil, dock-disabled bits, the ship's state, the docks (references).
    void netSerializeState(Packet* packet) override;
    // The ship's circles join the players' circle list (what enemy fire and pickups test).
    void netPostReplicate() override;
    // A hit explodes the ship (server): state 4; returns the damage taken (all of it).
    int32_t damage(GameObject* source, int32_t amount, uint32_t damageTypes, bool capped, float x, float y, float z,
                   CollisionCircle* circle) override;
    // 5000 damage to the other circle's owner from the ship and to the ship from the other
    // (a crash into terrain has no other circle: only the ship is hurt). A protected ship
    // comes out of a crash whole: it crashes into what it touches once, when the contact
    // begins, not again in every frame the contact lasts.
    void onCrashCollision(CollisionCircle* own, CollisionCircle* other) override;
    // Safe from every harm: back from a loss while the ring shows, or made invincible.
    bool isProtected() const;
    // State entry on every side (3 shown, 4 exploded and undocked, 5 zombie tip).
    void local_onStateChange() override;

    // The heat reserve: 1 cold, 0 spent. Overheated from reaching 0 until back at 1.
    float getHeatReserve() const { return float(heatReserve) / float(kHeatFull); }
    bool isOverheated() const { return bOverheated; }
    // Clamped to [0, 1].
    void setHeatReserve(float reserve);
    // One step of the reserve's refill (part of the ship's tick).
    void tickHeat(double dt);
    void local_setHeatReserve(float reserve);

    // A kick backwards along the ship's facing: kept when at least as strong as the current one.
    void addRecoil(float amount, float second);
    void local_addRecoil(float amount, float second);

    // Gives the ship a weapon of the type at the level (raised to 5 in a solo or two-player game
    // with the maximum-power extra); counts the change into the medal tally of a local game.
    void setWeapon(int32_t type, int32_t level);
    virtual void local_setWeapon(int32_t type, int32_t level);
    // The weapon's power level, -1 without a weapon.
    int32_t getPowerLevel() const override;
    // The weapon as a weapon (null: none).
    Weapon* currentWeapon() const;

    // What the weapon asks of its ship.
    GameObject* hostObject() override { return this; }
    bool canFireWeapon() const override { return (state == STATE_FLYING || state == STATE_ZOMBIE) && !bOverheated; }
    float weaponHeatReserve() const override { return getHeatReserve(); }
    void sendHeatReserve(float reserve) override { setHeatReserve(reserve); }
    void sendRecoil(float amount, float second) override { addRecoil(amount, second); }

    // The circle marked primary, or null.
    CollisionCircle* getPrimaryCircle();
    // The ship's ring for that many seconds (visual; the ring effect joins with the effects).
    void showRing(double seconds);
    void local_showRing(double seconds);
    // A speech bubble beside the ship (clients only): a text id >= 1 shows that text of the
    // peer's language, else the text; duration 0 gives 0.1 s per character, at least 2.5 s;
    // an empty text clears the bubble.
    void showSpeech(int32_t textId, const WString& text, double duration) override;
    void local_showSpeech(int32_t textId, const WString& text, double duration);

    // The ship's part of a saved game: weapon type and power level. Writing also keeps the
    // power level in the current profile. A read value out of range fails the snapshot.
    void serializeSavegame(int32_t mode, Packet* packet) override;
    bool isLost() const override { return state == STATE_DESTROYED; }
    // The model's paint words and paint-job textures (PlayerShip); nothing while the ship has
    // no model (its model takes its player's kept paint when it is made).
    void setPaintColours(const uint32_t (&colours)[9]) override;
    void setPaintjob(int32_t a, int32_t b, int32_t c) override;

    // The world position of a dock's place (scroll-angle facing).
    V3 dockPosition(int32_t dock) const;
    // The ship's reference point (its position without the recoil).
    V3 referencePoint() const;

    PlayerInfo* player() const;
    // The model, made where it is first needed when the ship reached this side by replication
    // (its set-up, which makes it, ran on the sending side only), in the paint its player's
    // record keeps.
    SpaceshipModel* looks();
    // The model where the ship is, banked, hidden while destroyed, its drawn transform made.
    void placeModel(double time, double dt);
    // Clients: the position the server last gave the ship (for ships of other players).
    void local_setPosition(const RpcPosition& at);

    // --- Data ---
    SpaceshipModel* model = nullptr; // the ship's looks (local, not a tree child)
    GameObject* weapon = nullptr;    // not a tree child; may be null
    int32_t weaponType = -1;
    int32_t weaponPowerLevel = 0;
    int32_t heatReserve = kHeatFull;
    bool bOverheated = false;
    float recoil = 0.0f;       // units along the facing; decays to 0
    float recoilStart = 0.0f;  // the kick it decays from
    float recoilSecond = 0.0f; // the kick's decay rate (kicks per second)
    V3 serverPosition;         // clients: the server's last position of the ship
    double ringTime = 0.0;     // seconds the ring is still shown; the ship takes no damage meanwhile
    // What destroyed the ship last (server): its class, number and place in that frame (none
    // for a crash into the terrain), and where the ship was.
    const RuntimeClass* lostToClass = nullptr;
    int32_t lostToUid = -1;
    V3 lostToPosition;
    V3 lostAt;
    bool dockDisabled[kDockCount] = {};
    int32_t highlightedDock = -1; // the dock offered to a nearby satellite (-1: none)
    QovBase effects;              // attached effects (the ring)
    QovBase docks;                // the six satellite docks (Dock), built in the set-up
    SpeechBubble* speech = nullptr;
    double stateTime = 0.0;       // seconds in the current state
    Sound* soundOverheat = nullptr;
    Sound* soundExplosion = nullptr;
    Sound* soundSpeech = nullptr;

    // The body's tilt: the player's normalised speed across the ship's heading, positive
    // towards the heading's right, so that the ship banks into its sideways moves whatever
    // the direction the play field scrolls in (moving right on a field scrolling up banks
    // right, as moving down does on one scrolling right).
    float bankTilt() const;
    static float bankTilt(float velocityX, float velocityY, float heading);

    // The bubble the ship shows now (null: none).
    SpeechBubble* speechBubble() const;

private:
    // Clients: the ship's explosion, a local burst in the layer.
    void showExplosion(QovBase* layer);
    void createWeapon(int32_t type, int32_t level);
    void dropWeapon();
    void tickMotion(double dt);
    // Server: terrain crashes and the super weapon.
    void showRingOnReturn();
    void tickServer();
    void losePower();
    // The bubble's place beside the ship, kept on the visible area: it grows to the right of
    // its tail, or to the left (mirrored) where the right edge leaves no room, and it is pushed
    // inside the edges where even that is not enough (a ship in a corner).
    void placeSpeech(SpeechBubble* bubble) const;
    ReferenceLink weaponLink_{this};
    ReferenceLink speechLink_{this};
    bool bLost_ = false; // server: lost, and the ring not yet shown for its return
    std::vector<int32_t> contacts_; // server: what the ship's circle touched at the last crash test
};

QOV_DECLARE_RPC(PlayerObjectRpcSetup, &PlayerObject::local_setup, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerObjectRpcSetHeatReserve, &PlayerObject::local_setHeatReserve, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerObjectRpcAddRecoil, &PlayerObject::local_addRecoil, RPC::BOTH_SIDES);
// A weapon type from a peer outside the weapon types is refused (the connection with it).
class PlayerObjectRpcSetWeapon final
    : public RpcCall<PlayerObjectRpcSetWeapon, &PlayerObject::local_setWeapon, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
QOV_DECLARE_RPC(PlayerObjectRpcShowRing, &PlayerObject::local_showRing, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerObjectRpcShowSpeech, &PlayerObject::local_showSpeech, RPC::CLIENTS_ONLY);
QOV_DECLARE_RPC(PlayerObjectRpcSetPosition, &PlayerObject::local_setPosition, RPC::CLIENTS_ONLY);
