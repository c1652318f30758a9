// A rail level's tentacle: it reaches out along the curve of the placement that made it once
// the camera passes the placement's appear point, stays out, recoils when shot (further after
// a heavy blow) and comes back after a pause. Its body is a tapering mesh bent along its own
// copy of the curve, its circles laid along the body. Everything else it reads from the
// placement, which stays in the level while it lives.
#pragma once

#include <cstdint>
#include <vector>

#include "enemies/Enemy.h"
#include "interpolation/InterpolatedValue.h"
#include "object/RpcCall.h"
#include "world/BezierPath.h"

class EditorTentacle;
class MeshSkin;

class Tentacle : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    enum : int32_t { STATE_HIDDEN = 1, STATE_REACHING = 2, STATE_OUT = 3, STATE_RECOIL = 4, STATE_PAUSE = 5,
                     STATE_RECOVERING = 6 };
    static constexpr int32_t kHealth = 50000;
    // Circles laid along one body at most: the same on every side, so numbering stays aligned.
    static constexpr int32_t kMaxCircles = 256;
    static constexpr double kRecoilDuration = 6.0;

    Tentacle();
    ~Tentacle() override;

    void tick(double time, double dt) override;
    // After the enemy's: state, pending state, time in state (half), the placement (UID), the
    // path, the extension and its value once more (half).
    void netSerializeState(Packet* packet) override;
    void netPostReplicate() override;
    void local_onStateChange() override;
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    void die(GameObject* killer) override;

    // Calls on every side.
    void construct(int32_t editorUID);
    void local_construct(int32_t editorUID);
    void setExtension(float start, float target);
    void local_setExtension(float start, float target);

    // The circles' (local x, radius) along a body of texture width qw and path length
    // `length` at scale s: from the tip end inwards, growing by 4s up to 30s, swelled towards
    // the middle, touching, ending at the far end. Values that would never end the row (no
    // positive finite width, length or scale) are taken as 512, qw and 1; at most kMaxCircles.
    struct Circle {
        float x, radius;
    };
    static std::vector<Circle> circleLayout(float qw, float length, float s);
    // Where a recoil retracts to: ten times the pain retraction after a loss above 4000, once
    // otherwise, never below the minimum.
    static float recoilTarget(int32_t lost, float extension, float painRetraction, float minimumExtension);

    float length() const { return length_; }

    EditorTentacle* editorTentacle = nullptr;
    BezierPath path;
    InterpolatedValue extension{0.0f, static_cast<float>(1.0 / kRecoilDuration), 3};
    int32_t lastHealth = 0;

private:
    void updateSkin();
    void place();
    void buildSkin();

    float length_ = 0.0f;
    MeshSkin* body_ = nullptr; // owned as the skin
};

QOV_DECLARE_RPC(TentacleRpcConstruct, &Tentacle::local_construct, RPC::BOTH_SIDES);
QOV_DECLARE_RPC(TentacleRpcSetExtension, &Tentacle::local_setExtension, RPC::BOTH_SIDES);
