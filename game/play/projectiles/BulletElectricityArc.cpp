// Electric arcs.
#include "projectiles/BulletElectricityArc.h"

#include <algorithm>
#include <cmath>

#include "fx/ElectricityArcSkin.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "projectiles/ProjectileLooks.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletElectricityArc, Bullet, class_ids::BulletElectricityArc)
QOV_RUNTIME_CLASS_ID(BulletElectricityArcSweep, BulletElectricityArc, class_ids::BulletElectricityArcSweep)
QOV_RUNTIME_CLASS_ID(BulletElectricityArc1, BulletElectricityArc, class_ids::BulletElectricityArc1)
QOV_RUNTIME_CLASS_ID(BulletElectricityArc5, BulletElectricityArc, class_ids::BulletElectricityArc5)
QOV_RUNTIME_CLASS_ID(BulletElectricityArcSweep1, BulletElectricityArcSweep, class_ids::BulletElectricityArcSweep1)
QOV_RPC_CLASS(BulletElectricityArcRpcConstruct, class_ids::BulletElectricityArcRpcConstruct)
QOV_RPC_CLASS(BulletElectricityArcSweepRpcConstruct, class_ids::BulletElectricityArcSweepRpcConstruct)

BulletElectricityArc::BulletElectricityArc() = default;

void BulletElectricityArc::setKind(const char16_t* soundName, const char16_t* spriteName, float speed, float scroll,
                                   float arcTaper, float arcLength, float width, float hit, float s) {
    sound = projectile_looks::sound(soundName);
    pRefQuad = projectile_looks::sprite(spriteName);
    soundSpeed = speed;
    scrollSpeed = scroll;
    taper = arcTaper;
    length = arcLength;
    widthScale = width;
    hitWidth = hit;
    arcScale = s;
}

void BulletElectricityArc::netSerializeState(Packet* packet) {
    Bullet::netSerializeState(packet);
    if (packet->hasError()) return;
    serializeLife(packet);
}

void BulletElectricityArc::construct(QovBase* emitter, float x, float y, float z, float angle, double r, double f) {
    BulletElectricityArcRpcConstruct::call(this, emitter, RpcPosition(V3(x, y, z)), angle, r, f);
}

void BulletElectricityArc::local_construct(QovBase* emitter, const RpcPosition& at, float angle, double r, double f) {
    start(emitter, at.value, r, f);
    placeAt(position.x, position.y, position.z, angle);
    setScaleXY(arcScale);
    updateVisuals();
}

void BulletElectricityArc::netPostReplicate() {
    Bullet::netPostReplicate();
    if (!hasRefQuad()) return;
    auto* skin = new ElectricityArcSkin(ElectricityArcSkin::SMOOTH, detailSetting() >= 1 ? 16 : 8);
    skin->setSourceQuad(pRefQuad);
    const float s = arcScale != 0.0f ? arcScale : 1.0f;
    skin->shapeArc(length / s, length > 0.0f ? 256.0f / length : 0.0f, 0.0f);
    skin->taper = taper;
    skin->widthScale = widthScale;
    skin->getAnchorPoint(4);
    if (bOwnsSkin) delete pSkin;
    pSkin = skin;
    bOwnsSkin = true;
    updateVisuals();
}

float BulletElectricityArc::envelopeAt(float p, double f) {
    if (p < f) return fadeIn(p, f);
    if (p <= 1.0 - f) return 1.0f;
    return f > 0.0 ? std::clamp(float((1.0 - p) / f), 0.0f, 1.0f) : 0.0f;
}

void BulletElectricityArc::tick(double time, double dt) {
    // It hurts as it was drawn when the frame began: a frame long enough to take it from
    // opening to full in one step would otherwise hurt before any side had drawn it full.
    const bool hurts = isFull(progress, fade);
    const float before = advance(dt);
    const float e = envelopeAt(progress, fade);
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted) {
            if (hurts) {
                QovBase* list = targetList();
                for (BasicLink* n = list ? list->firstChild : nullptr; n; n = n->next) {
                    CollisionCircle* circle = targetOf(n);
                    if (circle && circle->beamTest(position, direction, length, 0.5f * hitWidth, true, nullptr, nullptr)) {
                        hit(circle);
                        break;
                    }
                }
            }
            if (endsNow()) return;
        }
    }
    const RoleServerScope scope;
    if (scope.isServer) return;
    fadeSoundOnClose(before);
    if (auto* skin = dynamic_cast<ElectricityArcSkin*>(bOwnsSkin ? pSkin : nullptr)) {
        skin->textureOffset = -std::fmod(scrollSpeed * float(time), 1.0f);
        skin->widthScale = widthScale * e;
        skin->tick(time, dt);
    }
}

BulletElectricityArcSweep::BulletElectricityArcSweep() = default;

void BulletElectricityArcSweep::netSerializeState(Packet* packet) {
    BulletElectricityArc::netSerializeState(packet);
    if (packet->hasError()) return;
    turning.netSerializeState(packet);
}

void BulletElectricityArcSweep::construct(QovBase* emitter, float x, float y, float z, float startAngle,
                                          float endAngle, double r, double f) {
    BulletElectricityArcSweepRpcConstruct::call(this, emitter, RpcPosition(V3(x, y, z)), startAngle, endAngle, r, f);
}

void BulletElectricityArcSweep::local_constructSweep(QovBase* emitter, const RpcPosition& at, float startAngle,
                                                     float endAngle, double r, double f) {
    BulletElectricityArc::local_construct(emitter, at, startAngle, r, f);
    turning.rate = float(r);
    turning.setValue(startAngle);
    turning.start = turning.value;
    turning.progress = 0.0f;
    turning.setTarget(endAngle, 0.0f);
}

void BulletElectricityArcSweep::tick(double time, double dt) {
    turning.tick(time, dt);
    placeAt(position.x, position.y, position.z, turning.value);
    BulletElectricityArc::tick(time, dt);
}

BulletElectricityArc1::BulletElectricityArc1() {
    setKind(u"beam2b", u"electroBeam1:1", 1.0f, 4.0f, 0.75f, 2400.0f, 1.0f, 0.0f, 3.0f);
}
BulletElectricityArc5::BulletElectricityArc5() {
    setKind(u"beam1", u"electroBeam5:0", 1.3f, 4.0f, 0.25f, 1600.0f, 2.5f, 256.0f, 5.0f);
}
BulletElectricityArcSweep1::BulletElectricityArcSweep1() {
    setKind(u"beam2b", u"electroBeam1:1", 1.0f, 4.0f, 0.75f, 1600.0f, 3.0f, 0.0f, 2.0f);
}
