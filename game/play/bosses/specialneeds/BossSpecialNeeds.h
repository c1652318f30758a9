// The special-needs chicken, boss of waves 29 and 89: a big wobbly chicken drawn from seven
// parts (body, a jelly body that swings like a pudding, two bending arms, two limb sprites and
// a head with a looping face) that bobs, breathes, turns along its flight, flinches and sheds
// feathers when hit and dies in coloured fragments, feathers, a ring and two flares. This body
// never fights by itself: its fighting forms (BossSpecialNeedsArmed) add the state machine and
// the attacks.
#pragma once

#include <cstdint>

#include "bosses/ChickenBoss.h"
#include "render/Renderable.h"

class MeshSkin;
class SoundGroup;
class Texture;

class BossSpecialNeeds : public ChickenBoss {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Resists damage kind 0x08, favours 0x80.
    static constexpr uint32_t kResisted = 0x08;
    static constexpr uint32_t kFavoured = 0x80;
    // The jelly body's knots across and down.
    static constexpr int32_t kJellyKnots = 8;

    // Size 1, no health of its own yet, the parts and their skins, the masks and the drop
    // table of the special-forces chicken.
    BossSpecialNeeds();
    ~BossSpecialNeeds() override;

    // Navigator, the initial health, the bob phase (one shared draw) and four circles; the
    // Navigator keeps its tilt along the flight.
    void createNavigator() override;
    // The bob, breathing and turn on every side; arms, limbs, the face loop, the pain's fall and
    // the jelly's wobble where the game is shown.
    void tick(double time, double dt) override;
    // Display sides: pain, a feather burst, a pluck unless killed.
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    // The enemy's death, every enemy projectile gone, then the burst where the game is shown.
    void die(GameObject* killer) override;

    // The face frame for a face phase among n frames: forwards and back once per loop.
    static int32_t faceFrame(int32_t frames, float facePhase);
    // The face phase after dt: the loop runs while there is no pain and holds the middle in pain.
    static float nextFacePhase(float facePhase, float pain, double dt);

    Renderable body;
    Renderable jelly;
    Renderable arms[2];
    Renderable limbs[2];
    Renderable head;
    Texture* headFrames = nullptr;
    float facePhase = 0.0f;

private:
    MeshSkin* jellyMesh_ = nullptr; // owned by the jelly part
    SoundGroup* plucks_ = nullptr;
};
