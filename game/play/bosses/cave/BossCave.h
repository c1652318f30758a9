// The cave boss's body: one big sprite drawn through a deformable mesh that breathes all the
// time and ripples with bulges running along it while the boss moves. Four damage stages, each
// change paying a weapon gift; an engine hum that follows it; a death that clears every enemy
// shot and leaves a satellite. It has no attack of its own: the fighting cave boss
// (BossCaveArmed) adds the moves and attacks.
#pragma once

#include <cstdint>

#include "bosses/EnemyGroupDamageStage.h"
#include "fx/SoundSource.h"

class MeshSkin;
class Quad;
class SoundGroup;

// One bulge running along the body: made and dropped on the display sides only, never
// registered or replicated.
class BossCavePulse final : public QovBase {
public:
    double rate = 1.0;
    float amount = 0.1f;
    float progress = 0.0f;
    bool reversed = false;
};

class BossCave : public EnemyGroupDamageStage {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kStages = 4;
    static constexpr int32_t kPoints = 120000;
    static constexpr int32_t kCoins = 20;
    static constexpr int32_t kMeshKnots = 8;
    // Hits of this damage kind count a quarter more.
    static constexpr int32_t kFavouredKinds = 16;

    // Counted, primary, kept when empty; four stages, the points, 20 coins, the mesh laid on
    // "bossCave:0" and deformed once.
    BossCave();
    // The hum fades out.
    ~BossCave() override;

    // The group's tick; on the display sides the pulses (a new one each second of movement),
    // the ripple, the mesh and the hum's place.
    void tick(double time, double dt) override;
    // The boss base's replication, then the hum starts.
    void netPostReplicate() override;
    // The Navigator and the two circles.
    void createNavigator() override;
    // The stage bookkeeping; a squish where the game is shown unless killed.
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    // The enemy's death, every enemy shot gone, the server's satellite, then the explosion.
    void die(GameObject* killer) override;
    // Server: a weapon gift from the edge (the server's own pick, replicated).
    void onDamageStageChanged() override;

    // The mesh from the live pulses and the ripple phase.
    void deformMesh();
    // The centre of a pulse along the columns: it enters at -0.25 and leaves at 1.25.
    static float pulseCentre(float progress, bool reversed);

    SoundSource engineSound;
    bool pulseReversed = false;
    double pulseTimer = 0.0;
    float ripplePhase = 0.0f;
    Quad* bodyQuad = nullptr;
    QovBase pulses;

private:
    MeshSkin* mesh_ = nullptr;
    SoundGroup* squishes_ = nullptr;
};
