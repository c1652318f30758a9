// The fighting crab: its tentacles, its paths and its cycle as a table of state entries.
#include "bosses/crab/BossCrabV2.h"

#include "audio/SoundChannel.h"
#include "bosses/BossScript.h"
#include "bosses/crab/CrabTentacle5Launch.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavFixedTarget.h"
#include "enemies/nav/Navigator.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "projectiles/BulletForceField.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossCrabV2, BossCrab5, class_ids::BossCrabV2)
QOV_RPC_CLASS(BossCrabV2RpcCreateNavigator, class_ids::BossCrabV2RpcCreateNavigator)

const BossCrabV2::TentaclePlace BossCrabV2::kTentaclePlaces[kTentacles] = {
    {true, 90.0f, 30.0f, 0.0f},
    {true, -90.0f, 30.0f, kAnglePi},
    {false, 75.0f, -50.0f, 0.0f},
    {false, -75.0f, -50.0f, kAnglePi},
};

BossCrabV2::~BossCrabV2() {
    for (int32_t i = kTentacles - 1; i >= 0; --i) tentacles[i].setTarget(nullptr);
}

void BossCrabV2::rpcCreateNavigator() { BossCrabV2RpcCreateNavigator::call(this); }

CrabTentacle5Launch* BossCrabV2::tentacle(int32_t i) const {
    return i < 0 || i >= kTentacles ? nullptr : dynamic_cast<CrabTentacle5Launch*>(tentacles[i].getTarget());
}

void BossCrabV2::createNavigator() {
    BossCrab5::createNavigator();
    fullHealth = kHealth;
    setHealth(kHealth, -1);
    for (int32_t i = 0; i < kTentacles; ++i) {
        const TentaclePlace& p = kTentaclePlaces[i];
        CrabTentacle5Launch* arm = p.upper ? static_cast<CrabTentacle5Launch*>(new CrabTentacle5LaunchUpper())
                                           : static_cast<CrabTentacle5Launch*>(new CrabTentacle5LaunchLower());
        spawnInto(
            arm, [&](CrabTentacle5Launch* t) { t->construct(p.x, p.y, 0.0f, p.heading, 2); },
            [&](CrabTentacle5Launch* t) {
                addMember(t);
                tentacles[i].setTarget(t);
            });
    }
    if (!navigator) return;
    const float h = boss_script::visibleHeight();
    navigator->setLoopMode(3);
    navigator->setTiltMode(4);
    navigator->setFixedTarget(0.0f, h, 0.0f, -kAnglePi / 2, nullptr);
    spawnCommand(
        navigator, new NavFixedTarget(),
        [&](NavFixedTarget* entry) { entry->setTarget(0.0f, h / 4, 0.0f, -kAnglePi / 2); },
        [](NavFixedTarget* entry) {
            entry->setInfluenceInterpolation(6, 0.5f);
            entry->setDuration(2.0);
        });
    spawnCommand(
        navigator, new NavBezierBase(), [](NavBezierBase* patrol) { patrol->setSpeed(0.125f, true); },
        [&](NavBezierBase* patrol) {
            patrol->addPathVertex(50.0f, h / 4, 0.0f, 0.0f, -50.0f, 0.0f);
            patrol->addPathVertex(-50.0f, h / 4, 0.0f, 0.0f, -50.0f, 0.0f);
            patrol->closeLoop();
            patrol->setInfluenceInterpolation(6, 0.5f);
        });
    setState(2, 2.0);
}

void BossCrabV2::netSerializeState(Packet* packet) {
    EnemyGroupDamageStage::netSerializeState(packet);
    boss_script::serializeScriptState(packet, *this);
    if (packet->hasError()) return;
    for (ReferenceLink& link : tentacles) {
        QovBase* target = link.getTarget();
        packet->doPointer2(target);
        if (!packet->isWriting() && !packet->hasError()) link.setTarget(dynamic_cast<CrabTentacle5Launch*>(target));
    }
}

void BossCrabV2::engineSpeed(float speed) {
    if (SoundChannel* channel = engineSound.channel()) channel->setSpeed(speed, 1.0);
}

const BossCrabV2::StateEntry BossCrabV2::kStateEntries[kStates] = {
    nullptr,              // 0: the entry
    &BossCrabV2::volleys, // 1
    &BossCrabV2::beam,    // 2
};

// The four tentacles a second apart, three armed shots each at a third of the pace.
void BossCrabV2::volleys() {
    engineSpeed(1.0f);
    for (int32_t i = 0; i < kTentacles; ++i)
        if (CrabTentacle5Launch* arm = tentacle(i))
            arm->startLaunching(kVolleyPace, kVolleyStagger * i, kVolleyShots, 1);
    setState(2, kVolleysLast);
}

void BossCrabV2::beam() {
    engineSpeed(2.0f);
    {
        const RoleClientScope scope;
        GameController* gc = controller();
        if (!scope.isClient && gc)
            spawnInLayer(gc->enemyShotLayer, new BulletForceFieldGold(), [&](BulletForceFieldGold* field) {
                field->construct(this, position.x, position.y, position.z, 400.0f, 0.2, 0.35);
            });
    }
    setState(1, kBeamLasts);
}
