// The Henterprise: the huge ship at one edge of the visible area that is the boss of the last
// wave of planets 1, 7 and 12. Drawn as two pieces, the front hull (the boss itself) and the
// back hull (a plain drawable behind everything, kept on the front hull's place every frame);
// one big collision circle; an engine hum that drops while it hovers; the numbered attack
// routine its forms fire from the server; hit and stage-change effects; a death that clears
// every enemy projectile. The forms (A, B, C) add the timed script; the wreck is a form too.
#pragma once

#include <cstdint>

#include "bosses/EnemyGroupDamageStage.h"
#include "fx/SoundSource.h"
#include "math/V3.h"
#include "object/ReferenceLink.h"
#include "render/Renderable.h"

class NavCommand;
class Texture;

// The back hull: far outside the play field until the front hull places it.
class BossHenterpriseBack final : public Renderable {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BossHenterpriseBack();
    Texture* pTexture = nullptr;
};

class BossHenterprise : public EnemyGroupDamageStage {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The collision circle: its centre lies this far behind the hull point, in hull units.
    static constexpr float kCircleOffset = 600.0f;
    static constexpr float kCircleRadius = 700.0f;
    static constexpr int32_t kAttackKinds = 12;

    // Counted and primary, kept when empty, children drawn first, resistant to damage kind 8,
    // the front hull's skin.
    BossHenterprise();
    // The server marks the back hull deleted; the hum fades out.
    ~BossHenterprise() override;

    // The group's move, the back hull kept on the front hull, the hum's pitch on the display
    // sides (full while a command is queued, three quarters while it hovers).
    void tick(double time, double dt) override;
    // The group's state, the full health, the back hull, rotOffset (raw), the counter and face
    // signs, spreadAngles 0 to 3 (halves).
    void netSerializeState(Packet* packet) override;
    // The circles join the enemy list, the stage and look, then the engine hum.
    void netPostReplicate() override;
    // The Navigator, the back hull, the scale from the view, no tilt, the one big circle.
    void createNavigator() override;
    // The stage as the boss base recomputes it; on the display sides a particle and a sound.
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    // The enemy's death, then every enemy projectile vanishes.
    void die(GameObject* killer) override;
    // The twelve attack kinds (BossHenterpriseAttack.cpp); runs on every side.
    void attack(float x, float y, float z, int32_t kind) override;
    // Display sides: an explosion fan along the lower rim of the circle, sound, shake.
    void onDamageStageChanged() override;

    // The firing geometry of the hull as it stands: tubes 0-7, mouth, beam emitter, the
    // mouth-ellipse point at an angle, in world coordinates.
    V3 tubePoint(int32_t tube);
    V3 mouthPoint();
    V3 beamPoint();
    V3 ellipsePoint(float beta);
    // The local offset of a tube (0-3 left, inner to outer; 4-7 right).
    static V3 tubeOffset(int32_t tube);
    // The angle of a tube relative to the firing direction: spreadAngles[2i + s] for tube 4s + i.
    float tubeAngle(int32_t tube) const;
    // The pair of tubes kinds 3 and 8 fire from for an attack counter: (k, k + 4), k =
    // (counter - 1) mod 4, never negative.
    static int32_t pairIndex(int32_t counter);
    // The bolt directions of kind 4 relative to rotOffset, i = 0 to 7.
    static float boltFanAngle(int32_t i);
    // The hull angle for a pair of face signs: (1 - sy) pi/2 at the top or bottom, -sx pi/2 at
    // a side.
    static float hullAngle(int32_t sx, int32_t sy);

    // The movement steps of the forms (every side, commands made, set up, post-replicated and
    // queued in that order).
    void edgeGlide();
    void retreat();
    void sweep(float speed);
    void wobble(float amplitude, float rate);
    void exitSide();
    // The hull placed 550 units beyond the edge of its side.
    void placeBeyondEdge();
    // The server's attack of a kind at the boss's position.
    void fire(int32_t kind);
    // The visible width and height now.
    float visibleWidth() const;
    float visibleHeight() const;
    // Whether the Navigator has no command queued.
    bool navigatorIdle() const;

    // Server: the wreck that replaces the boss, dormant among the pending objects, at the
    // boss's place; a retreat wreck then drifts off past the edge of the boss's side at 50
    // units per second and is removed there.
    void createWreck(bool finalWreck);

    float spreadAngles[16] = {};
    int32_t attackCounter = 0;
    int32_t faceSignX = 0;
    int32_t faceSignY = 0;
    SoundSource engineSound;
    uint8_t bEngineFullSpeed = 0;
    Texture* pFrontTexture = nullptr;
    ReferenceLink backHull{this};

protected:
    // The script forms B and C share (their states 1 to 13): formC picks C's speeds, attacks
    // and barrage; attackMode is C's sweep attack (B passes a dummy).
    void stagedStateEntry(bool formC, int32_t& attackMode);
    // Server: the exit's end (state 9 to 10) and the sweep's end (state 5 to 6).
    void stagedTick();
    // Every side: the stage's rewards; then, when asked, the side switch (state 9 right
    // away); then the hull's own stage-change effects.
    void stagedStageChange(bool switchSides);
    // Server: an atom and the gifts from the edge, and a satellite at the boss, all made on
    // the server and replicated (the pickups are the server's own creations, so their
    // choices are the server's too and the sides' shared draws stay in step).
    void payReward(int32_t gifts, bool satellite);
    // The face signs and hull angle of a damage stage from a form's table of (sx, sy) rows
    // (the form checks its stage count against the table first).
    void applyFaceSigns(const int32_t (*signs)[2], int32_t numStages);

    // The form's own face-sign rule (B and C), run by state 10 of the staged script.
    virtual void updateFaceSignsHook() {}

    // Queues a command made on every side (registered, post-replicated) on the Navigator.
    void queueCommand(NavCommand* command);
    // State, pending state and time in state after the boss's own fields (the forms' replication).
    void serializeFormState(Packet* packet);
};
