// The Henterprise's twelve attack kinds, one function each behind the kind-to-function table
// kAttacks (a new kind is one more function and one more row). Everything that fights is made
// on every side inside the attack call, numbered by each side and drawn from the shared
// network numbers in the same order, so every side builds the same objects; glows, sparks, warning lines, sounds and
// shakes are made only where the game is shown. The aimed cannon (kind 11) is the server's
// own choice and its shot reaches the clients by replication.
#include <cmath>

#include "base/Counting.h"
#include "bosses/henterprise/BossHenterprise.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "effects/FlickerSprite.h"
#include "effects/SparkBurst.h"
#include "enemies/Chick.h"
#include "enemies/Egg5.h"
#include "enemies/HenterpriseCutscene.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierWobble.h"
#include "enemies/nav/NavRemove.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/BeamStrip.h"
#include "fx/BeamStripSkin.h"
#include "fx/GameResources.h"
#include "fx/particles/EnergyPullEffect.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "math/Geometry.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "projectiles/BulletBolt.h"
#include "projectiles/BulletElectricityArc.h"
#include "projectiles/BulletEnergyBall.h"
#include "projectiles/BulletTaper.h"
#include "render/Quad.h"

namespace {

// The fan's bolts: a light azure, light enough to stand out from dark space (a deep blue did
// not).
constexpr uint32_t kBoltFanColour = 0xff40b0ffu;

// The tubes' local offsets: left side inner to outer, then the right side.
constexpr float kTubes[8][2] = {{-165.0f, -210.0f}, {-214.0f, -193.0f}, {-263.0f, -176.0f}, {-312.0f, -160.0f},
                                {165.0f, -210.0f},  {214.0f, -193.0f},  {263.0f, -176.0f},  {312.0f, -160.0f}};

bool showsEffects() {
    const RoleServerScope scope;
    return !scope.isServer && display_effects::canShow();
}

} // namespace

V3 BossHenterprise::tubeOffset(int32_t tube) { return V3(kTubes[tube & 7][0], kTubes[tube & 7][1], 0.0f); }

V3 BossHenterprise::tubePoint(int32_t tube) {
    const V3 o = tubeOffset(tube);
    V3 w;
    local2world(&w, o.x, o.y, 0.0f);
    return w;
}

V3 BossHenterprise::mouthPoint() {
    V3 w;
    local2world(&w, 0.0f, -225.0f, 0.0f);
    return w;
}

V3 BossHenterprise::beamPoint() {
    V3 w;
    local2world(&w, 0.0f, -190.0f, 0.0f);
    return w;
}

V3 BossHenterprise::ellipsePoint(float beta) {
    V3 w;
    local2world(&w, 200.0f * std::cos(beta), 100.0f * std::sin(beta) - 90.0f, 0.0f);
    return w;
}

// (counter - 1) mod 4 without the subtraction, which a peer's counter at the bottom of its
// range would overflow.
int32_t BossHenterprise::pairIndex(int32_t counter) { return ((counter % 4) + 7) % 4; }

float BossHenterprise::boltFanAngle(int32_t i) {
    return -kAnglePi / 2 - 0.16f * kAnglePi + 0.32f * kAnglePi * static_cast<float>(i + 1) / 9.0f;
}

// The kinds in their numbers' order; a kind outside the table does nothing.
const BossHenterprise::AttackKind BossHenterprise::kAttacks[kAttackKinds] = {
    &BossHenterprise::chargeWarning,     // 0
    &BossHenterprise::beamBlast,         // 1
    &BossHenterprise::droneSquadron,     // 2
    &BossHenterprise::eggPair,           // 3
    &BossHenterprise::boltFan,           // 4
    &BossHenterprise::chickLaunch,       // 5
    &BossHenterprise::chickenLaunch,     // 6
    &BossHenterprise::staggeredWarning,  // 7
    &BossHenterprise::pinkBeamPair,      // 8
    &BossHenterprise::warningAtOnce,     // 9
    &BossHenterprise::pinkBeamVolley,    // 10
    &BossHenterprise::aimedCannon,       // 11
};

bool BossHenterprise::aim(float x, float y, float z, Volley& a) {
    GameController* gc = controller();
    NetRole* role = NetRole::running();
    if (!gc || !role) return false;
    a.gc = gc;
    a.role = role;
    a.x = x;
    a.y = y;
    a.z = z;
    a.d0 = headingOffset - kAnglePi / 2;
    a.w = visibleWidth();
    a.h = visibleHeight();
    a.v = gc->viewScale;
    a.sx = static_cast<float>(faceSignX);
    a.sy = static_cast<float>(faceSignY);
    a.mouth = mouthPoint();
    a.emitter = beamPoint();
    return true;
}

// --- The parts several kinds share ---

void BossHenterprise::warningLines(const Volley& a, double life, bool staggered) {
    GameController* gc = a.gc;
    if (!showsEffects() || !gc->underEnemyLayer) return;
    auto* source = findGameResource<Quad>(u"warningBeam:0");
    if (!source) return;
    for (int32_t s = 0; s < 2; ++s)
        for (int32_t i = 0; i < 4; ++i) {
            auto* line = new BeamStrip(source, -0.25f);
            line->setReference(this, true);
            line->strip()->setLength(static_cast<float>(gc->playFieldWidth));
            line->strip()->getAnchorPoint(4);
            line->position = tubePoint(4 * s + i);
            line->rotation = V3(0.0f, 0.0f, a.d0 + spreadAngles[2 * i + s]);
            line->setScaleXY(a.v);
            line->lifetime = life;
            line->startDelay = staggered ? 0.25 * i : 0.0;
            line->color = 0xffff99ffu;
            line->updateVisuals();
            gc->underEnemyLayer->addChild(line);
        }
}

void BossHenterprise::pinkBeam(const Volley& a, int32_t tube, float angle) {
    const V3 t = tubePoint(tube);
    spawnInLayer(a.gc->enemyShotLayer, new BulletTaperPink(), [&](BulletTaperPink* beam) {
        beam->construct(this, t.x, t.y, t.z, angle, kAnglePi / 16, 1.0, 0.25);
    });
    if (!showsEffects()) return;
    auto* flare = new FlickerSprite();
    flare->pSkin = findGameResource<Skin>(u"flareSmall:0");
    flare->position = t;
    flare->color = 0xffff99ffu;
    flare->startIntensity = 3.0f * a.v;
    flare->rate = 1.0;
    flare->updateVisuals();
    display_effects::addEffect(flare);
}

// The launched minions' flight: a wobbling curve from S to F, then removal at F.
void BossHenterprise::launchPath(const Volley& a, Enemy* minion, const V3& from, float fromAngle, const V3& to,
                                 float toAngle) {
    NetRole* role = a.role;
    spawnCommand(
        minion->navigator, new NavBezierWobble(),
        [&](NavBezierWobble* path) {
            const float phase = role->random.getF(kAngleTwoPi);
            path->setup(300.0f, false, 20.0f, kAnglePi, phase, 0.25f);
        },
        [&](NavBezierWobble* path) {
            path->addPathVertex(from.x, from.y, 0.0f, 400.0f * std::cos(fromAngle), 400.0f * std::sin(fromAngle),
                                0.0f);
            path->addPathVertex(to.x, to.y, 0.0f, 400.0f * std::cos(toAngle), 400.0f * std::sin(toAngle), 0.0f);
        });
    queueUnpaired(minion->navigator, new NavDeleteOwner());
}

// --- The kinds ---

void BossHenterprise::chargeWarning(const Volley& a) {
    const V3& mouth = a.mouth;
    if (showsEffects())
        display_effects::addEffect(
            new EnergyPullEffect(mouth.x, mouth.y, mouth.z, 4.0f, 0xc0f34e42u, 0xc0fea85du, 6.0f, 1.0f, 3.0));
    playSound(display_effects::findSound(u"chargeWarning2"), position.x, position.y, position.z, 0.0f, 0.0f);
}

void BossHenterprise::beamBlast(const Volley& a) {
    const V3& emitter = a.emitter;
    spawnInLayer(a.gc->enemyShotLayer, new BulletElectricityArc5(), [&](BulletElectricityArc5* arc) {
        arc->construct(this, emitter.x, emitter.y, emitter.z, a.d0, 0.25, 0.05);
    });
    if (showsEffects()) {
        auto* flare = new FlickerSprite();
        flare->pSkin = findGameResource<Skin>(u"flareBig:0");
        flare->position = a.mouth;
        flare->color = 0xfffea85du;
        flare->startIntensity = 6.0f * a.v;
        flare->rate = 0.25;
        flare->updateVisuals();
        display_effects::addEffect(flare);
    }
    const RoleServerScope scope;
    if (!scope.isServer) a.gc->local_setCameraBlend(0.02f, 5.0f);
}

void BossHenterprise::droneSquadron(const Volley& a) {
    NetRole* role = a.role;
    const float w = a.w, h = a.h, sx = a.sx, sy = a.sy;
    for (int32_t n = 0; n < 20; ++n) {
        const float t = 0.35f + role->random.getF(0.65f);
        const float rx = -0.45f * w + role->random.getF(0.9f * w);
        const float ry = -0.45f * h + role->random.getF(0.9f * h);
        const float speed = 100.0f + role->random.getF(150.0f);
        const float px = 0.55f * w * sx + sy * rx;
        const float py = 0.575f * h * sy + sx * ry;
        spawnInLayer(this, new HenterpriseDrone(), [&](HenterpriseDrone* drone) {
            drone->construct(px, py, 0.0f, speed, a.d0, a.v * t, 0);
        });
    }
}

void BossHenterprise::eggPair(const Volley& a) {
    GameController* gc = a.gc;
    const float d0 = a.d0;
    countUp(attackCounter);
    const int32_t k = pairIndex(attackCounter);
    for (int32_t s = 0; s < 2; ++s) {
        const V3 t = tubePoint(k + 4 * s);
        spawnInLayer(gc->enemyShotLayer, new Egg5(),
                     [&](Egg5* egg) { egg->construct(t.x, t.y, t.z, d0, 200.0f, 5.0f, false); });
        if (showsEffects() && gc->underEnemyLayer)
            gc->underEnemyLayer->addChild(
                new SparkBurst(3, t.x, t.y, t.z, 100.0f, 200.0f, d0, kAnglePi / 4, 0xffffffffu, 0.4f, 2.0));
        playSound(display_effects::findSound(u"tubePop"), a.x, a.y, a.z, 0.25f, 0.25f);
    }
}

void BossHenterprise::boltFan(const Volley& a) {
    for (int32_t i = 0; i < 8; ++i) {
        const float beta = boltFanAngle(i);
        const V3 q = ellipsePoint(beta);
        spawnInLayer(a.gc->enemyShotLayer, new BulletBolt4(), [&](BulletBolt4* bolt) {
            bolt->construct(q.x, q.y, q.z, beta + headingOffset, 256.0f, 2.0f, kBoltFanColour);
        });
        playSound(display_effects::findSound(u"zap9"), q.x, q.y, q.z, 0.0f, 0.0f);
    }
}

void BossHenterprise::chickLaunch(const Volley& a) {
    NetRole* role = a.role;
    const float w = a.w, h = a.h, sx = a.sx, sy = a.sy;
    for (int32_t n = 0; n < 4; ++n) {
        const float xr = -w / 2 + role->random.getF(w);
        const float yr = -h / 2 + role->random.getF(h);
        const float u = role->random.getF(1.0f);
        const float beta = 0.32f * kAnglePi * u - 0.16f * kAnglePi - kAnglePi / 2;
        const V3 from = ellipsePoint(beta);
        const V3 to(-(0.55f * w * sx + sy * xr), -(0.575f * h * sy + sx * yr), 0.0f);
        auto* chick = new ChickMinion();
        if (!spawnInLayer(this, chick, [](ChickMinion* c) { c->rpcCreateNavigator(); })) continue;
        const float g = beta + rotation.z;
        launchPath(a, chick, from, g, to, g);
    }
    playSound(display_effects::findSound(u"zap5"), a.x, a.y, a.z, 0.0f, 0.0f);
}

void BossHenterprise::chickenLaunch(const Volley& a) {
    NetRole* role = a.role;
    for (int32_t n = 0; n < 4; ++n) {
        float area[4] = {};
        a.gc->getVisibleArea(area);
        const float grown[4] = {area[0] - 50.0f, area[1] + 50.0f, area[2] + 50.0f, area[3] - 50.0f};
        const float u = role->random.getF(1.0f);
        const float beta = 0.32f * kAnglePi * u - 0.16f * kAnglePi - kAnglePi / 2;
        const float delta = role->random.getF(3 * kAnglePi / 2) - 3 * kAnglePi / 4;
        const float eps = a.d0 + delta;
        const V3 to = rayToRectEdge(0.0f, 0.0f, 0.0f, eps, grown);
        const V3 from = ellipsePoint(beta);
        auto* chicken = new VevezevRicochetMinion();
        if (!spawnInLayer(this, chicken, [](VevezevRicochetMinion* c) { c->rpcCreateNavigator(); })) continue;
        const int32_t subSkin = static_cast<int32_t>(role->random.getI(48));
        chicken->setTorsoStyle(2, subSkin);
        chicken->setFaceStyle(3);
        chicken->setLookMode(2);
        launchPath(a, chicken, from, headingOffset + beta, to, eps);
    }
    playSound(display_effects::findSound(u"zap5"), a.x, a.y, a.z, 0.0f, 0.0f);
}

void BossHenterprise::staggeredWarning(const Volley& a) { warningLines(a, 1.0, true); }

void BossHenterprise::pinkBeamPair(const Volley& a) {
    const int32_t k = pairIndex(attackCounter);
    for (int32_t s = 0; s < 2; ++s) pinkBeam(a, k + 4 * s, a.d0 + spreadAngles[2 * k + s]);
}

void BossHenterprise::warningAtOnce(const Volley& a) { warningLines(a, 2.0, false); }

void BossHenterprise::pinkBeamVolley(const Volley& a) {
    for (int32_t s = 0; s < 2; ++s)
        for (int32_t i = 0; i < 4; ++i) pinkBeam(a, 4 * s + i, a.d0 + spreadAngles[2 * i + s]);
}

void BossHenterprise::aimedCannon(const Volley& a) {
    const V3& emitter = a.emitter;
    const float d0 = a.d0;
    {
        const RoleClientScope scope;
        // The server's own pick; without a ship to aim at there is no shot.
        if (!scope.isClient) {
            if (auto* ship = hazards::randomPlayerShip()) {
                const float angle = std::atan2(ship->position.y - emitter.y, ship->position.x - emitter.x);
                float delta = wrapAngle(d0, angle);
                delta = std::fmax(-kAnglePi / 8, std::fmin(kAnglePi / 8, delta));
                spawnInLayer(a.gc->enemyShotLayer, new BulletEnergyBall(), [&](BulletEnergyBall* ball) {
                    ball->construct(emitter.x, emitter.y, emitter.z, d0 + delta, 256.0f, 4.0f, 0xffffffffu);
                });
            }
        }
    }
    playSound(display_effects::findSound(u"henterpriseCannon"), position.x, position.y, position.z, 0.0f, 0.0f);
    const RoleServerScope scope;
    if (!scope.isServer) a.gc->local_setCameraBlend(0.1f, 1.0f);
}
