// Tapering beams.
#include "projectiles/BulletTaper.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "base/Fatal.h"
#include "controller/GameController.h"
#include "fx/TaperSkin.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "projectiles/ProjectileLooks.h"
#include "render/Quad.h"
#include "render/StripQuad.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"

QOV_RUNTIME_CLASS_ID(BulletTaper, Bullet, class_ids::BulletTaper)
QOV_RUNTIME_CLASS_ID(BulletTaperSweep, BulletTaper, class_ids::BulletTaperSweep)
QOV_RUNTIME_CLASS_ID(BulletTaperBlue, BulletTaper, class_ids::BulletTaperBlue)
QOV_RUNTIME_CLASS_ID(BulletTaperGold, BulletTaper, class_ids::BulletTaperGold)
QOV_RUNTIME_CLASS_ID(BulletTaperPink, BulletTaper, class_ids::BulletTaperPink)
QOV_RUNTIME_CLASS_ID(BulletTaperRings, BulletTaper, class_ids::BulletTaperRings)
QOV_RUNTIME_CLASS_ID(BulletTaperSweepElectro, BulletTaperSweep, class_ids::BulletTaperSweepElectro)
QOV_RPC_CLASS(BulletTaperRpcConstruct, class_ids::BulletTaperRpcConstruct)
QOV_RPC_CLASS(BulletTaperSweepRpcConstruct, class_ids::BulletTaperSweepRpcConstruct)

namespace {
// Rate and fade travel as halves through single precision.
void doTaperHalfDouble(Packet* packet, double& v) {
    float f = static_cast<float>(v);
    packet->doHalf(f);
    if (!packet->isWriting()) v = f;
}
} // namespace

BulletTaper::BulletTaper() { bDestroyOnHit = false; }

BulletTaper::~BulletTaper() = default;

void BulletTaper::setKind(const char16_t* soundName, const char16_t* spriteName, bool spriteRegistered, float width,
                          float scrollPerSecond, float pitch, float s) {
    using namespace projectile_looks;
    sound = projectile_looks::sound(soundName);
    refSprite = spriteRegistered ? sprite(spriteName) : optionalSprite(spriteName);
    startWidth = width;
    scrollSpeed = scrollPerSecond;
    bTapered = true;
    soundPitch = pitch;
    beamScale = s;
}

void BulletTaper::netSerializeState(Packet* packet) {
    Bullet::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(maxOpening);
    packet->doHalf(progress);
    doTaperHalfDouble(packet, rate);
    doTaperHalfDouble(packet, fade);
}

void BulletTaper::construct(QovBase* anchorObject, float x, float y, float z, float angle, float open, double r,
                            double f) {
    BulletTaperRpcConstruct::call(this, anchorObject, RpcPosition(V3(x, y, z)), angle, open, r, f);
}

void BulletTaper::local_construct(QovBase* anchorObject, const RpcPosition& at, float angle, float open, double r,
                                  double f) {
    using namespace projectile_looks;
    setPlayerOwner(nullptr);
    anchor.setTarget(anchorObject);
    placeAt(at.value.x, at.value.y, at.value.z, angle);
    setScaleXY(beamScale);
    updateVisuals();
    rate = r;
    fade = f;
    maxOpening = open;
    soundSource.play(sound, position.x, position.y, position.z, soundPitch, 1.0f, rate > 0.0 ? fade / rate : 0.0);
}

void BulletTaper::netPostReplicate() {
    Bullet::netPostReplicate();
    GameController* game = controller();
    if (game) {
        const float w = game->visibleArea[2] - game->visibleArea[0];
        const float h = game->visibleArea[1] - game->visibleArea[3];
        drawnLength = std::sqrt(w * w + h * h);
    }
    // A kind whose sprite is of the program's own data but missing is a broken build; a kind
    // whose sprite the data never held draws nothing.
    if (!refSprite) return;
    const bool detail = detailSetting() >= 1;
    if (bTapered) {
        auto* skin = new TaperSkin(detail ? 32 : 8, detail ? 4 : 2);
        skin->setSourceQuad(refSprite);
        if (bOwnsSkin) delete pSkin;
        pSkin = skin;
    } else {
        auto* skin = new StripQuad(detail ? 16 : 8);
        skin->copyTexture(refSprite);
        if (bOwnsSkin) delete pSkin;
        pSkin = skin;
    }
    bOwnsSkin = true;
    rebuildGeometry();
    pSkin->getAnchorPoint(4);
    updateVisuals();
}

void BulletTaper::rebuildGeometry() {
    if (!pSkin || !bOwnsSkin) return;
    const float s = beamScale != 0.0f ? beamScale : 1.0f;
    const float length = drawnLength / s, start = startWidth / s, end = (startWidth + drawnLength * std::sin(opening)) / s;
    if (auto* taper = dynamic_cast<TaperSkin*>(pSkin)) {
        taper->scrollOffset = scroll;
        taper->updateGeometry(length, start, end);
    } else if (auto* strip = dynamic_cast<StripQuad*>(pSkin)) {
        strip->setTaper(length, start, end);
    }
}

float BulletTaper::openingAt(float open, float p, double f) {
    if (p < f) {
        const float u = f > 0.0 ? std::clamp(float(p / f), 0.0f, 1.0f) : 1.0f;
        return open * (1.0f - (1.0f - u) * (1.0f - u));
    }
    if (p > 1.0 - f) {
        const float u = f > 0.0 ? std::clamp(float((p - (1.0 - f)) / f), 0.0f, 1.0f) : 1.0f;
        return open * (1.0f - u) * (1.0f - u);
    }
    return open;
}

void BulletTaper::tick(double, double dt) {
    const float old = progress;
    // It hurts as it was drawn when the frame began (see the arcs).
    const bool hurts = isOpen(progress, fade);
    const float drawnOpening = opening;
    progress += float(rate * dt);
    opening = openingAt(maxOpening, progress, fade);
    {
        const RoleClientScope scope;
        if (!scope.isClient) {
            if (!bDeleted && hurts) {
                QovBase* list = targetList();
                for (BasicLink* e = list ? list->firstChild : nullptr; e; e = e->next) {
                    CollisionCircle* circle = targetOf(e);
                    if (circle && circle->isInCone(position, direction, drawnOpening, true)) {
                        hit(circle);
                        break;
                    }
                }
            }
            if (progress >= 1.0f || !anchor.getTarget()) {
                bDeleted = true;
                return;
            }
        }
    }
    const RoleServerScope scope;
    if (scope.isServer) return;
    scroll = std::fmod(scroll + scrollSpeed * float(dt), 256.0f);
    rebuildGeometry();
    const double closing = 1.0 - fade;
    if (old < closing && progress >= closing && soundSource.channel())
        soundSource.stop(rate > 0.0 ? fade / rate : 0.0);
}

BulletTaperSweep::BulletTaperSweep() = default;

void BulletTaperSweep::netSerializeState(Packet* packet) {
    BulletTaper::netSerializeState(packet);
    if (packet->hasError()) return;
    turning.netSerializeState(packet);
}

void BulletTaperSweep::construct(QovBase* anchorObject, float x, float y, float z, float angle, float targetAngle,
                                 float open, double r, double f) {
    BulletTaperSweepRpcConstruct::call(this, anchorObject, RpcPosition(V3(x, y, z)), angle, targetAngle, open, r, f);
}

void BulletTaperSweep::local_constructSweep(QovBase* anchorObject, const RpcPosition& at, float angle,
                                            float targetAngle, float open, double r, double f) {
    BulletTaper::local_construct(anchorObject, at, angle, open, r, f);
    turning.rate = float(r);
    turning.setValue(angle);
    turning.start = turning.value;
    turning.progress = 0.0f;
    turning.setTarget(targetAngle, 0.0f);
}

void BulletTaperSweep::tick(double time, double dt) {
    turning.tick(time, dt);
    direction = turning.value;
    directionVector = V3(std::cos(direction), std::sin(direction), 0.0f);
    rotation.z = direction;
    updateVisuals();
    BulletTaper::tick(time, dt);
}

BulletTaperBlue::BulletTaperBlue() { setKind(u"beam2a", u"taperBeamBlue:0", true, 16.0f, 1024.0f, 2.0f, 1.0f); }
BulletTaperGold::BulletTaperGold() { setKind(u"beam1", u"taperBeamGold:0", true, 16.0f, 1024.0f, 1.0f, 1.0f); }
BulletTaperPink::BulletTaperPink() { setKind(u"beam2a", u"taperBeamPink:0", true, 48.0f, 1024.0f, 2.0f, 1.0f); }
BulletTaperRings::BulletTaperRings() { setKind(u"beam3", u"taperBeamRings:0", false, 0.0f, 192.0f, 1.0f, 2.0f); }
BulletTaperSweepElectro::BulletTaperSweepElectro() {
    setKind(u"beam3", u"electroBeam1:2", true, 32.0f, 1024.0f, 0.5f, 2.0f);
}
