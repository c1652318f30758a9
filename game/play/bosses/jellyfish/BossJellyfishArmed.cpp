// The fighting jellyfish boss: its tentacles as rows of data, the state table of its fight.
// The state entries (with their shared draws, always in the order T1, T3, T4, T2) run on every
// side; the volleys are the server's, each zap a call that runs everywhere.
#include "bosses/jellyfish/BossJellyfishArmed.h"

#include <cmath>

#include "audio/SoundChannel.h"
#include "bosses/BossScript.h"
#include "bosses/jellyfish/BossJellyfishTentacle.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavInterpolatedTarget.h"
#include "enemies/nav/NavRemove.h"
#include "enemies/nav/Navigator.h"
#include "formations/Generator.h"
#include "hazards/Jellyfish.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossJellyfishArmed, BossJellyfish, class_ids::BossJellyfishArmed)
QOV_RPC_CLASS(BossJellyfishArmedRpcCreateNavigator, class_ids::BossJellyfishArmedRpcCreateNavigator)

const BossJellyfishArmed::Root BossJellyfishArmed::kRoots[kTentacles] = {
    {-60.0f, 50.0f, 0.875f * kAnglePi},  // T1
    {-60.0f, -50.0f, 1.125f * kAnglePi}, // T2
    {-70.0f, 25.0f, kAnglePi},           // T3
    {-70.0f, -25.0f, kAnglePi},          // T4
};
const int32_t BossJellyfishArmed::kFightOrder[kTentacles] = {0, 2, 3, 1};

namespace {

// The visible width and height now.
void visibleSize(float& w, float& h) {
    float area[4];
    boss_script::visibleArea(area);
    w = area[2] - area[0];
    h = area[1] - area[3];
}

} // namespace

BossJellyfishArmed::BossJellyfishArmed() {
    // The hover points follow the play field every side shares (the server's screen).
    GameController* gc = controller();
    const float w = gc ? static_cast<float>(gc->playFieldWidth) : 800.0f;
    const float h = gc ? static_cast<float>(gc->playFieldHeight) : 480.0f;
    pointA = V3(w / 8, 0.0f, 0.0f);
    pointB = V3(w / 4, 0.2f * h, 0.0f);
}

void BossJellyfishArmed::rpcCreateNavigator() { BossJellyfishArmedRpcCreateNavigator::call(this); }

void BossJellyfishArmed::createNavigator() {
    BossJellyfish::createNavigator();
    setHealth(kHealth, -1);
    for (int32_t i = 0; i < kTentacles; ++i) {
        const Root& root = kRoots[i];
        auto* made = spawnInto(
            new BossJellyfishTentacle(),
            [&](BossJellyfishTentacle* t) { t->construct(root.x, root.y, 0.0f, root.angle); },
            [this](BossJellyfishTentacle* t) {
                if (QovBase* container = tentacles()) container->rpcAddChild(t);
            });
        tentacleLinks[i].setTarget(made);
    }
    // The arrival's satellite is the server's reward, its kind the server's own draw.
    float w = 0.0f, h = 0.0f;
    visibleSize(w, h);
    boss_script::dropSatellite(w / 2, 0.0f);
    setState(1, 0.0);
}

void BossJellyfishArmed::netSerializeState(Packet* packet) {
    BossJellyfish::netSerializeState(packet);
    boss_script::serializeScriptState(packet, *this);
    for (ReferenceLink& link : tentacleLinks) {
        if (packet->hasError()) return;
        QovBase* t = link.getTarget();
        packet->doPointer2(t);
        if (!packet->isWriting() && !packet->hasError()) link.setTarget(dynamic_cast<BossJellyfishTentacle*>(t));
    }
    if (packet->hasError()) return;
    int32_t counter = volleyCounter;
    packet->doInt(counter);
    if (!packet->isWriting()) volleyCounter = counter >= 0 && counter <= kSpreadVolleys ? counter : 0;
}

BossJellyfishTentacle* BossJellyfishArmed::tentacle(int32_t order) const {
    if (order < 0 || order >= kTentacles) return nullptr;
    return dynamic_cast<BossJellyfishTentacle*>(tentacleLinks[kFightOrder[order]].getTarget());
}

void BossJellyfishArmed::path(float speed, int32_t easing, const V3& from, const V3& fromTangent, const V3& to,
                              const V3& toTangent, int32_t influence, bool hover) {
    spawnCommand(
        navigator, new NavBezierBase(), [speed](NavBezierBase* p) { p->setSpeed(speed, true); },
        [&](NavBezierBase* p) {
            if (easing >= 0) p->setCurveEasing(easing);
            p->addPathVertex(from.x, from.y, from.z, fromTangent.x, fromTangent.y, fromTangent.z);
            p->addPathVertex(to.x, to.y, to.z, toTangent.x, toTangent.y, toTangent.z);
            if (influence >= 0) p->setInfluenceInterpolation(influence, 1.0f);
        });
    if (!hover) return;
    spawnCommand(
        navigator, new NavInterpolatedTarget(),
        [](NavInterpolatedTarget* t) { t->setup(50.0f, 0.0490874f, 0.0f, 0.0f); },
        [](NavInterpolatedTarget* t) {
            t->setInfluenceInterpolation(1, 0.5f);
            t->setDuration(3.0);
        });
}

void BossJellyfishArmed::tentaclesToRest() {
    for (int32_t i = 0; i < kTentacles; ++i)
        if (BossJellyfishTentacle* t = tentacle(i))
            t->moveTip(-t->sheetWidth, 0.0f, 0.0f, kAnglePi, t->sheetWidth / 3, 0.5f);
}

void BossJellyfishArmed::enginePitch(float pitch) {
    if (SoundChannel* channel = engineSound.channel()) channel->setSpeed(pitch, 1.0);
}

// --- The states ---

const BossJellyfishArmed::StateEntry BossJellyfishArmed::kStateEntries[kStates] = {
    nullptr,                              // 0: between two volleys
    &BossJellyfishArmed::riseToB,         // 1
    &BossJellyfishArmed::raiseTentacles,  // 2
    &BossJellyfishArmed::straightVolley,  // 3
    &BossJellyfishArmed::leaveFromB,      // 4
    &BossJellyfishArmed::swarmAndSwoop,   // 5
    &BossJellyfishArmed::backToA,         // 6
    &BossJellyfishArmed::spreadTentacles, // 7
    &BossJellyfishArmed::spreadVolley,    // 8
    &BossJellyfishArmed::leaveFromA,      // 9
};

void BossJellyfishArmed::riseToB() {
    float w = 0.0f, h = 0.0f;
    visibleSize(w, h);
    const V3 up(0.0f, 100.0f, 0.0f);
    path(0.25f, 6, V3(pointB.x, -h, 0.0f), up, pointB, up, -1, true);
    setState(2, 4.0);
}

void BossJellyfishArmed::raiseTentacles() {
    NetRole* role = NetRole::running();
    if (!role) return;
    static const float kTipOffsets[kTentacles] = {100.0f, 0.0f, -100.0f, -200.0f}; // T1, T3, T4, T2
    float tips[kTentacles];
    for (int32_t i = 0; i < kTentacles; ++i) tips[i] = role->random.getF(100.0f) + kTipOffsets[i];
    for (int32_t i = 0; i < kTentacles; ++i)
        if (BossJellyfishTentacle* t = tentacle(i))
            t->moveTip(tips[i], 200.0f, 0.0f, kAnglePi / 2, t->sheetWidth / 3, 0.5f);
    enginePitch(2.0f);
    volleyCounter = 0;
    setState(3, 2.0);
}

void BossJellyfishArmed::volley(int32_t volleys, double gap, int32_t kind, int32_t next) {
    const int32_t again = state;
    volleyCounter += 1;
    if (volleyCounter < volleys) {
        setState(0, 0.0);
        setState(again, gap);
    } else {
        setState(next, 1.0);
    }
    const RoleClientScope scope;
    if (scope.isClient) return;
    for (int32_t i = 0; i < kTentacles; ++i)
        if (BossJellyfishTentacle* t = tentacle(i)) {
            const V3 muzzle = t->getMuzzlePosition();
            t->zap(muzzle.x, muzzle.y, muzzle.z, kAnglePi, kind);
        }
}

void BossJellyfishArmed::straightVolley() { volley(kStraightVolleys, 1.0, 0, 4); }

void BossJellyfishArmed::leaveUpwards(const V3& from) {
    float w = 0.0f, h = 0.0f;
    visibleSize(w, h);
    tentaclesToRest();
    const V3 up(0.0f, 100.0f, 0.0f);
    path(0.25f, 2, from, up, V3(from.x, 1.5f * h, 0.0f), up, 6, false);
    enginePitch(1.0f);
}

void BossJellyfishArmed::leaveFromB() {
    leaveUpwards(pointB);
    setState(5, 5.0);
}

// A generator on the boss lets eight small jellyfish out half a second apart; each drifts
// from the right edge to the left along its own curve and vanishes there.
void BossJellyfishArmed::swarmAndSwoop() {
    NetRole* role = NetRole::running();
    if (!role) return;
    float w = 0.0f, h = 0.0f;
    visibleSize(w, h);
    Generator* swarm = spawnInto(
        new Generator(), [](Generator* g) { g->setup(1, true, 0.0, 0.5, 0.5); },
        [this](Generator* g) { rpcAddChild(g); });
    for (int32_t i = 0; i < 8 && swarm; ++i) {
        BossJellyfishMinion* small = spawnInto(
            new BossJellyfishMinion(), [](BossJellyfishMinion* j) { j->rpcCreateNavigator(); },
            [swarm](BossJellyfishMinion* j) { swarm->setContainedEnemy(j); });
        Navigator* nav = small ? small->getNavigator() : nullptr;
        const float y1 = -0.45f * h + role->random.getF(0.9f * h);
        const float y2 = -0.45f * h + role->random.getF(0.9f * h);
        spawnCommand(
            nav, new NavBezierBase(), [](NavBezierBase* p) { p->setSpeed(0.1f, true); },
            [&](NavBezierBase* p) {
                p->addPathVertex(0.6f * w, y1, 0.0f, -400.0f, 0.0f, 0.0f);
                p->addPathVertex(-0.6f * w, y2, 0.0f, -400.0f, 0.0f, 0.0f);
            });
        spawnCommand(nav, new NavVanish());
    }
    const float bend = role->random.getF(1200.0f) - 600.0f;
    path(0.2f, -1, V3(0.75f * w, 0.0f, 0.0f), V3(-600.0f, bend, 0.0f), V3(-1.1f * w, 0.0f, 0.0f),
         V3(-600.0f, 0.0f, 0.0f), -1, false);
    setState(6, 5.0);
}

void BossJellyfishArmed::backToA() {
    float w = 0.0f, h = 0.0f;
    visibleSize(w, h);
    const V3 left(-100.0f, 0.0f, 0.0f);
    path(0.25f, 6, V3(0.75f * w, 0.0f, 0.0f), left, V3(pointA.x, 0.0f, 0.0f), left, -1, true);
    setState(7, 4.0);
}

void BossJellyfishArmed::spreadTentacles() {
    // T1, T3, T4, T2: the upper two turn their tips one way (0), the lower two the other (2 pi).
    static const float kTips[kTentacles][2] = {{200.0f, 0.0f}, {100.0f, 0.0f}, {-100.0f, kAngleTwoPi},
                                               {-200.0f, kAngleTwoPi}};
    for (int32_t i = 0; i < kTentacles; ++i)
        if (BossJellyfishTentacle* t = tentacle(i))
            t->moveTip(0.0f, kTips[i][0], 0.0f, kTips[i][1], t->sheetWidth / 3, 0.5f);
    enginePitch(2.0f);
    volleyCounter = 0;
    setState(8, 2.0);
}

void BossJellyfishArmed::spreadVolley() { volley(kSpreadVolleys, 0.5, 1, 9); }

void BossJellyfishArmed::leaveFromA() {
    leaveUpwards(pointA);
    setState(1, 4.0);
}
