// A ring of force that grows around the point where a boss part emits it, holds its radius and
// shrinks again; in every phase it hurts the first player circle within its current radius.
#pragma once

#include "object/RpcCall.h"
#include "projectiles/BeamProjectile.h"

class MeshSkin;

class BulletForceField : public BeamProjectile {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    BulletForceField();
    // After the game object's: the maximum radius, then progress, rate, fade.
    void netSerializeState(Packet* packet) override;
    // The ring's mesh: 64 x 6 knots (32 x 6 at detail 0) from the reference sprite.
    void netPostReplicate() override;
    void tick(double time, double dt) override;

    // Call on every side: the emitter, the centre, the maximum radius, the life's rate and fade.
    void construct(QovBase* source, float x, float y, float z, float maxRadius, double rate, double fade);
    void local_construct(QovBase* source, const RpcPosition& at, float maxRadius, double rate, double fade);

    // The radius at a progress: eased out while growing, full, eased in while shrinking.
    static float radiusAt(float maxRadius, float p, double fade);

    float bandFactor = 1.0f;
    float maxRadius = 0.0f;
    float radius = 0.0f;

protected:
    void setKind(const char16_t* soundName, const char16_t* spriteName, float soundSpeed, float scroll, float band);

private:
    MeshSkin* mesh_ = nullptr; // the owned skin
};

class BulletForceFieldElectro : public BulletForceField {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletForceFieldElectro();
};
class BulletForceFieldGold : public BulletForceField {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletForceFieldGold();
};
class BulletForceFieldBlue : public BulletForceField {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    BulletForceFieldBlue();
};

QOV_DECLARE_RPC(BulletForceFieldRpcConstruct, &BulletForceField::local_construct, RPC::BOTH_SIDES);
