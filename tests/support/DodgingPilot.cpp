// The dodging test pilot (see the header).
#include "DodgingPilot.h"

#include "FatalTrap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "bosses/henterprise/BossHenterprise.h"
#include "bosses/ice/BossIceCube.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "enemies/Egg5.h"
#include "enemies/HenterpriseCutscene.h"
#include "enemies/Enemy.h"
#include "hazards/Fence.h"
#include "hazards/Thunder.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleGift.h"
#include "net/NetRole.h"
#include "object/RuntimeClass.h"
#include "persistence/GameConfigurationRecord.h"
#include "player/PlayerObject.h"
#include "projectiles/BulletBolt.h"
#include "projectiles/BulletElectricityArc.h"
#include "projectiles/BulletEnergyBall.h"
#include "projectiles/BulletForceField.h"
#include "projectiles/BulletGrenade.h"
#include "projectiles/BulletRamboKnife.h"
#include "projectiles/BulletTaper.h"
#include "render/Skin.h"
#include "world/CircleList.h"
#include "world/CollisionCircle.h"
#include "world/GameObject.h"

namespace {

// The great ship's barrage: the state that shows the warning lines, how long before the pink
// beams fire along them, and the beams' full opening.
constexpr int32_t kBarrageWarning = 12;
constexpr double kBarrageWarningTime = 2.0;
constexpr float kPinkBeamOpening = 3.14159265f / 16.0f;

// The way that steers toward the goal frame by frame (beside the nine fixed ways).
constexpr int kTowardGoal = 2;

// How far above the ship's lowest place a bird must hang for the ship to get beneath it and
// still keep its clearance (a bird's radius and the ship's reach, with a little over).
constexpr float kBeneath = 50.0f;

// The great ship's beam: as long and as wide as its arc hits.
constexpr float kHenterpriseBeamLength = 1600.0f;
constexpr float kHenterpriseBeamHalfWidth = 128.0f;

// What the arrow keys do to the steering speed of one axis in one frame (the client's own rule).
float pilotSteerAxis(float v, int held, float acceleration, float maxSpeed, float dt) {
    v += float(held) * acceleration * dt;
    const float brake = acceleration * 0.5f * dt;
    if (v > 0.0f) v = std::clamp(v - brake, 0.0f, maxSpeed);
    else if (v < 0.0f) v = std::clamp(v + brake, -maxSpeed, 0.0f);
    return v;
}

// The key of one axis that moves toward a point `offset` away at speed v: none once the
// ship would stop there by braking alone (or is there).
int pilotKeyToward(float offset, float v, float acceleration) {
    if (std::fabs(offset) < 6.0f) return 0;
    const float brakingDistance = v * v / acceleration; // the brake is half the acceleration
    if ((v > 0.0f) == (offset > 0.0f) && brakingDistance >= std::fabs(offset)) return 0;
    return offset > 0.0f ? 1 : -1;
}

float pilotDistanceToSegment(const V3& p, const V3& a, float angle, float length) {
    const float ux = std::cos(angle), uy = std::sin(angle);
    const float along = std::clamp((p.x - a.x) * ux + (p.y - a.y) * uy, 0.0f, length);
    const float dx = p.x - (a.x + ux * along), dy = p.y - (a.y + uy * along);
    return std::sqrt(dx * dx + dy * dy);
}

// How far a point stands outside a cone (negative: inside), as the cone's hit test measures it.
float pilotGapToCone(const V3& p, const V3& origin, float angle, float opening) {
    const float ux = std::cos(angle), uy = std::sin(angle);
    const float rx = p.x - origin.x, ry = p.y - origin.y;
    const float ahead = ux * rx + uy * ry;
    const float side = std::fabs(-uy * rx + ux * ry);
    if (ahead < 0.0f) return std::max(side, -ahead);
    return side - ahead * std::sin(opening / 2.0f);
}

float pilotLargestCircle(const GameObject* g) {
    float r = 0.0f;
    for (BasicLink* c = g->collisionCircles.firstChild; c; c = c->next)
        r = std::max(r, static_cast<CollisionCircle*>(c)->radius);
    return r;
}

// How far a shot's picture reaches from its centre: its bounds once drawn, else half its sprite's
// larger side at its scale (a headless client never draws).
float pilotDrawnRadius(const GameObject* g) {
    if (g->boundsRadius > 0.0f) return g->boundsRadius;
    if (!g->pSkin) return 0.0f;
    return 0.5f * std::max(std::fabs(g->pSkin->width), std::fabs(g->pSkin->height)) * std::fabs(g->scale.x);
}

std::string pilotClassName(const QovBase* object) { return testUtf8(object->getRuntimeClass()->name); }

} // namespace

DodgingPilot::DodgingPilot(const GameConfigurationRecord& config) {
    const auto key = [&](int action) { return uint8_t(config.keyBindings[action][0]); };
    left_ = key(GameConfigurationRecord::CONTROLSLEFT);
    right_ = key(GameConfigurationRecord::CONTROLSRIGHT);
    up_ = key(GameConfigurationRecord::CONTROLSUP);
    down_ = key(GameConfigurationRecord::CONTROLSDOWN);
    fire_ = key(GameConfigurationRecord::CONTROLSFIRE);
    acceleration_ = float(config.sensitivity) / 4.0f * 8192.0f + 2048.0f;
}

V3 DodgingPilot::velocityOf(const QovBase* key, const V3& at, float angle, float* turnRate) {
    Track& track = tracks_[key];
    V3 v;
    float turn = 0.0f;
    if (track.frame == frame_ - 1) {
        v = V3((at.x - track.at.x) / float(frameTime_), (at.y - track.at.y) / float(frameTime_), 0.0f);
        turn = std::remainder(angle - track.angle, 6.2831853f) / float(frameTime_);
        // A jump (an object made where another was, a teleport) is no motion.
        if (std::hypot(v.x, v.y) > 2000.0f) v = V3();
        if (std::fabs(turn) > 12.0f) turn = 0.0f;
    }
    track.at = at;
    track.angle = angle;
    track.frame = frame_;
    if (turnRate) *turnRate = turn;
    return v;
}

std::vector<DodgingPilot::Threat> DodgingPilot::threats(GameController* game) {
    std::vector<Threat> found;
    if (!game) return found;
    // What the ship crashes into: the enemies' circles, as the server's crash test takes them.
    for (BasicLink* e = game->enemyCircles.firstChild; e; e = e->next) {
        if (e->bDeleted) continue;
        auto* circle = CircleList::circleOf(e);
        if (!circle || !circle->bEnabled || !circle->bOnScreen || circle->bDeleted) continue;
        if (circle->owner && (circle->owner->bDormant || circle->owner->bDeleted)) continue;
        if (auto* drone = dynamic_cast<HenterpriseCutscene*>(circle->owner.get())) {
            // A tumbling drone's circles go round its centre as it spins, and the centre moves
            // in a straight line: each circle kept clear of along that path (until the ship's
            // shots knock the drone about again).
            Threat t;
            t.at = circle->position;
            t.pivot = drone->position;
            t.velocity = drone->velocity;
            t.spin = drone->spin;
            t.radius = circle->radius;
            t.what = pilotClassName(drone);
            found.push_back(t);
            continue;
        }
        Threat t;
        t.at = circle->position;
        t.velocity = velocityOf(circle, circle->position, 0.0f, nullptr);
        t.radius = circle->radius;
        t.what = circle->owner ? pilotClassName(circle->owner) : "circle";
        found.push_back(t);
        // The great ship's charge shows at its mouth for two seconds before its beam: a player
        // keeps out of the beam's band from then until the beam is gone.
        if (auto* ship = dynamic_cast<BossHenterprise*>(circle->owner.get()); ship && (ship->state == 2 || ship->state == 3)) {
            Threat beam;
            beam.at = ship->beamPoint();
            beam.beamAngle = ship->headingOffset - 1.5707963f;
            beam.beamLength = kHenterpriseBeamLength;
            beam.radius = kHenterpriseBeamHalfWidth;
            beam.what = "the great ship's beam to come";
            found.push_back(beam);
        }
        // In its last stage's barrage the great ship shows warning lines from its eight tubes
        // for two seconds, then fires a narrow pink beam along each: kept out of from the
        // warning on, as a player reads the lines.
        if (auto* ship = dynamic_cast<BossHenterprise*>(circle->owner.get()); ship && ship->state == kBarrageWarning) {
            const float d0 = ship->headingOffset - 1.5707963f;
            for (int32_t s = 0; s < 2; ++s)
                for (int32_t i = 0; i < 4; ++i) {
                    Threat line;
                    line.at = ship->tubePoint(4 * s + i);
                    line.beamAngle = d0 + ship->spreadAngles[2 * i + s];
                    line.coneOpening = kPinkBeamOpening;
                    line.hurtsFrom = float(kBarrageWarningTime - ship->timeInState) - 0.3f;
                    line.hurtsUntil = line.hurtsFrom + 1.6f;
                    line.what = "a pink beam to come";
                    found.push_back(line);
                }
        }
    }
    // What hits it: the enemies' shots, as large as they are drawn.
    for (BasicLink* c = game->enemyShotLayer ? game->enemyShotLayer->firstChild : nullptr; c; c = c->next) {
        auto* shot = dynamic_cast<GameObject*>(static_cast<QovBase*>(c));
        if (!shot || shot->bDeleted || shot->bHidden) continue;
        Threat t;
        t.at = shot->position;
        if (auto* taper = dynamic_cast<BulletTaper*>(shot)) {
            t.beamAngle = taper->direction;
            t.coneOpening = taper->maxOpening;
        }
        t.radius = std::max({pilotLargestCircle(shot), std::min(pilotDrawnRadius(shot), 48.0f), 8.0f});
        if (auto* field = dynamic_cast<BulletForceField*>(shot)) {
            // A ring that grows to its full size and shrinks at its end: kept out of while it
            // grows or holds, by its outer edge as drawn.
            const bool shrinking = field->progress > 1.0 - field->fade;
            t.radius = std::max(shrinking ? field->radius : field->maxRadius, t.radius);
        } else if (auto* blade = dynamic_cast<BulletRamboKnife*>(shot)) {
            // A blade along its flight: a thin segment from its rear, not a disc.
            const float w = blade->bladeLength();
            const V3& u = blade->directionVector;
            t.at = V3(shot->position.x - u.x * w / 2, shot->position.y - u.y * w / 2, 0.0f);
            t.beamAngle = blade->direction;
            t.beamLength = w;
            t.radius = 4.0f;
        } else if (auto* arc = dynamic_cast<BulletElectricityArc*>(shot)) {
            // An arc from its emitter along its direction, as long and as wide as drawn.
            t.beamAngle = arc->direction;
            t.beamLength = arc->length;
            t.radius = std::max(0.5f * arc->hitWidth, 4.0f);
        } else if (auto* egg = dynamic_cast<Egg5*>(shot)) {
            // Drawn at its size, hitting as far; it flies straight at its own velocity.
            t.radius = Egg5::kHitMargin * egg->size;
            t.velocity = egg->velocity;
            t.what = pilotClassName(shot);
            found.push_back(t);
            continue;
        } else if (dynamic_cast<BulletBolt*>(shot)) {
            // A bolt hurts as far as its bright core, not its soft glow: the gaps of a fan of
            // large bolts are read between the cores, as a player reads them.
            t.radius = BulletBolt::kHitMargin * shot->scale.x;
        } else if (dynamic_cast<BulletEnergyBall*>(shot)) {
            t.radius = BulletEnergyBall::kHitMargin * shot->scale.x;
        } else if (dynamic_cast<BulletGrenade*>(shot)) {
            // A grenade's blast reaches far beyond the grenade: kept clear of by the blast's reach.
            t.radius = BulletGrenade::kBlastMargin;
        }
        t.velocity = velocityOf(shot, t.at, t.beamLength > 0.0f || t.coneOpening > 0.0f ? t.beamAngle : shot->rotation.z,
                                &t.turnRate);
        t.what = pilotClassName(shot);
        found.push_back(t);
    }
    // The fences strung across the waves (anywhere in the waves' layers): beams while on, and
    // from the moment they will switch on (the client knows the rhythm), with a little time to
    // spare either way.
    std::vector<BasicLink*> open;
    for (QovBase* layer : {game->waveLayerA, game->waveLayerB})
        if (layer) open.push_back(layer->firstChild);
    while (!open.empty()) {
        BasicLink* c = open.back();
        open.pop_back();
        if (!c) continue;
        open.push_back(c->next);
        open.push_back(c->firstChild);
        if (auto* strike = dynamic_cast<Thunder*>(static_cast<QovBase*>(c))) {
            addStrike(*strike, found);
            continue;
        }
        // An ice cube flying in onto its place cannot be hit yet, but shows where it will stand
        // and from when: kept clear of there from its arrival on.
        if (auto* cube = dynamic_cast<BossIceCube*>(static_cast<QovBase*>(c));
            cube && !cube->bDeleted && cube->state == BossIceCube::STATE_ARRIVING) {
            Threat t;
            t.at = cube->world;
            t.radius = pilotLargestCircle(cube);
            t.hurtsFrom = float(BossIceCube::kArrival - cube->timeInState) - 0.25f;
            t.what = "an ice cube to come";
            found.push_back(t);
            continue;
        }
        auto* fence = dynamic_cast<Fence*>(static_cast<QovBase*>(c));
        if (!fence || fence->bDeleted || fence->bDormant || !fence->endpoint(0) || !fence->endpoint(1)) continue;
        Threat t;
        t.at = fence->position;
        t.beamAngle = fence->rotation.z;
        t.beamLength = fence->beamLength;
        t.radius = 6.0f;
        const float spare = 0.25f;
        if (fence->state == Fence::STATE_ON) {
            t.hurtsUntil = float(fence->onDuration - fence->timeInState) + spare;
        } else {
            t.hurtsFrom = float(fence->warningTimer + fence->warningLead) - spare;
            t.hurtsUntil = t.hurtsFrom + float(fence->onDuration) + 2.0f * spare;
        }
        t.velocity = velocityOf(fence, t.at, t.beamAngle, &t.turnRate);
        t.what = pilotClassName(fence);
        found.push_back(t);
    }
    return found;
}

void DodgingPilot::addStrike(const Thunder& strike, std::vector<Threat>& found) {
    // A strike shows its warning beam along its path a second before it strikes there: the
    // points it tests, each as far as it reaches, around the moment of the strike.
    if (strike.bDeleted || strike.bDormant || strike.path.isEmpty()) return;
    float strikesIn = 0.0f;
    if (strike.state == Thunder::STATE_WARNING) strikesIn = float(Thunder::kStrikeDelay - strike.timeInState);
    else if (strike.state == 0) strikesIn = float(Thunder::kWarningDelay + Thunder::kStrikeDelay - strike.timeInState);
    else return;
    const float spare = 0.15f;
    for (const float d : Thunder::sampleDistances(strike.path.getLength())) {
        Threat t;
        strike.path.evaluate(&t.at, d, nullptr, false, false);
        t.radius = Thunder::kHitMargin;
        t.hurtsFrom = strikesIn - spare;
        t.hurtsUntil = strikesIn + spare;
        t.what = "a strike to come";
        found.push_back(t);
    }
}

bool DodgingPilot::firingPlaceFor(const V3& at, float facing, const float* area, float inset,
                                  const std::vector<const CollisionCircle*>& shown, V3& place) const {
    // The distances back along the line of fire at which the place lies inside the area.
    const float ux = std::cos(facing), uy = std::sin(facing);
    float lo = kBeneath, hi = std::numeric_limits<float>::max();
    const auto slab = [&](float p, float u, float low, float high) {
        if (std::fabs(u) < 1e-3f) {
            if (p < low || p > high) hi = -1.0f;
            return;
        }
        // low <= p - d u <= high
        const float a = (p - high) / u, b = (p - low) / u;
        lo = std::max(lo, std::min(a, b));
        hi = std::min(hi, std::max(a, b));
    };
    slab(at.x, ux, area[0] + inset, area[2] - inset);
    slab(at.y, uy, area[3], area[1]);
    if (lo > hi) return false;
    const float reach = PlayerObject::kCircleRadius + clearance;
    // Well back from the target where the area allows, else as far back as it allows.
    const float back = 360.0f, step = 20.0f;
    for (float d = std::clamp(back, lo, hi); d >= lo; d -= step) {
        const V3 p(at.x - ux * d, at.y - uy * d, 0.0f);
        bool clear = true;
        for (const CollisionCircle* other : shown)
            if (std::hypot(p.x - other->position.x, p.y - other->position.y) < other->radius + reach) {
                clear = false;
                break;
            }
        if (clear) {
            place = p;
            return true;
        }
    }
    return false;
}

V3 DodgingPilot::goalFor(GameController* game, const V3& ship) {
    const float* area = game->shipArea;
    // The ship fires along the scroll direction. Straight up, a target is any enemy the ship
    // can get beneath (a bird may hang as low as the ship rests); turned away from that, the
    // ship shoots from a place behind the target along it, and a target is an enemy with such
    // a place inside the ship's area, clear of the other enemies (a bird in a corner the shots
    // come from, or in a row the ship would have to stand in, is not one).
    const float facing = game->scrollAngle.value;
    const bool upward = std::fabs(std::remainder(facing - 1.5707963f, 6.2831853f)) <= 0.05f;
    struct Candidate {
        const GameObject* owner;
        const CollisionCircle* circle;
        float cost;
    };
    std::vector<Candidate> candidates;
    std::vector<const CollisionCircle*> shown;
    const GameObject* target = nullptr;
    float best = std::numeric_limits<float>::max();
    greatShip_ = nullptr;
    for (BasicLink* e = game->enemyCircles.firstChild; e; e = e->next) {
        if (e->bDeleted) continue;
        auto* circle = CircleList::circleOf(e);
        if (!circle || !circle->bEnabled || !circle->bOnScreen || circle->bExcluded || !circle->owner) continue;
        const GameObject* owner = circle->owner;
        if (auto* great = dynamic_cast<BossHenterprise*>(circle->owner.get()); great && !great->bDeleted) greatShip_ = great;
        if (owner->bDormant || owner->bDeleted) continue;
        if (!upward) {
            shown.push_back(circle);
        } else if (circle->position.y < area[3] + kBeneath) {
            continue;
        }
        if (const auto it = givenUp_.find(owner->objectUID); it != givenUp_.end() && it->second > frame_) continue;
        if (!upward) {
            // Nearest across the line of fire first, and the one aimed at before ahead of all.
            const float across = std::fabs((circle->position.x - ship.x) * std::sin(facing) -
                                           (circle->position.y - ship.y) * std::cos(facing));
            candidates.push_back({owner, circle, owner->objectUID == targetUid_ && targetUid_ != -1 ? -1.0f : across});
            continue;
        }
        if (owner->objectUID == targetUid_ && targetUid_ != -1) {
            target = owner;
            break;
        }
        const float cost = std::fabs(circle->position.x - ship.x);
        if (cost < best) {
            best = cost;
            target = owner;
        }
    }
    V3 firingPlace;
    if (!upward) {
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
        // A place the side margin in from the sides first: what enters from beyond a side
        // would meet the ship at once.
        const float side = std::min(sideMargin, 0.25f * (area[2] - area[0]));
        for (const float inset : {side, 0.0f}) {
            for (const Candidate& c : candidates) {
                if (firingPlaceFor(c.circle->position, facing, area, inset, shown, firingPlace)) {
                    target = c.owner;
                    break;
                }
            }
            if (target) break;
        }
    }
    const int32_t uid = target ? target->objectUID : -1;
    const auto* enemy = dynamic_cast<const Enemy*>(target);
    const int32_t health = enemy ? enemy->health : -1;
    if (uid != targetUid_ || health != targetHealth_) targetHurtFrame_ = frame_;
    targetUid_ = uid;
    targetHealth_ = health;
    if (target && double(frame_ - targetHurtFrame_) * frameTime_ > 4.0) {
        givenUp_[uid] = frame_ + int64_t(10.0 / frameTime_);
        targetUid_ = -1;
    }
    if (target && !upward) return besideTheMouth(ship, firingPlace, area);
    const float x = target ? target->position.x : 0.0f;
    // A target that hangs low is shot from the ship's lowest place.
    const float rest = area[3] + restHeight;
    const float y = target && target->position.y < rest + kBeneath ? area[3] : rest;
    // Birds fly in from beyond the sides, too fast to dodge where they first show: the ship
    // keeps a little way in from the sides, but for a target that hangs low at a side.
    const float side = y == area[3] ? 0.0f : std::min(sideMargin, 0.25f * (area[2] - area[0]));
    return besideTheMouth(ship, V3(std::clamp(x, area[0] + side, area[2] - side), y, 0.0f), area);
}

bool DodgingPilot::pickupGoal(GameController* game, PlayerInfo* player, const V3& ship, V3& goal) const {
    if (!game->collectibleLayer || (!takesAtoms && giftsTaken.empty())) return false;
    auto* own = dynamic_cast<PlayerObject*>(player->getShip());
    const float* area = game->shipArea;
    float nearest = std::numeric_limits<float>::max();
    for (BasicLink* c = game->collectibleLayer->firstChild; c; c = c->next) {
        auto* pickup = dynamic_cast<Collectible*>(static_cast<QovBase*>(c));
        if (!pickup || pickup->bDeleted || pickup->bHidden) continue;
        V3 drift;
        if (auto* atom = dynamic_cast<CollectibleAtom*>(pickup)) {
            const QovBase* reserved = atom->collector.getTarget();
            if (!takesAtoms || (reserved && reserved != player)) continue;
            drift = atom->velocity;
        } else if (auto* gift = dynamic_cast<CollectibleGift*>(pickup)) {
            const bool same = own && gift->kind == own->weaponType;
            if (!same && std::find(giftsTaken.begin(), giftsTaken.end(), gift->kind) == giftsTaken.end()) continue;
            drift = gift->velocity;
        } else {
            continue;
        }
        // Met where its drift takes it by the time the ship gets there (the ship flies several
        // times as fast); only what has come into the ship's area (beyond it, out of reach).
        const float lead = std::min(0.5f, std::hypot(pickup->position.x - ship.x, pickup->position.y - ship.y) / 500.0f);
        const V3 at(pickup->position.x + drift.x * lead, pickup->position.y + drift.y * lead, 0.0f);
        if (at.x < area[0] || at.x > area[2] || at.y < area[3] || at.y > area[1]) continue;
        const float d = std::hypot(at.x - ship.x, at.y - ship.y);
        if (d < nearest) {
            nearest = d;
            goal = at;
        }
    }
    return nearest < std::numeric_limits<float>::max();
}

V3 DodgingPilot::besideTheMouth(const V3& ship, const V3& goal, const float* area) const {
    BossHenterprise* great = greatShip_;
    if (!great || sideOfMouth <= 0.0f) return goal;
    const V3 mouth = great->beamPoint();
    const float out = great->headingOffset - 1.5707963f;
    const float ux = std::cos(out), uy = std::sin(out), px = -uy, py = ux;
    const float along = (goal.x - mouth.x) * ux + (goal.y - mouth.y) * uy;
    const float across = (ship.x - mouth.x) * px + (ship.y - mouth.y) * py;
    // The side the ship is on, unless the area leaves no room there.
    const float first = across >= 0.0f ? 1.0f : -1.0f;
    V3 place = goal;
    for (const float sign : {first, -first}) {
        place = V3(mouth.x + ux * along + px * sign * sideOfMouth, mouth.y + uy * along + py * sign * sideOfMouth, 0.0f);
        if (place.x >= area[0] && place.x <= area[2] && place.y >= area[3] && place.y <= area[1]) return place;
    }
    return V3(std::clamp(place.x, area[0], area[2]), std::clamp(place.y, area[3], area[1]), 0.0f);
}

SoloControls DodgingPilot::steer(NetRole& role) {
    ++frame_;
    SoloControls controls;
    auto* root = dynamic_cast<MyRootObject*>(role.root);
    GameController* game = root ? root->gameController.get() : nullptr;
    if (!game || root->players().empty()) return controls;
    PlayerInfo* player = root->players().front();
    if (holdFire) controls.keysHeld.push_back(fire_);
    frameTime_ = role.dt > 0.0 ? role.dt : frameTime_;
    const std::vector<Threat> seen = threats(game);
    const V3 start = player->shipTarget;
    V3 goal = goalFor(game, start);
    pickupGoal(game, player, start, goal);
    const float scale = PlayerInfo::pixelScale(game);
    const auto dt = float(frameTime_);
    const int steps = std::max(1, int(lookAhead / frameTime_));
    const float* area = game->shipArea;
    const float shipReach = PlayerObject::kCircleRadius + clearance;

    // The keys that bring the ship to its goal without overshooting it, when nothing threatens.
    const int wantX = pilotKeyToward(goal.x - start.x, player->velocity.x, acceleration_);
    const int wantY = pilotKeyToward(goal.y - start.y, player->velocity.y, acceleration_);
    // A way is held from now until `split`, then (when the pilot looks for its escape) the
    // best of the nine ways to the end of the look ahead: a way that leads where no way out is
    // left is as bad as what it leads into.
    const int split = escapeAfter > 0.0 ? std::clamp(int(escapeAfter / frameTime_), 1, std::max(1, steps - 1)) : steps;
    struct Course {
        V3 p;
        float vx = 0.0f, vy = 0.0f;
    };
    // The danger of holding one way over the frames `from` to `to` (the frame `from` not
    // moved: it is where the course stands).
    const auto fly = [&](Course& c, int hx, int hy, int from, int to) {
        double danger = 0.0;
        for (int k = from; k <= to; ++k) {
            if (k > 0) {
                // The way to the goal: the keys toward it each frame, braking to stop there.
                const int kx = hx == kTowardGoal ? pilotKeyToward(goal.x - c.p.x, c.vx, acceleration_) : hx;
                const int ky = hy == kTowardGoal ? pilotKeyToward(goal.y - c.p.y, c.vy, acceleration_) : hy;
                c.vx = pilotSteerAxis(c.vx, kx, acceleration_, player->maxSpeed, dt);
                c.vy = pilotSteerAxis(c.vy, ky, acceleration_, player->maxSpeed, dt);
                c.p.x = std::clamp(c.p.x + dt * scale * c.vx, area[0], area[2]);
                c.p.y = std::clamp(c.p.y + dt * scale * c.vy, area[3], area[1]);
            }
            const float t = float(k) * dt;
            // A side of the area is a place without a way out when what falls sweeps along it.
            const float wall = std::min(c.p.x - area[0], area[2] - c.p.x);
            if (wall < wallRoom) danger += double(wallRoom - wall) * wallWeight;
            for (const Threat& threat : seen) {
                if (t < threat.hurtsFrom || t >= threat.hurtsUntil) continue;
                V3 q(threat.at.x + threat.velocity.x * t, threat.at.y + threat.velocity.y * t, 0.0f);
                if (threat.spin != 0.0f) {
                    // A circle carried round its tumbling body's centre.
                    const float a = threat.spin * t, ca = std::cos(a), sa = std::sin(a);
                    const float ox = threat.at.x - threat.pivot.x, oy = threat.at.y - threat.pivot.y;
                    q.x = threat.pivot.x + threat.velocity.x * t + ox * ca - oy * sa;
                    q.y = threat.pivot.y + threat.velocity.y * t + ox * sa + oy * ca;
                }
                const float angle = threat.beamAngle + threat.turnRate * t;
                float gap;
                if (threat.coneOpening > 0.0f) {
                    gap = pilotGapToCone(c.p, q, angle, threat.coneOpening) - shipReach;
                } else {
                    const float d = threat.beamLength > 0.0f ? pilotDistanceToSegment(c.p, q, angle, threat.beamLength)
                                                             : std::hypot(c.p.x - q.x, c.p.y - q.y);
                    gap = d - threat.radius - shipReach;
                }
                if (gap < 0.0f) danger += double(-gap) * double(steps + 1 - k);
                // Within its clearance is a near miss, the sooner the worse; within its circle
                // is a hit, however late.
                if (gap < -clearance) danger += contactCost;
            }
        }
        return danger;
    };
    double bestDanger = std::numeric_limits<double>::max(), bestGoal = bestDanger;
    int bestX = 0, bestY = 0;
    // With `headsForGoal`, the way to the goal is weighed first, as it would be flown: taken
    // while no fixed way is safer (a fixed way held for the whole look ahead runs past the goal).
    std::vector<std::pair<int, int>> ways;
    if (headsForGoal) ways.emplace_back(kTowardGoal, kTowardGoal);
    for (int hx = -1; hx <= 1; ++hx)
        for (int hy = -1; hy <= 1; ++hy) ways.emplace_back(hx, hy);
    for (const auto& [hx, hy] : ways) {
        {
            Course course{start, player->velocity.x, player->velocity.y};
            double danger = fly(course, hx, hy, 0, split);
            if (split < steps) {
                double escape = std::numeric_limits<double>::max();
                for (int ex = -1; ex <= 1 && escape > 0.0; ++ex)
                    for (int ey = -1; ey <= 1 && escape > 0.0; ++ey) {
                        Course after = course;
                        escape = std::min(escape, fly(after, ex, ey, split + 1, steps));
                    }
                danger += escape;
            }
            const double toGoal = hx == kTowardGoal ? -1.0 : std::abs(hx - wantX) + std::abs(hy - wantY);
            if (danger < bestDanger - 1e-6 || (danger <= bestDanger + 1e-6 && toGoal < bestGoal)) {
                bestDanger = danger;
                bestGoal = toGoal;
                bestX = hx;
                bestY = hy;
            }
        }
    }
    if (bestX == kTowardGoal) {
        bestX = wantX;
        bestY = wantY;
    }
    if (bestX < 0) controls.keysHeld.push_back(left_);
    if (bestX > 0) controls.keysHeld.push_back(right_);
    if (bestY > 0) controls.keysHeld.push_back(up_);
    if (bestY < 0) controls.keysHeld.push_back(down_);
    // Drop what was not seen this frame, so a reused address starts a new track.
    for (auto it = tracks_.begin(); it != tracks_.end();) it = it->second.frame == frame_ ? std::next(it) : tracks_.erase(it);
    return controls;
}
