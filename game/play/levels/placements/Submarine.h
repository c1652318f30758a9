// The underwater levels' submarine: placed by its editor kind, it fires volleys of three
// torpedoes, rocks back at each launch and sways once half its hull is gone. It keeps the
// editor object that placed it and mirrors itself while that object says so.
#pragma once

#include "enemies/EnemyDamageStage.h"
#include "interpolation/InterpolatedValue.h"
#include "object/RpcCall.h"

class EditorEnemySubmarine;
class Texture;

class Submarine : public EnemyDamageStage {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kHealth = 4500;
    static constexpr int32_t kStages = 2;
    static constexpr float kRadius = 25.0f;
    // The torpedo's run: the launch fixes only its direction (always towards -x).
    static constexpr float kTorpedoSpeed = 200.0f;

    Submarine();
    ~Submarine() override;

    // After the damage stages': the editor object as its UID.
    void netSerializeState(Packet* packet) override;
    void tick(double time, double dt) override;
    void die(GameObject* killer) override;
    // A torpedo from the point at angle pi, on every side; the launch sound and the recoil
    // where the game is shown.
    void attack(float x, float y, float z, int32_t mode) override;
    void updateDamageLook() override;
    void onDamageStageChanged() override;

    // Call on every side: the navigator, the editor object found by its UID, health and circle.
    void setup(int32_t editorUID);
    void local_setup(int32_t editorUID);

    // The hull's extra tilt at a recoil value (1 right after a launch, falling to 0) for a
    // mirror sign (+1 or -1).
    static float recoilTilt(float recoil, float mirrorSign);
    // -1 while the editor object is mirrored, 1 otherwise (also without an editor object).
    float mirror() const;

    EditorEnemySubmarine* editorObject = nullptr;
    InterpolatedValue recoil{0.0f, 1.0f, 1};

private:
    Texture* sheet_ = nullptr;
    bool warnedNoEditorObject_ = false;
};

QOV_DECLARE_RPC(SubmarineRpcSetup, &Submarine::local_setup, RPC::BOTH_SIDES);
