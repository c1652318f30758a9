// Boss placements.
#include "levels/placements/EditorEnemyBoss.h"

#include "bosses/cave/BossCaveArmed.h"
#include "bosses/coop/BossCoopArmed.h"
#include "bosses/ice/BossIceArmed.h"
#include "bosses/jellyfish/BossJellyfishArmed.h"
#include "controller/Spawn.h"
#include "fx/GameResources.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorEnemyBossCave, EditorEnemy, class_ids::EditorEnemyBossCave)
QOV_RUNTIME_CLASS_ID(EditorEnemyBossCoop, EditorEnemy, class_ids::EditorEnemyBossCoop)
QOV_RUNTIME_CLASS_ID(EditorEnemyBossJellyfish, EditorEnemy, class_ids::EditorEnemyBossJellyfish)
QOV_RUNTIME_CLASS_ID(EditorEnemyBossIce, EditorEnemy, class_ids::EditorEnemyBossIce)

namespace {

template <class T> Enemy* madeBoss() {
    return spawnObject(new T(), [](T* boss) { boss->rpcCreateNavigator(); });
}

void bossLook(EditorEnemy* placement, const char16_t* name) {
    if (Skin* skin = findGameResource<Skin>(name)) placement->setSkin(skin);
}

} // namespace

Enemy* EditorEnemyBoss::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    Enemy* boss = createInGameBoss();
    if (boss) runtime_addSpawnedObject(*spawnSequence, boss);
    return boss;
}

EditorEnemyBossCave::EditorEnemyBossCave() { bossLook(this, u"bossCave:0"); }
Enemy* EditorEnemyBossCave::createInGameBoss() { return madeBoss<BossCaveArmed>(); }

EditorEnemyBossCoop::EditorEnemyBossCoop() { bossLook(this, u"bossCoop:0"); }
Enemy* EditorEnemyBossCoop::createInGameBoss() { return madeBoss<BossCoopArmed>(); }

EditorEnemyBossJellyfish::EditorEnemyBossJellyfish() { bossLook(this, u"bossJellyfish:0"); }
Enemy* EditorEnemyBossJellyfish::createInGameBoss() { return madeBoss<BossJellyfishArmed>(); }

EditorEnemyBossIce::EditorEnemyBossIce() { bossLook(this, u"bossIceCube:0"); }
Enemy* EditorEnemyBossIce::createInGameBoss() { return madeBoss<BossIceArmed>(); }
