// The jellyfish boss's body: a large jellyfish drawn as a mesh that two swellings run along,
// with an engine hum that follows it, a big body circle and a small weak spot that takes a
// quarter more damage, and a heavy death that clears every enemy shot and leaves a satellite.
// Its tentacles hang in a container that follows the boss's transform; the fighting jellyfish
// (BossJellyfishArmed) makes them and runs the fight.
#pragma once

#include <cstdint>

#include "enemies/EnemyGroup.h"
#include "fx/SoundSource.h"
#include "object/ReferenceLink.h"
#include "render/Renderable.h"

class MeshSkin;
class SoundGroup;

class BossJellyfish : public EnemyGroup {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kPoints = 100000;
    static constexpr int32_t kCoins = 10;
    // Hits of this damage kind count a quarter more; so does the weak spot.
    static constexpr int32_t kFavouredKinds = 4;
    static constexpr float kWeakSpotFactor = 1.25f;

    // Counted, primary, kept when empty; the points, the mask, an atom and ten coins, the body
    // mesh on "bossJellyfish:0".
    BossJellyfish();
    // The hum fades out.
    ~BossJellyfish() override;

    // The tentacles get the boss's transform, the group's tick; on the display sides the body
    // follows, the swellings run and the hum moves with it.
    void tick(double time, double dt) override;
    // The boss's own drawing and its children, then the body on top.
    void render() override;
    // The enemy's state, then the tentacle container.
    void netSerializeState(Packet* packet) override;
    // The circles join the enemy list; the hum starts.
    void netPostReplicate() override;
    // The Navigator, the tentacle container, the body circle and the weak spot.
    void createNavigator() override;
    // A squish where the game is shown, unless killed.
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    // The enemy's death, every enemy shot gone, the server's satellite, then the explosion.
    void die(GameObject* killer) override;

    // The centres of the two swellings along the columns at a pulse phase (each runs from 1.5
    // down to -0.5 over one period, half a period apart).
    static void swellingCentres(float phase, float (&centres)[2]);
    // The body mesh from the pulse phase.
    void updateBodyDeformation();

    // The container the tentacles hang in (a child of the boss).
    QovBase* tentacles() const { return tentacleContainer.getTarget(); }

    ReferenceLink tentacleContainer{this};
    SoundSource engineSound;
    Renderable body;
    float pulsePhase = 0.0f;

private:
    MeshSkin* mesh_ = nullptr;
    SoundGroup* squishes_ = nullptr;
};
