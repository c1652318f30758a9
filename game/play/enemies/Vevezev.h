// The chicken enemies: a body, face and wings look (torso style and sheet sub-skin, face,
// brightness, where it looks), health by planet, one circle, a rare carrier of coins, and the
// attacking kinds (the egg dropper, the metal ricochet and its minion).
#pragma once

#include <cstdint>

#include "enemies/Enemy.h"

class Quad;
class Texture;

class Vevezev : public Enemy {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    static constexpr int32_t kKillPoints = 250;
    static constexpr float kKnockBack = 8.0f;

    Vevezev();
    // The enemy's creation, health base + step x planet, then exactly two shared draws (the
    // carrier roll over 200, then the animation phase) and the circle at (0, -4), radius 16.
    void createNavigator() override;
    void rpcCreateNavigator() override;
    void tick(double time, double dt) override;
    void netPostReplicate() override;
    void netSerializeState(Packet* packet) override;
    // Knock-back away from the hit point.
    void onHit(GameObject* attacker, float x, float y, float z, bool killed) override;
    void render() override;

    // The name of a torso style's sheet; fatal for another style ("Unknown body skin.").
    static const char16_t* bodySheetName(int32_t style, bool underwear);
    // The sub-skin wrapped into a sheet of `count` skins (negatives wrap upwards).
    static int32_t wrapSubSkin(int32_t subSkin, int32_t count);
    // The face sheet of a style, null for an unknown one (the face stays).
    static const char16_t* faceSheetName(int32_t style);

    // Calls on every side.
    void setTorsoStyle(int32_t style, int32_t subSkin);
    void setFaceStyle(int32_t style);
    void setBrightness(float brightness);
    void setLookMode(int32_t mode);
    void setGazeMode(int32_t mode) { setLookMode(mode); }
    void setLookAt(int32_t mode) { setLookMode(mode); }
    void local_setTorsoStyle(int32_t style, int32_t subSkin);
    void local_setFaceStyle(int32_t style);
    void local_setBrightness(float brightness);
    void local_setLookMode(int32_t mode) { lookMode = mode; }
    // Rebuilds the look from the style fields.
    void updateSkinStyle();

    int32_t healthBase = 100;
    int32_t healthStep = 100;
    int32_t torsoStyle = 0;
    int32_t subSkin = 0;
    int32_t faceStyle = 0;
    int32_t lookMode = 0;
    uint32_t colour = 0xFFFFFFFFu;
    float animationPhase = 0.0f;
    V3 knockBack;
    // Where it looks (each side's own: it changes nothing the sides agree on).
    float lookAngle = -kAnglePiHalf;
    double nextLookTime = 0.0;
    Quad* body = nullptr;
    Quad* face = nullptr;
    Quad* wings = nullptr;

private:
    static constexpr float kAnglePiHalf = 1.5707964f;
};

// Drops eggs on a slow schedule (every 5 to 50 s, the first later).
class VevezevEggDropper : public Vevezev {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    VevezevEggDropper();
    void attack(float x, float y, float z, int32_t kind) override;
    // Fires an egg; runs on every side, and the default (Egg5::dropFrom) makes the egg on the
    // server. Null: the attack makes no projectile.
    using EggSpawner = void (*)(Enemy* from, float x, float y);
    static EggSpawner eggSpawner;
};

// The metal chicken.
class VevezevRicochet : public Vevezev {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    VevezevRicochet();
};

// The metal chicken a boss releases: not counted, worth one point.
class VevezevRicochetMinion : public VevezevRicochet {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    VevezevRicochetMinion();
    void netPostReplicate() override;
};

class VevezevRpcCreateNavigator final
    : public EnemyNavigatorCall<VevezevRpcCreateNavigator, &Vevezev::createNavigator> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
};
// A style from a peer outside the three known ones is refused with its message; the sender's
// own run keeps the fatal report, where a wrong style is a fault of the game's scripts.
class VevezevRpcSetTorsoStyle final
    : public RpcCall<VevezevRpcSetTorsoStyle, &Vevezev::local_setTorsoStyle, RPC::BOTH_SIDES> {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    bool isAcceptable() const override;
};
QOV_DECLARE_RPC(VevezevRpcSetFaceStyle, &Vevezev::local_setFaceStyle, RPC::BOTH_SIDES);
// A brightness from a peer outside 0..1 (or not a number) is refused; the sender clamps.
QOV_DECLARE_RPC_RANGED(VevezevRpcSetBrightness, &Vevezev::local_setBrightness, RPC::BOTH_SIDES, {0, 0.0, 1.0});
QOV_DECLARE_RPC(VevezevRpcSetLookMode, &Vevezev::local_setLookMode, RPC::BOTH_SIDES);
