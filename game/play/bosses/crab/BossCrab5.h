// The crab boss's body: a glass-domed machine drawn from five pieces that crack one after
// another over five damage stages. Its tentacles are member parts that the fighting crab
// (BossCrabV2) attaches; the body itself has no attack. Every stage drops a pickup (the
// server's) and shatters glass at the piece that broke; its death clears every enemy shot
// and explodes in glass, metal and sparks.
#pragma once

#include <cstdint>

#include "bosses/EnemyGroupDamageStage.h"
#include "fx/SoundSource.h"
#include "math/V3.h"
#include "render/Renderable.h"

class SoundGroup;

class BossCrab5 : public EnemyGroupDamageStage {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kStages = 5;
    static constexpr int32_t kPoints = 275000;
    static constexpr int32_t kPieces = 5;
    static constexpr float kBodyScale = 1.25f;

    // Counted, not primary, kept when empty; five stages, 275000 points, the masks, an atom and
    // 40 coins, the body's scale and its first piece.
    BossCrab5();
    // The hum fades out.
    ~BossCrab5() override;

    // The tentacles get the body's transform, the group's tick, then the pieces and the hum
    // follow the body where the game is shown.
    void tick(double time, double dt) override;
    // The body's own drawing, then the pieces.
    void render() override;
    // The boss base's replication, then the hum starts.
    void netPostReplicate() override;
    // Navigator and the body's circle of 100.
    void createNavigator() override;
    // The stage bookkeeping; a ricochet where the game is shown unless killed.
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    // The enemy's death, every enemy shot gone, then the explosion where the game is shown.
    void die(GameObject* killer) override;
    // The intact pieces, then the cracked ones of the stages reached.
    void updateDamageLook() override;
    // The server's pickup (a gift at even stages, an atom at odd ones), then the shatter at the
    // piece that broke where the game is shown.
    void onDamageStageChanged() override;

    // The point the glass of a stage (1 to 4) shatters from, relative to the body.
    static V3 shatterOffset(int32_t stage);
    // Whether a stage drops a gift (else an atom).
    static bool stageDropsGift(int32_t stage) { return stage % 2 == 0; }

    SoundSource engineSound;
    Renderable bodyPieces[kPieces];

private:
    SoundGroup* ricochets_ = nullptr;
};
