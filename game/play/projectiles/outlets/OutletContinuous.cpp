// Continuous beams: the server's hit test and target choice, the calls every side runs, and
// the clients' beam, flares and sound.
#include "projectiles/outlets/OutletContinuous.h"

#include <cmath>

#include "audio/Sound.h"
#include "controller/GameController.h"
#include "controller/PlayerInfo.h"
#include "effects/DebrisEmitter.h"
#include "effects/EffectRandom.h"
#include "fx/BeamVisual.h"
#include "fx/GameResources.h"
#include "math/Geometry.h"
#include "net/NetRole.h"
#include "object/RoleServerScope.h"
#include "projectiles/outlets/OutletAim.h"
#include "render/DrawFunctions.h"
#include "render/Skin.h"
#include "render/VertexBuffer.h"
#include "render/device/RenderDevice.h"
#include "wire/Packet.h"
#include "world/ClassIdsProjectiles.h"
#include "world/CollisionCircle.h"

QOV_RUNTIME_CLASS(OutletContinuous, Outlet, nullptr)
QOV_RPC_CLASS(OutletContinuousRpcSetOn, class_ids::OutletContinuousRpcSetOn)
QOV_RPC_CLASS(OutletContinuousRpcSetTarget, class_ids::OutletContinuousRpcSetTarget)
QOV_RPC_CLASS(OutletContinuousRpcSetup, class_ids::OutletContinuousRpcSetup)

namespace {

constexpr float kNoCandidate = 99999.0f;
constexpr float kEdgeArea = 1.1f; // the miss beam ends at the visible area grown by this
constexpr int32_t kDebugGameBit = 0x100;

bool shownHere() {
    const RoleServerScope scope;
    return !scope.isServer;
}

Renderable* makeFlare(const char16_t* name) {
    auto* flare = new Renderable();
    flare->pSkin = findGameResource<Skin>(name);
    flare->bSkipVisibility = true;
    flare->bHidden = true;
    return flare;
}

} // namespace

OutletContinuous::OutletContinuous(uint32_t kind, const char16_t* missName, const char16_t* hitName, float flare,
                                   float followsPower, VisualMaker makeVisual, const char16_t* flareName,
                                   uint32_t glint)
    : flareScale(flare), widthFollowsPower(followsPower), glintColour(glint) {
    damageKind = kind;
    missSound = findGameResource<Sound>(missName);
    hitSound = findGameResource<Sound>(hitName);
    if (!shownHere()) return;
    beam = makeVisual();
    beam->bHidden = true;
    muzzleFlare = makeFlare(flareName);
    hitFlare = makeFlare(flareName);
    // The outlet's own parts: a peer's call to destroy its children is refused.
    for (Renderable* part : {static_cast<Renderable*>(beam), muzzleFlare, hitFlare}) {
        part->bOwnedPart = true;
        addChild(part);
    }
}

OutletContinuous::~OutletContinuous() {
    sound.stop(0.25);
    target.setTarget(nullptr);
}

CollisionCircle* OutletContinuous::currentTarget() const { return dynamic_cast<CollisionCircle*>(target.getTarget()); }

void OutletContinuous::setOn(bool on) { OutletContinuousRpcSetOn::call(this, on); }

void OutletContinuous::setTarget(CollisionCircle* circle) { OutletContinuousRpcSetTarget::call(this, circle); }

void OutletContinuous::rpcSetup(PlayerInfo* owner, float x, float y, float offset, float cone, int32_t amount,
                                float beamPower) {
    OutletContinuousRpcSetup::call(this, owner, x, y, offset, cone, amount, beamPower);
}

void OutletContinuous::local_setupCall(PlayerInfo* owner, float x, float y, float offset, float cone, int32_t amount,
                                       float beamPower) {
    setup(owner, x, y, 0.0f, offset, cone, amount, beamPower);
}

void OutletContinuous::setup(PlayerInfo* owner, float x, float y, float z, float offset, float cone, int32_t amount,
                             float beamPower) {
    setPlayerOwner(owner);
    position = V3(x, y, z);
    angleOffset = offset;
    coneAngle = cone;
    hitDamage = amount;
    power = beamPower;
    direction = outlet_aim::aimAngle(*this, angleOffset);
    directionVector = V3(std::cos(direction), std::sin(direction), 0.0f);
    updateVisuals();
}

void OutletContinuous::startSound(Sound* which) {
    if (!shownHere()) return;
    GameObject* ship = outlet_aim::shipOf(*this);
    const V3 at = ship ? ship->position : position;
    sound.play(which, at.x, at.y, at.z, soundPitch(), 1.0f, 0.0);
}

void OutletContinuous::local_setOn(bool on) {
    bOn = on;
    if (!on) target.setTarget(nullptr);
    if (!shownHere()) return;
    if (on)
        startSound(missSound);
    else
        sound.stop(0.25);
}

void OutletContinuous::local_setTarget(CollisionCircle* circle) {
    target.setTarget(circle);
    bOn = true;
    startSound(circle ? hitSound : missSound);
}

void OutletContinuous::server_onFire(bool bDealDamage) {
    NetRole* role = NetRole::running();
    QOV_ASSERT_TEXT(role && role->isServer, u"THEROLE->isServer()");
    V3 p;
    if (!outlet_aim::muzzle(*this, p)) return;
    const float a = outlet_aim::aimAngle(*this, angleOffset);

    CollisionCircle *plain = nullptr, *shield = nullptr;
    float plainDistance = kNoCandidate, shieldDistance = kNoCandidate;
    if (CircleList* list = outlet_aim::enemyCircles()) {
        for (BasicLink* e = list->firstChild; e; e = e->next) {
            CollisionCircle* c = outlet_aim::hittable(e, true);
            if (!c || !c->isInCone(p, a, coneAngle, false)) continue;
            const float dx = c->position.x - p.x, dy = c->position.y - p.y;
            const float d = std::sqrt(dx * dx + dy * dy) - c->radius;
            // The circle's primary flag marks the shields that beams meet first.
            if (c->bPrimary) {
                if (d < shieldDistance) shieldDistance = d, shield = c;
            } else if (d < plainDistance) {
                plainDistance = d, plain = c;
            }
        }
    }
    CollisionCircle* chosen = plain ? plain : shield;
    if (plain && shield) {
        const float dx = plain->position.x - p.x, dy = plain->position.y - p.y;
        const float toPlain = std::sqrt(dx * dx + dy * dy);
        chosen = shield->beamTest(p, std::atan2(dy, dx), toPlain, 0.0f, false, nullptr, nullptr) ? shield : plain;
    }

    if (chosen) {
        const float dx = chosen->position.x - p.x, dy = chosen->position.y - p.y;
        const float toward = std::atan2(dy, dx);
        const float d = std::sqrt(dx * dx + dy * dy) - chosen->radius;
        const V3 h(p.x + d * std::cos(toward), p.y + d * std::sin(toward), 0.0f);
        const float* area = outlet_aim::visibleArea();
        if (area && !outlet_aim::insideArea(area, h.x, h.y))
            chosen = nullptr;
        else if (bDealDamage)
            hitAt(chosen, h.x, h.y, h.z);
    }
    if (chosen != currentTarget()) setTarget(chosen);
    if (!bDealDamage) return;
    outlet_aim::countShot();
    // The hit that kills the target moves the beam on at once, without a second hit.
    if (chosen && chosen->owner && chosen->owner->bDeleted) server_onFire(false);
}

void OutletContinuous::tick(double time, double dt) {
    direction = outlet_aim::aimAngle(*this, angleOffset);
    directionVector = V3(std::cos(direction), std::sin(direction), 0.0f);
    if (beam && shownHere()) {
        wobble.tick(time, dt);
        const float fs = flareScale * power * 3.0f * (0.25f + 0.75f * effectRandom());
        beam->bHidden = !bOn;
        muzzleFlare->bHidden = !bOn;
        hitFlare->bHidden = true;
        V3 p = position;
        outlet_aim::muzzle(*this, p);
        muzzleFlare->position = p;
        muzzleFlare->scale = V3(fs, fs, 1.0f);
        muzzleFlare->updateVisuals();
        const float s = widthFollowsPower == 0.0f ? 1.0f : power;
        if (CollisionCircle* circle = currentTarget()) {
            const float dx = circle->position.x - p.x, dy = circle->position.y - p.y;
            const float a = std::atan2(dy, dx);
            const float length = std::sqrt(dx * dx + dy * dy) - circle->radius;
            if (wobble.progress >= 1.0f) {
                // An outlet off the ship's axis always bends its beam to its own side.
                float v;
                if (position.y > 0.0f)
                    v = effectRandom() - 1.0f;
                else if (position.y < 0.0f)
                    v = effectRandom();
                else
                    v = 2.0f * effectRandom() - 1.0f;
                wobble.setTarget(v, 0.0f);
            }
            beam->setBeamShape(length, wobble.value, true);
            beam->position = p;
            beam->rotation = V3(0.0f, 0.0f, a);
            beam->scale = V3(1.0f, s, 1.0f);
            beam->updateVisuals();
            hitFlare->bHidden = !bOn;
            hitFlare->position = V3(p.x + length * std::cos(a), p.y + length * std::sin(a), p.z);
            hitFlare->scale = V3(fs, fs, 1.0f);
            hitFlare->updateVisuals();
            sound.setPosition(circle->position.x, circle->position.y, circle->position.z);
        } else {
            float edge[4] = {-1.0f, 1.0f, 1.0f, -1.0f};
            if (const float* area = outlet_aim::visibleArea()) {
                const float cx = 0.5f * (area[0] + area[2]), cy = 0.5f * (area[1] + area[3]);
                const float hw = 0.5f * (area[2] - area[0]) * kEdgeArea, hh = 0.5f * (area[1] - area[3]) * kEdgeArea;
                edge[0] = cx - hw, edge[1] = cy + hh, edge[2] = cx + hw, edge[3] = cy - hh;
            }
            const V3 e = rayToRectEdge(p.x, p.y, p.z, direction, edge);
            const float ex = e.x - p.x, ey = e.y - p.y;
            beam->setBeamShape(std::sqrt(ex * ex + ey * ey), 0.0f, false);
            beam->position = p;
            beam->rotation = V3(0.0f, 0.0f, direction);
            beam->scale = V3(1.0f, s, 1.0f);
            beam->updateVisuals();
            if (GameObject* ship = outlet_aim::shipOf(*this))
                sound.setPosition(ship->position.x, ship->position.y, ship->position.z);
            // The target went without a call (its circle was destroyed): back to the miss sound.
            if (bOn && sound.channel() && sound.sound() == hitSound && hitSound) startSound(missSound);
        }
    }
    QovBase::tick(time, dt);
}

void OutletContinuous::render() {
    GameObject::render();
    if (!(render_device::debugFlags() & kDebugGameBit) || !shownHere()) return;
    V3 p = position;
    outlet_aim::muzzle(*this, p);
    const float a = direction, h = 0.5f * coneAngle;
    Vertex cone[3] = {};
    cone[0] = Vertex{p.x, p.y, 0.0f, 0x2000FFFFu, 0.0f, 0.0f};
    cone[1] = Vertex{p.x + 400.0f * std::cos(a - h), p.y + 400.0f * std::sin(a - h), 0.0f, 0x40FFFFFFu, 0.0f, 0.0f};
    cone[2] = Vertex{p.x + 400.0f * std::cos(a + h), p.y + 400.0f * std::sin(a + h), 0.0f, 0x40FFFFFFu, 0.0f, 0.0f};
    drawUntextured(cone, 3, PRIMITIVE_TRIANGLELIST);
}

void OutletContinuous::netSerializeState(Packet* packet) {
    GameObject::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(angleOffset);
    packet->doHalf(coneAngle);
    packet->doBool(bOn);
    packet->doInt(hitDamage);
    packet->doHalf(power);
    if (packet->isWriting() || packet->hasError()) return;
    // A peer's look values stay numbers in the ranges the weapons use.
    if (!std::isfinite(angleOffset) || !std::isfinite(coneAngle) || !std::isfinite(power) || power < 0.0f ||
        power > 4.0f)
        packet->setError();
}

void OutletContinuous::hitWithGlints(CollisionCircle* circle, float x, float y, float z) {
    Bullet::local_hitAt(circle, x, y, z);
    if (!shownHere() || !outlet_aim::detailedEffects()) return;
    GameController* game = outlet_aim::game();
    if (!game || !game->impactLayer) return;
    game->impactLayer->addChild(
        DebrisEmitter::DebrisEmitterSingle(2, x, y, z, 50.0f, 75.0f, 0.0f, 6.2831855f, glintColour, 2.0));
}
