// The dodging test pilot (see the header).
#include "DodgingPilot.h"

#include "FatalTrap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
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
#include "net/NetRole.h"
#include "object/RuntimeClass.h"
#include "persistence/GameConfigurationRecord.h"
#include "player/PlayerObject.h"
#include "projectiles/BulletElectricityArc.h"
#include "projectiles/BulletEnergyBall.h"
#include "projectiles/BulletForceField.h"
#include "projectiles/BulletGrenade.h"
#include "projectiles/BulletRamboKnife.h"
#include "projectiles/BulletTaper.h"
#include "render/Skin.h"
#include "screens/ObjectReference.h"
#include "world/CollisionCircle.h"
#include "world/GameObject.h"

namespace {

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
    std::set<const GameObject*> tumbling;
    for (BasicLink* e = game->enemyCircles.firstChild; e; e = e->next) {
        if (e->bDeleted) continue;
        auto* circle = static_cast<CollisionCircle*>(static_cast<ObjectReference*>(e)->getTarget());
        if (!circle || !circle->bEnabled || !circle->bOnScreen || circle->bDeleted) continue;
        if (circle->owner && (circle->owner->bDormant || circle->owner->bDeleted)) continue;
        if (auto* drone = dynamic_cast<HenterpriseCutscene*>(circle->owner)) {
            // A tumbling drone is kept clear of as a whole: the disc its spinning circles sweep,
            // moving with the drone (a circle far out on a fast spin moves nothing like a line).
            if (!tumbling.insert(drone).second) continue;
            float reach = 0.0f;
            for (BasicLink* c = drone->collisionCircles.firstChild; c; c = c->next) {
                const auto* part = static_cast<CollisionCircle*>(c);
                reach = std::max(reach, std::hypot(part->position.x - drone->position.x,
                                                   part->position.y - drone->position.y) + part->radius);
            }
            Threat t;
            t.at = drone->position;
            t.velocity = velocityOf(drone, drone->position, 0.0f, nullptr);
            t.radius = reach;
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
        if (auto* ship = dynamic_cast<BossHenterprise*>(circle->owner); ship && (ship->state == 2 || ship->state == 3)) {
            Threat beam;
            beam.at = ship->beamPoint();
            beam.beamAngle = ship->headingOffset - 1.5707963f;
            beam.beamLength = kHenterpriseBeamLength;
            beam.radius = kHenterpriseBeamHalfWidth;
            beam.what = "the great ship's beam to come";
            found.push_back(beam);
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
            // Drawn at its size, hitting as far.
            t.radius = Egg5::kHitMargin * egg->size;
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

V3 DodgingPilot::goalFor(GameController* game, const V3& ship) {
    const float* area = game->shipArea;
    // The target: the enemy aimed at before while it still shows, else the one nearest across
    // among those the ship can get beneath (a bird may hang as low as the ship rests).
    const GameObject* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (BasicLink* e = game->enemyCircles.firstChild; e; e = e->next) {
        if (e->bDeleted) continue;
        auto* circle = static_cast<CollisionCircle*>(static_cast<ObjectReference*>(e)->getTarget());
        if (!circle || !circle->bEnabled || !circle->bOnScreen || circle->bExcluded || !circle->owner) continue;
        const GameObject* owner = circle->owner;
        if (owner->bDormant || owner->bDeleted || circle->position.y < area[3] + kBeneath) continue;
        if (const auto it = givenUp_.find(owner->objectUID); it != givenUp_.end() && it->second > frame_) continue;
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
    // The ship fires along the scroll direction: once that is turned away from straight up, the
    // ship shoots from a place behind the target along it, well clear of the target.
    const float facing = game->scrollAngle.value;
    // It keeps the side margin there too: what enters from beyond a side would meet it at once.
    if (target && std::fabs(std::remainder(facing - 1.5707963f, 6.2831853f)) > 0.05f) {
        const float back = 360.0f;
        const float side = std::min(sideMargin, 0.25f * (area[2] - area[0]));
        return V3(std::clamp(target->position.x - std::cos(facing) * back, area[0] + side, area[2] - side),
                  std::clamp(target->position.y - std::sin(facing) * back, area[3], area[1]), 0.0f);
    }
    const float x = target ? target->position.x : 0.0f;
    // A target that hangs low is shot from the ship's lowest place.
    const float rest = area[3] + restHeight;
    const float y = target && target->position.y < rest + kBeneath ? area[3] : rest;
    // Birds fly in from beyond the sides, too fast to dodge where they first show: the ship
    // keeps a little way in from the sides, but for a target that hangs low at a side.
    const float side = y == area[3] ? 0.0f : std::min(sideMargin, 0.25f * (area[2] - area[0]));
    return V3(std::clamp(x, area[0] + side, area[2] - side), y, 0.0f);
}

SoloControls DodgingPilot::steer(NetRole& role) {
    ++frame_;
    SoloControls controls;
    auto* root = dynamic_cast<MyRootObject*>(role.root);
    GameController* game = root ? root->gameController : nullptr;
    if (!game || root->players().empty()) return controls;
    PlayerInfo* player = root->players().front();
    if (holdFire) controls.keysHeld.push_back(fire_);
    frameTime_ = role.dt > 0.0 ? role.dt : frameTime_;
    const std::vector<Threat> seen = threats(game);
    const V3 start = player->shipTarget;
    const V3 goal = goalFor(game, start);
    const float scale = PlayerInfo::pixelScale(game);
    const auto dt = float(frameTime_);
    const int steps = std::max(1, int(lookAhead / frameTime_));
    const float* area = game->shipArea;
    const float shipReach = PlayerObject::kCircleRadius + clearance;

    // The keys that bring the ship to its goal without overshooting it, when nothing threatens.
    const int wantX = pilotKeyToward(goal.x - start.x, player->velocity.x, acceleration_);
    const int wantY = pilotKeyToward(goal.y - start.y, player->velocity.y, acceleration_);
    double bestDanger = std::numeric_limits<double>::max(), bestGoal = bestDanger;
    int bestX = 0, bestY = 0;
    for (int hx = -1; hx <= 1; ++hx) {
        for (int hy = -1; hy <= 1; ++hy) {
            V3 p = start;
            float vx = player->velocity.x, vy = player->velocity.y;
            double danger = 0.0;
            for (int k = 0; k <= steps; ++k) {
                if (k > 0) {
                    vx = pilotSteerAxis(vx, hx, acceleration_, player->maxSpeed, dt);
                    vy = pilotSteerAxis(vy, hy, acceleration_, player->maxSpeed, dt);
                    p.x = std::clamp(p.x + dt * scale * vx, area[0], area[2]);
                    p.y = std::clamp(p.y + dt * scale * vy, area[3], area[1]);
                }
                const float t = float(k) * dt;
                for (const Threat& threat : seen) {
                    if (t < threat.hurtsFrom || t >= threat.hurtsUntil) continue;
                    const V3 q(threat.at.x + threat.velocity.x * t, threat.at.y + threat.velocity.y * t, 0.0f);
                    const float angle = threat.beamAngle + threat.turnRate * t;
                    float gap;
                    if (threat.coneOpening > 0.0f) {
                        gap = pilotGapToCone(p, q, angle, threat.coneOpening) - shipReach;
                    } else {
                        const float d = threat.beamLength > 0.0f ? pilotDistanceToSegment(p, q, angle, threat.beamLength)
                                                                 : std::hypot(p.x - q.x, p.y - q.y);
                        gap = d - threat.radius - shipReach;
                    }
                    if (gap < 0.0f) danger += double(-gap) * double(steps + 1 - k);
                }
            }
            const double toGoal = std::abs(hx - wantX) + std::abs(hy - wantY);
            if (danger < bestDanger - 1e-6 || (danger <= bestDanger + 1e-6 && toGoal < bestGoal)) {
                bestDanger = danger;
                bestGoal = toGoal;
                bestX = hx;
                bestY = hy;
            }
        }
    }
    if (bestX < 0) controls.keysHeld.push_back(left_);
    if (bestX > 0) controls.keysHeld.push_back(right_);
    if (bestY > 0) controls.keysHeld.push_back(up_);
    if (bestY < 0) controls.keysHeld.push_back(down_);
    // Drop what was not seen this frame, so a reused address starts a new track.
    for (auto it = tracks_.begin(); it != tracks_.end();) it = it->second.frame == frame_ ? std::next(it) : tracks_.erase(it);
    return controls;
}
