// The Henterprise: the huge ship at one edge of the visible area that is the boss of the last
// wave of planets 1, 7 and 12. Drawn as two pieces, the front hull (the boss itself) and the
// back hull (a plain drawable behind everything, kept on the front hull's place every frame);
// one big collision circle; an engine hum that drops while it hovers; the numbered attack
// routine its forms fire from the server; hit and stage-change effects; a death that clears
// every enemy projectile. A form (A, B, C) is a row of data (HenterpriseForm.h) that the body
// plays: the timed script, its attacks, its rewards and its wreck. The wreck is a subclass
// without a row.
#pragma once

#include <cstdint>

#include "bosses/EnemyGroupDamageStage.h"
#include "bosses/ScriptedBoss.h"
#include "bosses/henterprise/HenterpriseForm.h"
#include "fx/SoundSource.h"
#include "math/V3.h"
#include "object/ReferenceLink.h"
#include "render/Renderable.h"

class Enemy;
class GameController;
class NavCommand;
class NetRole;
class Texture;

// The back hull: far outside the play field until the front hull places it.
class BossHenterpriseBack final : public Renderable {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BossHenterpriseBack();
    Texture* pTexture = nullptr;
};

// What every attack kind reads, taken once when the call runs: the call's point, the view, the
// firing direction (rotOffset - pi/2), the face signs as floats, the mouth and emitter.
struct HenterpriseVolley {
    GameController* gc = nullptr;
    NetRole* role = nullptr;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float d0 = 0.0f;
    float w = 0.0f, h = 0.0f, v = 1.0f;
    float sx = 0.0f, sy = 0.0f;
    V3 mouth, emitter;
};

class BossHenterprise : public ScriptedBoss<BossHenterprise, EnemyGroupDamageStage, HenterpriseVolley> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    friend ScriptedBoss;

    // The collision circle: its centre lies this far behind the hull point, in hull units.
    static constexpr float kCircleOffset = 600.0f;
    static constexpr float kCircleRadius = 700.0f;
    // The retreat and sweep line lies this far beyond the hull's edge at most (see retreatDepth).
    static constexpr float kRetreatBeyondEdge = 256.0f;
    static constexpr int32_t kAttackKinds = 12;

    // Counted and primary, kept when empty, children drawn first, resistant to damage kind 8,
    // the front hull's skin; a form's stage count and points from its row (none: one stage).
    BossHenterprise() : BossHenterprise(nullptr) {}
    explicit BossHenterprise(const HenterpriseForm* form);
    // The server marks the back hull deleted; the hum fades out.
    ~BossHenterprise() override;

    // The group's move, the back hull kept on the front hull, the hum's pitch on the display
    // sides (full while a command is queued, three quarters while it hovers); then a form's
    // script on the server (the sweep's attacks and end, the exit's end).
    void tick(double time, double dt) override;
    // The group's state, the full health, the back hull, rotOffset (raw), the counter and face
    // signs, spreadAngles 0 to 3 (halves); a form's state after them.
    void netSerializeState(Packet* packet) override;
    // The circles join the enemy list, the stage and look, then the engine hum.
    void netPostReplicate() override;
    // The Navigator, the back hull, the scale from the view, no tilt, the one big circle; a
    // form then takes the face signs of stage 0, its health, its place beyond the edge and
    // state 1.
    void createNavigator() override;
    // The stage as the boss base recomputes it; on the display sides a particle and a sound.
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    // The enemy's death, then every enemy projectile vanishes; a form then pays an atom and a
    // gift and leaves its retreat wreck, or leaves its final wreck.
    void die(GameObject* killer) override;
    // A staged form's rewards and side switch (every side), then on the display sides an
    // explosion fan along the lower rim of the circle, sound, shake.
    void onDamageStageChanged() override;

    // The firing geometry of the hull as it stands: tubes 0-7, mouth, beam emitter, the
    // mouth-ellipse point at an angle, in world coordinates.
    V3 tubePoint(int32_t tube);
    V3 mouthPoint();
    V3 beamPoint();
    V3 ellipsePoint(float beta);
    // The local offset of a tube (0-3 left, inner to outer; 4-7 right).
    static V3 tubeOffset(int32_t tube);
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
    // How far beyond its edge the hull retreats and sweeps: kRetreatBeyondEdge, but never so
    // far that its circle leaves the view. The circle's front reaches (radius - offset) x scale
    // into the view while the hull stands at its edge; from the retreat line it keeps half of
    // that, so that the player's shots still find the hull through the sweeps and launches,
    // which repeat until it is down.
    float retreatDepth() const;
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

    // The server's time for the sweep's next attack; C's sweeps alternate the cannon (0) with
    // the stage's attack (1).
    double nextAttackTime = 0.0;
    int32_t attackMode = 0;
    float spreadAngles[16] = {};
    int32_t attackCounter = 0;
    int32_t faceSignX = 0;
    int32_t faceSignY = 0;
    SoundSource engineSound;
    uint8_t bEngineFullSpeed = 0;
    Texture* pFrontTexture = nullptr;
    ReferenceLink backHull{this};

protected:
    // Server: an atom and the gifts from the edge, and a satellite at the boss, all made on
    // the server and replicated (the pickups are the server's own creations, so their
    // choices are the server's too and the sides' shared draws stay in step).
    void payReward(int32_t gifts, bool satellite);
    // The face signs and hull angle of a damage stage from a form's table of (sx, sy) rows
    // (the form checks its stage count against the table first).
    void applyFaceSigns(const int32_t (*signs)[2], int32_t numStages);

    // The face signs of the damage stage from the form's row; B and C check their stage count
    // first. Run when the form is placed and by state 10 of the staged script.
    virtual void updateFaceSignsHook();

    // Queues a command made on every side (registered, post-replicated) on the Navigator.
    void queueCommand(NavCommand* command);
    // State, pending state and time in state after the boss's own fields (the forms' replication).
    void serializeFormState(Packet* packet);

private:
    const HenterpriseForm* form_ = nullptr;

    // The hull's part of tick and of onDamageStageChanged (BossHenterprise.cpp).
    void tickHull(double time, double dt);
    void showStageChange();

    // --- The forms' scripts (BossHenterpriseScript.cpp) ---
    // The entry actions by state number (null: nothing happens on entry).
    static constexpr int32_t kOpeningStates = 11;
    static constexpr int32_t kStagedStates = 14;
    static const StateEntry kOpeningScript[kOpeningStates];
    static const StateEntry kStagedScript[kStagedStates];
    // The form's script (none without a form).
    std::span<const StateEntry> script() const;
    // The state the form sweeps along its edge in (the next state follows the sweep).
    int32_t sweepState() const;
    // Server: the sweep's attacks and end; in the staged script also the exit's end (state 9
    // to 10).
    void tickScript(double time);
    // The attack of the sweep now: the cannon every other sweep where the form has it,
    // otherwise the damage stage's.
    HenterpriseForm::SweepFire sweepFire() const;
    // The damage stage as an index into the form's tables.
    int32_t stageRow() const;

    // Counts a round of the state on attackCounter: the state again after 0.25 s (through
    // state 0, so that it is entered anew) until it has run rounds times, then next after delay.
    void repeatState(int32_t rounds, int32_t next, double delay);
    // Both scripts: 1 glide in to the edge, 2 charge, 3 beam (C's last stage: on to the
    // barrage), the sweep along the edge.
    void glideIn();
    void chargeUp();
    void fireBeam();
    void sweepAlongEdge();
    // The opening script: 4 warning lines, 5 four pink beam pairs, 6 retreat with drones, 7
    // sweep, 8 and 9 eight launches while it wobbles, 10 drones and back to 7.
    void warnFromTubes();
    void pinkBeamPairs();
    void retreatWithDrones();
    void beginLaunches();
    void launchWhileWobbling();
    void dronesThenSweep();
    // The staged script: 4 retreat with drones, 5 sweep, 6 and 7 eight launches (the first
    // one wobbles), 8 drones and back to 5, 9 off past the edge, 10 on at the new side, 12 and
    // 13 the barrage.
    void stagedRetreat();
    void stagedBeginLaunches();
    void stagedLaunches();
    void stagedDrones();
    void arriveAtNewSide();
    void barrageWarning();
    void barrageBeams();

    using Volley = HenterpriseVolley;
    // The volley of an attack call at the point: nothing without a game or a role.
    bool aim(float x, float y, float z, Volley& a);
    // The kind-to-function table of attack (BossHenterpriseAttack.cpp), indexed by kind.
    static const AttackKind kAttacks[kAttackKinds];

    // 0: the charge's energy pull at the mouth and its warning sound.
    void chargeWarning(const Volley& a);
    // 1: the electricity beam from the emitter, a big flare, a long camera shake.
    void beamBlast(const Volley& a);
    // 2: twenty drones in a squadron beyond the boss's edge.
    void droneSquadron(const Volley& a);
    // 3: the next counter's pair of eggs from the tubes.
    void eggPair(const Volley& a);
    // 4: eight bolts fanned from the mouth ellipse.
    void boltFan(const Volley& a);
    // 5 and 6: four chicks or four ricochet chickens launched along wobbling curves.
    void chickLaunch(const Volley& a);
    void chickenLaunch(const Volley& a);
    // 7 and 9: the tubes' warning lines, one after another (1 s) or all at once (2 s).
    void staggeredWarning(const Volley& a);
    void warningAtOnce(const Volley& a);
    // 8 and 10: pink beams from the counter's pair of tubes or from all eight.
    void pinkBeamPair(const Volley& a);
    void pinkBeamVolley(const Volley& a);
    // 11: the server's energy ball aimed at a ship within pi/8 of the firing direction.
    void aimedCannon(const Volley& a);

    // The display sides' warning lines along the eight tubes' angles.
    void warningLines(const Volley& a, double life, bool staggered);
    // One pink beam from a tube, with its flare where the game is shown.
    void pinkBeam(const Volley& a, int32_t tube, float angle);
    // A launched minion's flight: a wobbling curve between two points, then its removal.
    void launchPath(const Volley& a, Enemy* minion, const V3& from, float fromAngle, const V3& to, float toAngle);
};
