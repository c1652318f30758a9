// A drifting chunk of ice and rock: an enemy that flies straight under a constant pull down,
// spins, and breaks up. Three sizes (small, medium, large) and five chunk shapes, each a frame
// of "iceRocks" with its own collision circles. Shot down it breaks into two rocks a size
// smaller (a large one also drops a floating coin); one that strikes the level's terrain at
// speed bursts into two or three smaller rocks thrown back from the surface; a rock that has
// drifted out of the play field goes. Made on the server and set up on every side by its construct call.
#pragma once

#include <cstdint>

#include "enemies/Enemy.h"
#include "math/V3.h"

class GameController;
class Texture;

class IceRock : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    enum : int32_t { SIZE_SMALL = 0, SIZE_MEDIUM = 1, SIZE_LARGE = 2 };
    static constexpr int32_t kChunkKinds = 5;
    static constexpr float kPull = 64.0f;
    static constexpr int32_t kHealth = 10;
    // Slower than this a rock that strikes the terrain just vanishes.
    static constexpr float kImpactSpeed = 50.0f;

    // Large, chunk 0, at rest; weapon power-ups and gifts each one time in 60.
    IceRock();

    // The pull and the spin on every side; on the server the rock goes when it strikes the
    // terrain (bursting if fast enough) and once wholly outside the visible area and moving
    // away from it.
    void tick(double time, double dt) override;
    // After the enemy's: velocity x and y (halves; z is 0), size, chunk kind, spin (half).
    void netSerializeState(Packet* packet) override;
    // The circles into the enemy circle list, the kill points, the chunk's frame.
    void netPostReplicate() override;
    // The enemy's death; then, on the server, the coin of a large rock and two fragments a size
    // smaller; where the game is shown, sparks and a sound.
    void die(GameObject* killer) override;

    // Calls on every side: the size, place, speed and heading; the chunk, spin and turn drawn
    // from the shared generator.
    void construct(int32_t size, float x, float y, float z, float speed, float heading);
    virtual void local_construct(int32_t size, float x, float y, float speed, float heading);
    // Calls on every side: the burst of a rock that struck the terrain at (x, y) with the
    // velocity, the surface's normal at `angle`: two or three fragments a size smaller thrown
    // back from it, each side making and numbering them itself; sounds where shown.
    void impact(float x, float y, float z, float vx, float vy, float vz, float angle);
    void local_impact(float x, float y, float vx, float vy, float angle);
    // A new rock of this rock's own kind, not yet registered.
    virtual IceRock* createFragment();

    // The kill points of a size in a wave of its planet: 500, 1000 or 2000, plus 10 a wave.
    static int32_t pointsFor(int32_t size, int32_t waveInPlanet);
    // The scale of a size under the view scale: a quarter, a half or the whole.
    static float scaleFor(int32_t size, float viewScale);
    // Whether a rock at (x, y) with `reach` past its centre has left the area (left, top,
    // right, bottom) while moving away from it.
    static bool hasLeft(float x, float y, float reach, const V3& velocity, const float* area);

    bool dropsCoin = true;
    int32_t chunkKind = 0;
    int32_t size = SIZE_LARGE;
    V3 velocity;
    Texture* rockSheet = nullptr;
    float spinRate = 0.0f;

private:
    // A fragment a size smaller at the rock's place (or the point), into the game's enemy
    // layer, made by the running role.
    void throwFragment(float speed, float heading);
    void throwFragmentFrom(const V3& at, float speed, float heading);
};

// The ice boss's rocks: no coin, not counted, worth 1 point.
class BossIceRock : public IceRock {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BossIceRock();
    void netPostReplicate() override;
    IceRock* createFragment() override;
};

QOV_DECLARE_RPC_RANGED(IceRockRpcConstruct, &IceRock::local_construct, RPC::BOTH_SIDES,
                       {0, IceRock::SIZE_SMALL, IceRock::SIZE_LARGE});
QOV_DECLARE_RPC(IceRockRpcImpact, &IceRock::local_impact, RPC::BOTH_SIDES);
