// A test pilot that plays as a careful player: it reads what the player's client shows (the
// enemies' circles, the enemy shots, the beams, the lightning's and the great ship's warning
// lines, the ice cubes flying in), looks a few frames ahead along each of the nine ways the arrow
// keys can steer (and, when asked, along the nine ways on from part way along each, and along
// the way to its goal as it would be flown), and takes the way that keeps the ship clearest of
// what will be where the ship will be, preferring, among the safe ones, the way to its goal: its
// target's line of fire (beneath it, or behind it when the ship fires sideways), or, when asked,
// a power-up drifting by. Fire is held all along, at the weapon's normal damage (the starting
// weapon, unless it takes power-ups). The ship is an ordinary one that can be hit: nothing here
// touches the game, only the keys.
//
// Typical use (a PlayFixture test):
//     DodgingPilot pilot(*config);
//     session->setControls([&](int64_t) { return pilot.steer(*client); });
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "math/V3.h"
#include "session/SoloSession.h"

class GameController;
class GameConfigurationRecord;
class NetRole;
class QovBase;
class Thunder;
class CollisionCircle;
class BossHenterprise;
class PlayerInfo;

class DodgingPilot {
public:
    // Something that hurts the ship on contact, as the client shows it: a circle moving in a
    // straight line, or a beam from a point (a circle swept along the beam's length).
    struct Threat {
        V3 at;
        V3 velocity; // units a second
        float radius = 0.0f;
        float beamAngle = 0.0f;
        float beamLength = 0.0f; // 0: a plain circle
        float coneOpening = 0.0f; // > 0: a cone from the point along beamAngle, without end
        float turnRate = 0.0f;    // radians a second (sweeping beams and cones)
        // A circle of a tumbling body: carried round the body's centre (moving with the
        // velocity) at this rate, radians a second.
        V3 pivot;
        float spin = 0.0f;
        // When it hurts, in seconds from now (a fence that switches on and off).
        float hurtsFrom = 0.0f;
        float hurtsUntil = 1e9f;
        std::string what;
    };

    explicit DodgingPilot(const GameConfigurationRecord& config);

    // The keys of this frame for the first player of the role (a client), from what it shows.
    SoloControls steer(NetRole& client);
    // The threats the client shows now (for tests and reports).
    std::vector<Threat> threats(GameController* game);

    // The look ahead in seconds and the clearance kept around the ship's circle.
    double lookAhead = 0.8;
    float clearance = 14.0f;
    // Above 0: the way is held this long, then the pilot looks for the best way on from there
    // to the end of the look ahead (so it never takes a way into a place without a way out).
    double escapeAfter = 0.0;
    // Above 0: within this distance of a side every frame of a way costs `wallWeight` a unit.
    float wallRoom = 0.0f;
    double wallWeight = 0.0;
    // What every frame of a way that touches a threat's circle costs beside the depth.
    double contactCost = 0.0;
    // Where the ship waits when nothing threatens it: this far above the bottom of its area.
    float restHeight = 60.0f;
    // How far in from the sides of its area the ship waits (birds fly in from beyond them).
    float sideMargin = 60.0f;
    // Above 0: with a great ship on the screen the ship waits and shoots from this far to the
    // side of the line out of its mouth, the lane of its cannon (whose balls turn only a little
    // toward the ship); it keeps to its side of the lane while there is room there.
    float sideOfMouth = 0.0f;
    bool holdFire = true;
    // Flies to the power-ups that drift across the field while the way there is as safe as
    // any: every atom it may take, and the gift boxes of the weapons named here (a box of the
    // weapon the ship carries raises its power by one; another swaps the weapon at the same
    // power). Empty: none are sought.
    std::vector<int32_t> giftsTaken;
    bool takesAtoms = false;
    // Weighs the way to its goal as it would be flown (steering toward it and braking to stop
    // there, frame by frame) beside the nine fixed ways, and takes it unless one is safer.
    bool headsForGoal = false;

private:
    struct Track {
        V3 at;
        float angle = 0.0f;
        int64_t frame = -1;
    };
    V3 velocityOf(const QovBase* key, const V3& at, float angle, float* turnRate);
    void addStrike(const Thunder& strike, std::vector<Threat>& found);
    V3 goalFor(GameController* game, const V3& ship);
    // The power-up to fly to (the nearest one it wants inside the ship's area), false when none.
    bool pickupGoal(GameController* game, PlayerInfo* player, const V3& ship, V3& goal) const;
    // `goal` moved across the great ship's mouth lane to `sideOfMouth` from it (as far along it).
    V3 besideTheMouth(const V3& ship, const V3& goal, const float* area) const;
    // A place inside the area (`inset` in from its sides) behind `at` along `facing` (the line
    // the ship fires along), clear of the enemies' circles shown; false when there is none.
    bool firingPlaceFor(const V3& at, float facing, const float* area, float inset,
                        const std::vector<const CollisionCircle*>& shown, V3& place) const;

    uint8_t left_ = 0, right_ = 0, up_ = 0, down_ = 0, fire_ = 0;
    float acceleration_ = 0.0f;
    int64_t frame_ = 0;
    double frameTime_ = 0.05;
    std::map<const QovBase*, Track> tracks_;
    int32_t targetUid_ = -1;
    // The target's health when it was last seen to drop, and that frame: a target that takes
    // nothing for a while (out of the shots' line, shielded) is given up for a while.
    int32_t targetHealth_ = -1;
    int64_t targetHurtFrame_ = 0;
    std::map<int32_t, int64_t> givenUp_; // uid -> the frame until which it is not chosen
    BossHenterprise* greatShip_ = nullptr;  // the great ship shown this frame, if any
};
