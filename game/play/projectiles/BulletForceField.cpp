// Force fields.
#include "projectiles/BulletForceField.h"

#include <algorithm>
#include <cmath>

#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "projectiles/ProjectileLooks.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletForceField, Bullet, class_ids::BulletForceField)
QOV_RUNTIME_CLASS_ID(BulletForceFieldElectro, BulletForceField, class_ids::BulletForceFieldElectro)
QOV_RUNTIME_CLASS_ID(BulletForceFieldGold, BulletForceField, class_ids::BulletForceFieldGold)
QOV_RUNTIME_CLASS_ID(BulletForceFieldBlue, BulletForceField, class_ids::BulletForceFieldBlue)
QOV_RPC_CLASS(BulletForceFieldRpcConstruct, class_ids::BulletForceFieldRpcConstruct)

BulletForceField::BulletForceField() = default;

void BulletForceField::setKind(const char16_t* soundName, const char16_t* spriteName, float speed, float scroll,
                               float band) {
    sound = projectile_looks::sound(soundName);
    pRefQuad = projectile_looks::sprite(spriteName);
    soundSpeed = speed;
    scrollSpeed = scroll;
    bandFactor = band;
}

void BulletForceField::netSerializeState(Packet* packet) {
    Bullet::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(maxRadius);
    serializeLife(packet);
}

void BulletForceField::construct(QovBase* emitter, float x, float y, float z, float r, double rt, double f) {
    BulletForceFieldRpcConstruct::call(this, emitter, RpcPosition(V3(x, y, z)), r, rt, f);
}

void BulletForceField::local_construct(QovBase* emitter, const RpcPosition& at, float r, double rt, double f) {
    start(emitter, at.value, rt, f);
    maxRadius = r;
}

void BulletForceField::netPostReplicate() {
    Bullet::netPostReplicate();
    if (!hasRefQuad()) return;
    auto* mesh = new MeshSkin();
    mesh->init(detailSetting() >= 1 ? 64 : 32, 6);
    mesh->setQuad(pRefQuad, false, false, false);
    if (bOwnsSkin) delete pSkin;
    pSkin = mesh;
    bOwnsSkin = true;
    mesh_ = mesh;
    bSkipVisibility = true;
    updateVisuals();
}

float BulletForceField::radiusAt(float r, float p, double f) {
    if (p < f) {
        const float t = fadeIn(p, f);
        return r * (1.0f - (1.0f - t) * (1.0f - t));
    }
    if (p <= 1.0 - f) return r;
    const float t = fadeOut(p, f);
    return r * (1.0f - t) * (1.0f - t);
}

void BulletForceField::tick(double time, double dt) {
    // It hurts as far as it was drawn when the frame began (see the arcs).
    const float drawnRadius = radius;
    const float before = advance(dt);
    radius = radiusAt(maxRadius, progress, fade);
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            if (drawnRadius > 0.0f)
                if (CollisionCircle* circle = findTarget(position, drawnRadius, false)) hit(circle);
            if (endsNow()) return;
        }
    }
    const RoleServerScope scope;
    if (scope.isServer) return;
    fadeSoundOnClose(before);
    if (!mesh_ || !pRefQuad || pSkin != mesh_) return;
    const float band = bandFactor * pRefQuad->height;
    const float w = std::fabs(pRefQuad->width) > 0.0f ? std::fabs(pRefQuad->width) : 1.0f;
    const float repeats = std::floor(kAngleTwoPi * radius / w + 1.0f);
    const float shift = std::fmod(scrollSpeed * float(time), 1.0f);
    mesh_->setTexRect(shift, 0.0f, repeats * w, 0.0f, false);
    mesh_->layoutRing(std::max(0.0f, radius - band / 2), radius + band / 2);
    mesh_->addWave(float(time) * 4.0f, 10.0f, kAngleTwoPi, kAngleTwoPi, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    mesh_->updateStrips();
    updateVisuals();
}

BulletForceFieldElectro::BulletForceFieldElectro() { setKind(u"beam4", u"electroBeam1:2", 1.0f, 2.0f, 1.0f); }
BulletForceFieldGold::BulletForceFieldGold() { setKind(u"beam4", u"taperBeamGold:0", 2.0f, 2.0f, 0.5f); }
BulletForceFieldBlue::BulletForceFieldBlue() { setKind(u"beam3", u"taperBeamBlue:0", 0.5f, 2.0f, 1.0f); }
