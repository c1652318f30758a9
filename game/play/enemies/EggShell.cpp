// Egg shells: holding, spin, stages and the release.
#include "enemies/EggShell.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "audio/SoundGroup.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "effects/DebrisEmitter.h"
#include "enemies/nav/NavFixedTarget.h"
#include "enemies/nav/Navigator.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "persistence/GameConfigurationRecord.h"
#include "pickups/PickupSpawning.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "services/GameServices.h"
#include "wire/Packet.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(EggShell, EnemyDamageStage, class_ids::EggShell)
QOV_RUNTIME_CLASS_ID(EggShell2, EggShell, class_ids::EggShell2)
QOV_RPC_CLASS(EggShellRpcSetup, class_ids::EggShellRpcSetup)
QOV_RPC_CLASS(EggShellRpcSetHeldEnemy, class_ids::EggShellRpcSetHeldEnemy)
QOV_RPC_CLASS(EggShellRpcSyncSpin, class_ids::EggShellRpcSyncSpin)

namespace {
constexpr int32_t kCoinEntry = 7;
} // namespace

EggShell::EggShell() : heldEnemy(this) {
    sheet = findGameResource<Texture>(u"eggShell");
    classprop_numDamageStages = sheet && !sheet->skins.empty() ? static_cast<int32_t>(sheet->skins.size())
                                                               : kDefaultStages;
    updateDamageLook();
}

EggShell::~EggShell() {
    QovBase* held = heldEnemy.getTarget();
    heldEnemy.setTarget(nullptr);
    if (held) held->destroy();
}

Enemy* EggShell::getHeldEnemy() const { return dynamic_cast<Enemy*>(heldEnemy.getTarget()); }

void EggShell::setup(float s, int32_t coin) { EggShellRpcSetup::call(this, s, coin); }

void EggShell::local_setup(float s, int32_t coin) {
    Enemy::createNavigator();
    local_setHealth(500 + 200 * currentPlanet(), -1);
    scale = V3(s, s, 1.0f);
    NetRole* role = NetRole::running();
    if (role) rotation.z = role->random.getF(2.0f * kAnglePi);
    coinValue = coin;
    addCircle(0.0f, 0.0f, 40.0f);
}

void EggShell::netSerializeState(Packet* packet) {
    EnemyDamageStage::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* held = heldEnemy.getTarget();
    packet->doPointer2(held);
    packet->doHalf(spin);
    packet->doInt(coinValue);
    if (!packet->isWriting() && !packet->hasError()) heldEnemy.setTarget(dynamic_cast<Enemy*>(held));
}

void EggShell::tick(double time, double dt) {
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->getPosition();
    }
    rotation.z += spin * static_cast<float>(dt);
    Enemy::tick(time, dt);
}

void EggShell::updateDamageLook() {
    if (!sheet || sheet->skins.empty()) return;
    const auto index = static_cast<size_t>(std::clamp(damageStage, 0, static_cast<int32_t>(sheet->skins.size()) - 1));
    pSkin = sheet->skins[index].get();
    bOwnsSkin = false;
}

void EggShell::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    EnemyDamageStage::onHit(attacker, x, y, z, killed);
    {
        const RoleServerScope display;
        if (!display.isServer && !killed) {
            auto* cracks = findGameResource<SoundGroup>(u"yolkCracks");
            playSound(cracks ? cracks->pick() : nullptr, x, y, z, 0.0f, 0.1f);
        }
    }
    const RoleClientScope scope;
    if (scope.isClient) return;
    float nx = x - position.x, ny = y - position.y;
    const float len = std::sqrt(nx * nx + ny * ny);
    if (len > 0.0f) {
        nx /= len;
        ny /= len;
    }
    const float b = attacker ? attacker->direction : 0.0f;
    spin += nx * std::sin(b) - ny * std::cos(b);
    spin = std::clamp(spin, -kMaxSpin, kMaxSpin);
    syncSpin(rotation.z, spin);
}

void EggShell::die(GameObject* killer) {
    EnemyDamageStage::die(killer);
    showBreak();
    const RoleClientScope scope;
    if (scope.isClient) return;
    GameController* gc = controller();
    if (Enemy* held = getHeldEnemy()) {
        if (gc) gc->addPendingObject(held);
        spawnInto(
            new NavFixedTarget(),
            [this](NavFixedTarget* fixed) { fixed->setTarget(position.x, position.y, 0.0f, direction); },
            [held](NavFixedTarget* fixed) {
                if (held->navigator) held->navigator->setCurrentCommand(fixed);
            });
        setHeldEnemy(nullptr);
    }
    if (coinValue != 0) {
        const float c = (gc ? gc->scrollAngle.value : 0.0f) + kAnglePi;
        pickups::spawnFloatingCoin(coinValue, position.x, position.y, 50.0f * std::cos(c), 50.0f * std::sin(c));
    }
}

void EggShell::showBreak() {
    const RoleServerScope scope;
    GameConfigurationRecord* config = gameServices().configuration();
    if (scope.isServer || (config && config->detailLevel < 1)) return;
    GameController* gc = controller();
    if (Texture* shards = findGameResource<Texture>(u"debrisEggshell"); shards && gc && gc->impactLayer)
        gc->impactLayer->addChild(new DebrisEmitter(5, position.x, position.y, position.z, 50.0f, 150.0f, kAnglePi / 2, kAnglePi,
                                                    0.5f, 1.0f, 0xffffffffu, shards, 1.0, 2.0));
    playSound(findGameResource<Sound>(u"eggShellBreak"), position.x, position.y, position.z, -0.2f, 0.2f);
}

void EggShell::setHeldEnemy(Enemy* enemy) { EggShellRpcSetHeldEnemy::call(this, enemy); }

void EggShell::local_setHeldEnemy(Enemy* enemy) {
    heldEnemy.setTarget(enemy);
    if (enemy) enemy->rpcSetDormant(true);
}

void EggShell::syncSpin(float rz, float s) { EggShellRpcSyncSpin::call(this, rz, s); }

void EggShell::local_syncSpin(float rz, float s) {
    rotation.z = rz;
    updateVisuals();
    spin = s;
}

EggShell2::EggShell2() {
    dropTable[kCoinEntry].chance = 1.0f;
    dropTable[kCoinEntry].count = 1;
}
