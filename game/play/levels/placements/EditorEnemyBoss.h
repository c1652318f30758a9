// The placements of the level planets' bosses: each makes its fighting boss as the boss's
// factory does, registered, its create-navigator call and the post-replicate pair, and records
// it under the spawn sequence. The kinds differ only in the boss and the editor's sprite.
#pragma once

#include "levels/placements/EditorEnemy.h"

class EditorEnemyBoss : public EditorEnemy {
public:
    Enemy* spawnInGameEnemyPartial(int32_t* spawnSequence) override;

protected:
    // The kind's boss, made and set up, or null without a running role.
    virtual Enemy* createInGameBoss() = 0;
};

class EditorEnemyBossCave final : public EditorEnemyBoss {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemyBossCave();

protected:
    Enemy* createInGameBoss() override;
};

class EditorEnemyBossCoop final : public EditorEnemyBoss {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemyBossCoop();

protected:
    Enemy* createInGameBoss() override;
};

class EditorEnemyBossJellyfish final : public EditorEnemyBoss {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemyBossJellyfish();

protected:
    Enemy* createInGameBoss() override;
};

class EditorEnemyBossIce final : public EditorEnemyBoss {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    EditorEnemyBossIce();

protected:
    Enemy* createInGameBoss() override;
};
