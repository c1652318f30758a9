// The replicated record of one player in a running game: who the player is (network id,
// number, name), the counters (score, lives, food, missiles, the next extra-life score), the
// player's ship, the controls the player's client sends to the server, and the bookkeeping of
// kills, bonuses and chat. The server creates and registers every record; each change of a
// counter is a call that runs on the server and on every client, so every side holds the same
// values.
//
// The root object makes one dummy record (DUMMY_PLAYER_ID) at the start of every game; the
// first player to join takes it over, later ones get records of their own, and a player who
// leaves hands his back. Loops over players skip dummy records: a dummy neither blocks the loss
// of the game nor earns anything. A record handed back keeps its counters but leaves the game
// without a ship (setInGame); it waits for its player (MyRootObject::placeFor), known by his
// key (ownerToken) and never by his name, who takes it back with a new ship and sends his own
// paint for it.
//
// The work is split by concern: PlayerInfo.cpp (the record, its set-up, lives, broadcasts,
// paint, replication and saved games), PlayerControls.cpp (steering on the player's client,
// the controls message and the server's reading of it) and PlayerScoring.cpp (points, extra
// lives, the kill window, bonuses, food and chat).
//
// The ship, the bonus notices of the HUD and the ship's paint are reached through GameHooks:
// the classes behind them sit above the controller.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "math/V3.h"
#include "net/Node.h"
#include "object/QovBase.h"
#include "object/ReferenceLink.h"
#include "object/RpcCall.h"

class GameController;
class MyRootObject;
class Packet;

// The nine paint words a ship's model takes: seven paint layers, then the two exhaust colours.
struct ShipPaintColours {
    uint32_t words[9] = {};
};

class PlayerInfo : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr uint32_t DUMMY_PLAYER_ID = 0xFEFDFCFBu;
    // Names longer than this are cut by the sender: a system line "name: text" must fit a
    // message line (256) with the chat text (40) and ": ".
    static constexpr int32_t kMaxNameLength = 256 - 42;
    static constexpr int32_t kMaxChatLength = 40;
    static constexpr int32_t kBonusTypeCount = 14;
    // Kills within one window that make a multi-kill.
    static constexpr int32_t kMultikillKills = 5;
    // The first extra life per difficulty; each further one comes the same distance later.
    static constexpr int32_t kExtraLifeIntervals[3] = {1000000, 3000000, 10000000};
    // No score holds more extra-life marks than this (the smallest interval into the largest
    // score): the bound of the extra-life rule's loop.
    static constexpr int32_t kMaxExtraLifeMarks = 0x7FFFFFFF / kExtraLifeIntervals[0] + 1;
    // A touch this close to a touch button's centre (pixels) belongs to that button.
    static constexpr float kTouchButtonRadius = 55.0f;

    // The bonus types (giveBonus).
    enum BonusType : int32_t {
        BONUS_PECKING_ORDER = 0,
        BONUS_EXTRA_LIFE = 1,
        BONUS_EXTRA_MISSILE = 2,
        BONUS_MAX_POWER = 3,
        BONUS_WEAPON_SWITCH = 4,
        BONUS_FIREPOWER = 5,
        BONUS_MULTIKILL = 6,
        BONUS_CHARITY = 7,
        BONUS_SUPER_SIZE = 8,
        BONUS_CLEAN_SWEEP = 9,
        BONUS_EARLY_BIRD = 10,
        BONUS_MEDALS = 11,
        BONUS_KEY = 12,
        BONUS_SATELLITE = 13,
    };
    // The switches of the controller's unlockables that change the scoring.
    enum Handicap : int32_t {
        POINTS_INDICATOR = 12,
        HANDICAP_ONE_LIFE = 19,
        HANDICAP_NO_EXTRA_LIVES = 20,
        HANDICAP_HALF_MISSILES = 21,
        HANDICAP_NO_POWERUPS = 22,
    };
    // The states a touch is given (an input pointer's tag) when it first lands.
    enum TouchState : int32_t { TOUCH_NEW = 0, TOUCH_PAUSE = 1, TOUCH_MISSILE = 2, TOUCH_STEER = 3, TOUCH_FIRE = 4 };
    // The centres of the HUD's touch buttons in screen pixels (origin at the centre, y up):
    // pause, missile, fire. The HUD publishes them when it is built.
    static inline float touchButtonCentre[3][2] = {};

    // An entry of the position history: the desired position sent at a time.
    class HistoryEntry : public QovBase {
    public:
        double time = 0.0;
        V3 position;
    };

    // bMouseSteering starts on unless the running role is a second local player's.
    PlayerInfo();
    // Destroys the ship (the network delete of a registered one) and the position history.
    ~PlayerInfo() override;

    // Client part (steering, paint, the controls message), then the server part (the kill
    // window, the broadcasts, the controls' edges of a frame without a message).
    void tick(double time, double dt) override;
    // After the child list: player id (raw), ship (reference), name, number, paint stamp (raw),
    // out of lives (bit), score, lives, food, missiles, next extra-life score, interval. Read
    // into copies and taken whole: a counter below 0 and extra-life marks that no game sets
    // refuse it (the packet's error, the field named in the log).
    void netSerializeState(Packet* packet) override;
    // The player's part of a saved game: the record as a known object, in mode 0 score, lives,
    // food, next extra-life score and interval, in every mode the missiles, then the ship's
    // part. Reading refuses (the packet's error) negative counters and an interval of 0 or
    // less; lives above the profile's are the profile's.
    virtual void serializeSavegame(int32_t mode, Packet* packet);

    // --- Set-up and identity (PlayerInfo.cpp) ---
    void construct(uint32_t playerId, int32_t playerNumber, const WString& name);
    // On every side: the extra-life marks of the difficulty, one life with that handicap, the
    // identity, then the ship (through the createShip hook).
    virtual void local_construct(uint32_t playerId, int32_t playerNumber, const RpcText<kMaxNameLength>& name);
    void setIdentity(uint32_t playerId, const WString& name);
    void local_setIdentity(uint32_t playerId, const RpcText<kMaxNameLength>& name);
    // On every side: out of the game (a player who left), the ship goes and the controls are
    // let go; back in (a player took the record over), a new ship, and the paint is asked of
    // the player's client again (the paint stamp cleared), since the ship is his now.
    void setInGame(bool inGame);
    void local_setInGame(bool inGame);

    // --- Counters (PlayerInfo.cpp) ---
    // Ignored once out of lives; lives at or below 0 leave the player out of lives. The
    // server of a local game keeps the profile's lives in step.
    void setLives(int32_t lives);
    void local_setLives(int32_t lives);
    void setMissiles(int32_t missiles);
    void local_setMissiles(int32_t missiles);
    void local_setExtraLifeScore(int32_t nextScore, int32_t interval);
    // Whether a game can hold these marks: an interval of a difficulty and a next mark at least
    // one interval up. A peer's call, its state and a saved game are refused otherwise.
    static bool isExtraLifeRule(int32_t nextScore, int32_t interval);

    // --- Paint and broadcasts (PlayerInfo.cpp) ---
    void local_requestPaintColours(const RpcBytes<ShipPaintColours>& colours);
    void local_setPaintColours(const RpcBytes<ShipPaintColours>& colours);
    void local_requestPaintjob(int32_t a, int32_t b, int32_t c);
    void local_setPaintjob(int32_t a, int32_t b, int32_t c);
    // Server: the paint this record holds goes once more to every side, for a player who has
    // joined since it was sent; nothing while the player's client has sent none.
    void resendPaint();
    void local_setSharedAim(const RpcPosition& aim);
    void local_setLatency(float latency);

    // --- Controls (PlayerControls.cpp) ---
    // The controls message of the player's client, run on the server.
    void local_setControls(const RpcPosition& aim, const RpcPosition& target, bool fire, bool satellite, bool missile,
                           int32_t keyCode, int32_t keyChar);
    // The server's end of a frame: without a message in it, the pressed and released flags and
    // the key values are cleared (the held flags and positions stay); then the next frame.
    void finishControlsFrame();
    // Client: the desired position one latency ago from the history (entries older than a
    // second before it are dropped), its change and the normalised velocity.
    void updateDelayedPosition(double time, double dt, double latency);
    // World units per screen pixel of the game view.
    static float pixelScale(const GameController* game);
    // The ship target for the pointer's position (pointerOffsetY pixels above it off mouse).
    V3 shipTargetForPointer(float scale, bool mouseMode) const;
    // Where the ship of the player of that number starts, on every side alike (from the
    // server's play field): player 0 where a solo ship starts, the field's middle; the others
    // apart along the bottom of the field, left, right and in the middle. It is the ship's
    // place at a game's start, at a join and when a player takes a record over again.
    static V3 startPlace(int32_t number, const GameController* game);

    // --- Scoring, bonuses and chat (PlayerScoring.cpp) ---
    void addScore(int32_t points);
    // Points with the handicap bonus (64-bit, saturating at INT32_MAX), then every extra-life
    // mark the score has passed. Nothing once out of lives and nothing for a dummy.
    void local_addScore(int32_t points);
    void giveBonus(int32_t type, int32_t value);
    void local_giveBonus(int32_t type, int32_t value);
    // food = count (at least 0); at 50 (100 with half missiles) a missile and food back to 0.
    void setFood(int32_t count);
    void local_setFood(int32_t count);
    void sendChatMessage(const WString& text);
    void local_sendChatMessage(const RpcText<kMaxChatLength>& text);
    // An enemy this player killed: the kill window and, on the server, the early bird.
    void registerKill();
    // A bonus as the table gives it: its points before the handicap bonus (0: none), the
    // notice's detail line (the points with thousands separators when it has points and no
    // text of its own), the notice's colour and the sound's name. Fatal ("Unknown bonus")
    // for a type outside 0 to 13.
    struct BonusInfo {
        int32_t points = 0;
        WString detail;
        uint32_t colour = 0;
        const char16_t* sound = u"bonusBeep";
    };
    static BonusInfo bonusInfo(int32_t type, int32_t value, const GameController* game);
    // The handicap bonus in percent of the game's switches.
    static int32_t handicapPercent(const GameController* game);
    // (100 + percent) x points / 100, truncated towards zero, within the 32-bit range.
    static int32_t applyHandicap(int32_t points, int32_t percent);

    // The running role's root object and game controller (null: none).
    static MyRootObject* runningRoot();
    static GameController* runningGame();

    bool isDummy() const { return playerId == DUMMY_PLAYER_ID; }
    // The ship, or null.
    QovBase* getShip() const { return ship.getTarget(); }
    // Whether the running role is a client that serves this player.
    bool isLocalPlayer() const;

    // --- Record ---
    uint32_t playerId = DUMMY_PLAYER_ID;
    ReferenceLink ship{this};
    WString name;
    int32_t playerNumber = 0;
    uint32_t paintStamp = 0;
    // The paint as it last arrived on this side, kept for a ship whose model is made after it
    // (a ship that reached this side by replication has none until it is drawn) and for
    // players who join later.
    ShipPaintColours paintColours;
    int32_t paintjob[3] = {};
    bool bPaintColoursKnown = false;
    bool bPaintjobKnown = false;
    int32_t score = 0;
    int32_t lives = 5;
    int32_t food = 0;
    int32_t missiles = 0;
    int32_t nextExtraLifeScore = 0;
    int32_t extraLifeInterval = 0;
    int32_t damageDealt = 0;
    float latency = 0.0f;
    bool bOutOfLives = false;

    // --- Controls: the server's copy of the last message ---
    V3 aimPoint;
    V3 targetPosition;
    bool bTargetStill = false;
    bool bFireHeld = false, bFirePressed = false, bFireReleased = false;
    bool bSatelliteHeld = false, bSatellitePressed = false, bSatelliteReleased = false;
    bool bMissileHeld = false, bMissilePressed = false, bMissileReleased = false;
    int32_t keyCode = 0;
    int32_t keyChar = 0;
    // Client: the desired position one latency ago, its change in this frame and the ship's
    // velocity normalised to [-1, 1].
    V3 delayedPosition;
    V3 delayedDelta;
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    int32_t lastControlsFrame = -1;
    bool prevFireHeld = false, prevSatelliteHeld = false, prevMissileHeld = false;
    // Client: the desired positions sent (HistoryEntry children, oldest first).
    QovBase positionHistory;

    V3 sharedAimPoint;

    // --- Controls: the player's client's steering state ---
    bool bMouseSteering = true;
    // The pointer steers only while it is awake as well: once it has moved or been pressed in
    // play since the game began, since an overlay was last shown (a story, the mission
    // overview, the pause menu, the chat box), since the keys last flew the ship and since the
    // ship was last lost (player_steering::updatePointerAwake). Where the pointer was last
    // seen, in screen pixels, and whether it has moved since the steering last looked.
    bool bPointerAwake = false;
    bool bPointerSeen = false;
    bool bPointerStirred = false;
    V3 pointerSeenAt;
    int32_t pointerOffsetY = 0;
    V3 pointerTarget;
    V3 shipTarget;
    // Client: shipTarget has been put at the player's start place (the first steering does).
    bool bShipTargetPlaced = false;
    // Client: the player has been told who was in the game before him (his first frame does).
    bool bToldOfPlayers = false;
    // This side ran the call that gave the record its player. The server announces every join
    // right after that call (MyRootObject::server_playerConnected), so the players on this side
    // heard of this join; a record whose player came with the game's state joined before them.
    bool bJoinHeard = false;
    // Server: 0 while a player holds the record or none has held it; else the order in which
    // its player left (1 the first to leave), and the record is kept for him to come back to.
    uint32_t leftOrder = 0;
    bool hasLeft() const { return leftOrder != 0; }
    // Server: the key of the player who holds the record or left it (the one his client proved
    // him with in this game; all zero: none, and nobody comes back to it). Never replicated
    // nor shown.
    PlayerToken ownerToken{};
    V3 velocity;
    bool bPendingFire = false, bPendingSatellite = false, bPendingMissile = false;
    int32_t pendingKeyCode = 0;
    int32_t pendingChar = 0;
    float maxSpeed = 512.0f;

    // --- Kill window ---
    double lastKillTime = 0.0;
    int32_t killsInWindow = 0;

    // The frames this record has ticked: the frame the controls messages are counted in.
    int32_t frameCount = 0;

private:
    void tickClient(double time, double dt);
    void tickServer(double time, double dt);
    void sendPaint();
    void steer(double dt);

    // Server: whether a chat line of this player may be passed on now. A player may send
    // kChatBurst lines at once and kChatPerSecond a second after that (more than anyone types);
    // the rest is dropped, with one log line per flood.
    bool takeChatAllowance();
    static constexpr double kChatBurst = 5.0;
    static constexpr double kChatPerSecond = 1.0;

    // Set while the extra-life rule runs: the points of its bonuses leave the marks to it.
    bool grantingExtraLives_ = false;
    double chatAllowance_ = kChatBurst;
    double chatAllowanceTime_ = 0.0;
    bool chatDropLogged_ = false;
};

// Whether a call's sender is the client of the player record it targets.
bool isFromTargetsPlayer(const RPC& call);

// A record's call that only its own player's client may make.
template <class Derived, auto Method>
class PlayerInfoClientCall : public RpcCall<Derived, Method, RPC::CLIENT_REQUEST> {
public:
    bool isAcceptable() const override { return isFromTargetsPlayer(*this); }
};

class PlayerInfoRpcSetControls final : public PlayerInfoClientCall<PlayerInfoRpcSetControls, &PlayerInfo::local_setControls> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
class PlayerInfoRpcSendChatMessage final
    : public PlayerInfoClientCall<PlayerInfoRpcSendChatMessage, &PlayerInfo::local_sendChatMessage> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
class PlayerInfoRpcRequestPaintColours final
    : public PlayerInfoClientCall<PlayerInfoRpcRequestPaintColours, &PlayerInfo::local_requestPaintColours> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
class PlayerInfoRpcRequestPaintjob final
    : public PlayerInfoClientCall<PlayerInfoRpcRequestPaintjob, &PlayerInfo::local_requestPaintjob> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
// A bonus type outside the table from a peer drops the message.
class PlayerInfoRpcGiveBonus final
    : public RpcCall<PlayerInfoRpcGiveBonus, &PlayerInfo::local_giveBonus, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
QOV_DECLARE_RPC(PlayerInfoRpcConstruct, &PlayerInfo::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerInfoRpcSetIdentity, &PlayerInfo::local_setIdentity, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerInfoRpcSetInGame, &PlayerInfo::local_setInGame, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerInfoRpcSetLives, &PlayerInfo::local_setLives, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerInfoRpcSetMissiles, &PlayerInfo::local_setMissiles, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerInfoRpcAddScore, &PlayerInfo::local_addScore, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerInfoRpcSetPaintColours, &PlayerInfo::local_setPaintColours, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerInfoRpcSetPaintjob, &PlayerInfo::local_setPaintjob, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerInfoRpcSetSharedAim, &PlayerInfo::local_setSharedAim, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(PlayerInfoRpcSetLatency, &PlayerInfo::local_setLatency, RPC::BOTH_SIDES);
// Marks no game can hold from a peer drop the message (an interval below a bonus's points
// would make every bonus pass the next mark).
class PlayerInfoRpcSetExtraLifeScore final
    : public RpcCall<PlayerInfoRpcSetExtraLifeScore, &PlayerInfo::local_setExtraLifeScore, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
QOV_DECLARE_RPC(PlayerInfoRpcSetFood, &PlayerInfo::local_setFood, RPC::BOTH_SIDES);
