// The tentacle.
#include "levels/placements/Tentacle.h"

#include <algorithm>
#include <cmath>

#include "base/Fatal.h"
#include "base/Format.h"
#include "controller/GameController.h"
#include "formations/DisplayEffects.h"
#include "fx/particles/BurstEmitter.h"
#include "fx/particles/DebrisEmitterBubbles.h"
#include "levels/placements/EditorBezierPath.h"
#include "levels/placements/EditorTentacle.h"
#include "levels/LevelHazardSupport.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "render/MeshSkin.h"
#include "wire/Packet.h"
#include "world/BrakingMove.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(Tentacle, Enemy, class_ids::Tentacle)
QOV_RPC_CLASS(TentacleRpcConstruct, class_ids::TentacleRpcConstruct)
QOV_RPC_CLASS(TentacleRpcSetExtension, class_ids::TentacleRpcSetExtension)

namespace {
constexpr float kClampRange = 999999.0f;

// The body's mesh walks a path through evaluate(point, distance, heading, before, after).
struct MeshPath {
    const BezierPath& path;
    void evaluate(V3& point, float distance, float* heading, bool before, bool after) const {
        path.evaluate(&point, distance, heading, before, after);
    }
};
} // namespace

Tentacle::Tentacle() {
    points = 50000;
    bOwnsSkin = true;
}

Tentacle::~Tentacle() = default;

std::vector<Tentacle::Circle> Tentacle::circleLayout(float qw, float length, float s) {
    if (!(qw > 0.0f) || !std::isfinite(qw)) qw = EditorTentacle::kStandInWidth;
    if (!(length > 0.0f) || !std::isfinite(length)) length = qw;
    if (!(s > 0.0f) || !std::isfinite(s)) s = 1.0f;
    const float k = qw / length;
    std::vector<Circle> out;
    float p = qw / 2 - 20.0f * k;
    float r = 5.0f;
    bool more = true;
    while (more && static_cast<int32_t>(out.size()) < kMaxCircles) {
        p -= k * r;
        r = std::min(r + 4.0f * s, 30.0f * s);
        const float t = std::clamp((p + qw / 2) / qw, 0.0f, 1.0f);
        r *= std::sin(kAnglePi * t) + 0.25f * t + 0.75f;
        p -= k * r;
        if (p < -qw / 2) {
            p = -qw / 2;
            more = false;
        }
        out.push_back({p, r});
    }
    return out;
}

float Tentacle::recoilTarget(int32_t lost, float ext, float painRetraction, float minimumExtension) {
    const float steps = lost > 4000 ? 10.0f : 1.0f;
    return std::max(ext - steps * painRetraction, minimumExtension);
}

void Tentacle::construct(int32_t editorUID) { TentacleRpcConstruct::call(this, editorUID); }

void Tentacle::local_construct(int32_t editorUID) {
    // Every side must lay the same circles: a tentacle whose placement is missing here is a
    // level that differs between the sides. (The lookup makes nothing, so it may come first.)
    editorTentacle = dynamic_cast<EditorTentacle*>(level_hazards::findPlaced(editorUID));
    if (!editorTentacle) {
        QOV_REFUSE(formatString(u"Cannot find editor UID %d", editorUID));
        return;
    }
    Enemy::createNavigator();
    path.clear();
    if (editorTentacle->pBezier) editorTentacle->pBezier->fillBezierPath(nullptr, &path, true);
    length_ = editorTentacle->bodyLength();
    lastHealth = kHealth;
    setHealth(kHealth, -1);
    for (const Circle& c : circleLayout(editorTentacle->quadWidth(), length_, editorTentacle->overallScaling))
        addCircle(c.x, 0.0f, c.radius);
    setState(STATE_HIDDEN, 0.0);
}

void Tentacle::setExtension(float start, float target) { TentacleRpcSetExtension::call(this, start, target); }

void Tentacle::local_setExtension(float start, float target) {
    extension.value = start;
    extension.start = start;
    extension.target = start;
    extension.progress = 0.0f;
    extension.setTarget(target, 0.0f);
}

void Tentacle::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(state);
    packet->doInt(stateGoto);
    float inState = static_cast<float>(timeInState);
    packet->doHalf(inState);
    EditorObject* placed = editorTentacle;
    level_hazards::serializePlaced(packet, placed);
    path.netSerializeState(packet);
    extension.netSerializeState(packet);
    float value = extension.value;
    packet->doHalf(value);
    if (packet->hasError() || packet->isWriting()) return;
    timeInState = inState;
    editorTentacle = dynamic_cast<EditorTentacle*>(placed);
    if (std::isfinite(value)) extension.value = value;
    if (editorTentacle) length_ = editorTentacle->bodyLength();
}

void Tentacle::netPostReplicate() {
    Enemy::netPostReplicate();
    buildSkin();
    updateSkin();
}

void Tentacle::buildSkin() {
    // Built on every side, texture or not: the circles are placed through the bent body, and the
    // server's hit tests need them where the body is.
    if (!editorTentacle || path.isEmpty()) return;
    auto* skin = new MeshSkin();
    EditorTentacle::setupTentacleSkin(skin, editorTentacle->pRefQuad, length_, editorTentacle->overallScaling,
                                      editorTentacle->bTexFlipHorizontal, editorTentacle->bTexFlipVertical,
                                      editorTentacle->bTexRotate90, display_effects::detailLevel());
    MeshPath walk{path};
    skin->layoutAlongPath(walk, 0.0f, length_, -kClampRange, kClampRange);
    Skin* before = pSkin;
    setSkin(skin);
    if (before && before != skin) delete before;
    body_ = skin;
}

void Tentacle::updateSkin() {
    if (!body_ || pSkin != body_) return;
    MeshPath walk{path};
    body_->layoutAlongPath(walk, extension.value - length_, extension.value, -kClampRange, kClampRange);
    body_->updateStrips();
    updateVisuals();
}

void Tentacle::place() {
    if (!editorTentacle) return;
    V3 tip, base;
    if (!path.isEmpty()) {
        path.evaluate(&tip, extension.value - length_, nullptr, true, true);
        path.evaluate(&base, 0.0f, nullptr, true, true);
    }
    float cx = 0.0f, cy = 0.0f;
    level_hazards::levelCameraOffset(&cx, &cy);
    const V3& at = editorTentacle->position;
    position = V3(at.x - cx + (tip.x - base.x), at.y - cy + (tip.y - base.y), at.z);
    updateVisuals();
}

void Tentacle::tick(double time, double dt) {
    GameController* gc = controller();
    EditorTentacle* placed = editorTentacle;
    if (placed) {
        bool done = false;
        const RoleClientScope scope;
        switch (state) {
        case STATE_HIDDEN:
            if (!scope.isClient && gc && placed->appearRail.flag == 0 &&
                gc->railDistance > placed->appearRail.activationLength)
                setState(STATE_REACHING, 0.0);
            break;
        case STATE_REACHING:
            extension.value = calcBrakingMove(length_, placed->movementSpeed, placed->movementAcceleration,
                                              timeInState, done);
            if (!scope.isClient && done) setState(STATE_OUT, 0.0);
            break;
        case STATE_RECOIL:
            extension.tick(time, dt);
            if (!scope.isClient && extension.progress >= 1.0f) setState(STATE_PAUSE, 0.0);
            break;
        case STATE_RECOVERING: {
            const float f = placed->recoverSpeedFraction;
            extension.value = extension.start + calcBrakingMove(extension.target - extension.start,
                                                                placed->movementSpeed * f,
                                                                placed->movementAcceleration * f, timeInState, done);
            if (!scope.isClient && done) setState(STATE_OUT, 0.0);
            break;
        }
        default:
            break;
        }
        if (state != STATE_HIDDEN && state != STATE_OUT) updateSkin();
        place();
        if (!scope.isClient && !bDeleted && (state == STATE_OUT || state == STATE_RECOVERING)) {
            // Its whole bent body out of the view, or past its withdrawal point. The body's
            // bounds, not its position: the position is the body's root, which may lie in the
            // ground well below the view while the body reaches up into it.
            float area[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            if (gc) gc->getVisibleArea(area);
            const V3& c = boundsCentre;
            const float r = boundsRadius;
            const bool offView = gc && (c.x + r < area[0] || c.x - r > area[2] || c.y - r > area[1] || c.y + r < area[3]);
            if (offView || (gc && placed->disappearRail.passedBy(gc->railDistance))) bDeleted = true;
        }
    }
    Enemy::tick(time, dt);
}

void Tentacle::local_onStateChange() {
    GameController* gc = controller();
    {
        const RoleClientScope scope;
        if (!scope.isClient) {
            switch (state) {
            case STATE_REACHING:
                setExtension(0.0f, length_);
                break;
            case STATE_OUT:
                setExtension(extension.target, extension.target);
                break;
            case STATE_RECOIL: {
                const float minimum = editorTentacle ? editorTentacle->minimumExtension : 0.0f;
                const float retraction = editorTentacle ? editorTentacle->painRetraction : 50.0f;
                setExtension(extension.value, recoilTarget(lastHealth - health, extension.value, retraction, minimum));
                lastHealth = health;
                break;
            }
            case STATE_PAUSE:
                setExtension(extension.target, extension.target);
                setState(STATE_RECOVERING, editorTentacle ? editorTentacle->painPause : 1.0);
                break;
            case STATE_RECOVERING:
                setExtension(extension.value, length_);
                break;
            default:
                break;
            }
        }
    }
    const RoleServerScope scope;
    if (scope.isServer) return;
    if (state == STATE_REACHING) {
        playSound(display_effects::findSound(u"tentacleRoar"), position.x, position.y, position.z, 0.0f, 0.0f);
        if (gc) gc->local_setCameraBlend(0.05f, 2.0f);
    } else if (state == STATE_RECOIL) {
        playSound(display_effects::findSound(u"tentaclePain"), position.x, position.y, position.z, 0.0f, 0.0f);
    }
}

void Tentacle::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    Enemy::onHit(attacker, x, y, z, killed);
    if (killed) return;
    const RoleClientScope scope;
    if (scope.isClient) return;
    if (state == STATE_REACHING || state == STATE_OUT || state == STATE_PAUSE || state == STATE_RECOVERING)
        setState(STATE_RECOIL, 0.0);
}

void Tentacle::die(GameObject* killer) {
    Enemy::die(killer);
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    const float ext = extension.value;
    if (ext > 0.0f && !path.isEmpty()) {
        V3 base;
        path.evaluate(&base, ext - length_, nullptr, true, true);
        // At most one burst per 75 units of a body that is never longer than its path.
        for (float s = ext; s > 0.0f; s -= 75.0f) {
            V3 p;
            path.evaluate(&p, s, nullptr, true, true);
            const float x = position.x + p.x - base.x, y = position.y + p.y - base.y;
            display_effects::addEffect(new BurstEmitter(5, x, y, position.z, 25.0f, 100.0f, 0.0f, kAngleTwoPi, 1.0f,
                                                        2.0f, 0xff000000u, 0xff242046u, 0xffff0000u, nullptr, nullptr,
                                                        nullptr, 0.25, 1.0));
            display_effects::addEffect(new DebrisEmitterBubbles(5, x, y, position.z, 10.0f, 100.0f, 0.0f, kAngleTwoPi,
                                                                4.0f, 6.0f, 0xffffffffu, 0.5, 2.0));
        }
    }
    playSound(display_effects::findSound(u"tentaclePain"), position.x, position.y, position.z, -0.5f, -0.5f);
    playSound(display_effects::findSound(u"tentacleRoar"), position.x, position.y, position.z, -0.5f, -0.5f);
    if (GameController* gc = controller()) gc->local_setCameraBlend(0.05f, 2.0f);
}
