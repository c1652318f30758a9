// The ice boss's body.
#include "bosses/ice/BossIce.h"

#include <cmath>

#include "bosses/BossScript.h"
#include "bosses/ice/BossIceCube.h"
#include "bosses/ice/IceLayoutImages.h"
#include "controller/GameHooks.h"
#include "controller/Spawn.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "math/Matrix4.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "render/ArcQuad.h"
#include "render/Quad.h"
#include "wire/Packet.h"
#include "world/ClassIdsBosses.h"

QOV_RUNTIME_CLASS_ID(BossIce, Enemy, class_ids::BossIce)

namespace {

enum : int32_t { kArm = 0, kMirroredArm = 1, kLimb1 = 2, kLimb2 = 3, kBody = 4 };

// A bent strip on the arm's layout, w x h large (the layout's own pixels, whatever the art's
// scale), bending from the middle of its left edge.
ArcQuad* armStrip(Quad* layout, float w, float h) {
    if (!layout || !layout->texture) return nullptr;
    auto* arc = new ArcQuad();
    arc->copyTexture(layout);
    arc->sourceRect = layout->sourceRect;
    arc->fitToTexture();
    arc->segments = display_effects::detailLevel() > 0 ? 16 : 8;
    arc->setupStrip();
    if (w > 0.0f && h > 0.0f) {
        arc->width = w;
        arc->height = h;
        arc->halfWidth = w / 2;
        arc->halfHeight = h / 2;
    }
    arc->rebuild();
    arc->getAnchorPoint(4);
    return arc;
}

constexpr size_t kArmSkin = 3;

} // namespace

BossIce::BossIce() {
    countsTowardTotal = 0;
    dropTable[0] = DropEntry{1.0f, 1};
    const std::vector<IceLayoutSkin>& layouts = iceLayoutSkins();
    if (layouts.size() > kArmSkin) {
        armWidth_ = static_cast<float>(layouts[kArmSkin].width);
        armHeight_ = static_cast<float>(layouts[kArmSkin].height);
    }
    auto* arm = findGameResource<Quad>(u"bossIceLUT:3");
    for (int32_t i = 0; i < 2; ++i) {
        arms_[i] = armStrip(arm, armWidth_, armHeight_);
        parts[kArm + i].pSkin = arms_[i];
        parts[kArm + i].bOwnsSkin = arms_[i] != nullptr;
    }
    parts[kLimb1].pSkin = findGameResource<Skin>(u"bossIceLUT:1");
    parts[kLimb2].pSkin = findGameResource<Skin>(u"bossIceLUT:2");
    parts[kBody].pSkin = findGameResource<Skin>(u"bossIceLUT:0");
    for (Renderable& part : parts) part.scale = V3(kPartScale, kPartScale, 1.0f);
    parts[kMirroredArm].scale = V3(-kPartScale, kPartScale, 1.0f);
    scale = V3(kBaseScale, kBaseScale, 1.0f);
}

BossIce::~BossIce() = default;

int32_t BossIce::cubeCount() const {
    int32_t n = 0;
    if (QovBase* container = cubes())
        for (BasicLink* c = container->firstChild; c; c = c->next)
            if (!static_cast<QovBase*>(c)->bDeleted) ++n;
    return n;
}

std::vector<IceCubeSpot> BossIce::partSpots(int32_t i) {
    // The arms share the third layout, the limbs have the second and third, the body the first.
    static constexpr int32_t kSkinOfPart[kParts] = {kArmSkin, kArmSkin, 1, 2, 0};
    if (i < 0 || i >= kParts) return {};
    const std::vector<IceLayoutSkin>& skins = iceLayoutSkins();
    const size_t skin = static_cast<size_t>(kSkinOfPart[i]);
    if (skin >= skins.size()) return {};
    const IceLayoutSkin& s = skins[skin];
    return iceCubeLayout(s.argb.data(), s.width, s.height, 0, 0, s.width, s.height, static_cast<float>(s.width),
                         static_cast<float>(s.height));
}

void BossIce::createNavigator() {
    Enemy::createNavigator();
    auto* container = spawnObject(new QovBase(), [](QovBase*) {});
    if (container) {
        rpcAddChild(container);
        cubeContainer.setTarget(container);
    }
    setHealth(initialHealth, -1);
    if (navigator) navigator->setTiltMode(2);
    NetRole* role = NetRole::running();
    if (role) phase = role->random.getF(1.0f);
    for (int32_t i = 0; i < kParts && container; ++i)
        for (const IceCubeSpot& spot : partSpots(i))
            spawnInto(
                new BossIceCube(), [&](BossIceCube* cube) { cube->construct(i, spot.x, spot.y, spot.size); },
                [container](BossIceCube* cube) { container->rpcAddChild(cube); });
}

BossIce::Breath BossIce::breathAt(float p) {
    const float c = std::cos(kAngleTwoPi * p);
    return Breath{-16.0f * c, 1.0f + 0.03125f * c, (0.5f + 0.5f * c) * 1.7671459f - 0.7853982f};
}

void BossIce::tick(double time, double dt) {
    if (navigator) navigator->tick(time, dt);
    phase = std::fmod(phase + 0.25f * static_cast<float>(dt), 1.0f);
    if (phase < 0.0f) phase += 1.0f;
    const Breath b = breathAt(phase);
    if (navigator) {
        const V3& target = navigator->getPosition();
        position = V3(target.x, target.y + b.drop, target.z);
        // Turned by its tilt, which leans it a little into a sideways move and is none at rest
        // (the heading itself points up at rest, which would stand both arms on one line).
        rotation = V3(0.0f, 0.0f, navigator->getTiltAngle());
    }
    scale = V3(kBaseScale * b.k, kBaseScale / b.k, 1.0f);
    updateVisuals();
    {
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted && cubeCount() == 0) bDeleted = true;
    }
    bendParts(b.bend);
    if (QovBase* container = cubes())
        for (BasicLink* c = container->firstChild; c; c = c->next)
            if (auto* cube = dynamic_cast<BossIceCube*>(static_cast<QovBase*>(c)))
                cube->world = placeOnPart(cube->part, cube->localX, cube->localY);
    Enemy::tick(time, dt);
}

void BossIce::bendParts(float bend) {
    bend_ = std::fabs(bend) < ArcQuad::kMinBend ? 0.0f : bend;
    for (ArcQuad* arm : arms_)
        if (arm) arm->setBend(bend_);
    parts[kLimb1].rotation.z = bend_ / 8;
    parts[kLimb2].rotation.z = -bend_ / 8;
    for (Renderable& part : parts) part.updateVisuals();
}

V3 BossIce::placeOnPart(int32_t i, float x, float y) const {
    if (i < 0 || i >= kParts) i = kBody;
    V3 p(x, y, 0.0f);
    if (i == kArm || i == kMirroredArm) {
        const float half = armWidth_ / 2;
        if (bend_ != 0.0f && half > 0.0f) p = ArcQuad::bentPoint(bend_, armWidth_ / bend_, half, x, y);
        // The root, the middle of the layout's left edge, sits on the boss.
        p.x += half;
    }
    // The part's scale and turn, then the boss's transform; the parts have no place of their own.
    const Renderable& part = parts[i];
    const float sx = p.x * part.scale.x, sy = p.y * part.scale.y;
    const float c = std::cos(part.rotation.z), s = std::sin(part.rotation.z);
    V3 at;
    v3TransformCoord(at, V3(sx * c - sy * s, sx * s + sy * c, 0.0f), xform);
    return at;
}

void BossIce::updateVisuals() {
    Enemy::updateVisuals();
    for (Renderable& part : parts) {
        part.setPostXform(&xform);
        part.updateVisuals();
    }
}

void BossIce::render() {
    const GameHooks& hooks = gameHooks();
    if (hooks.debugEnabled && hooks.debugEnabled())
        for (Renderable& part : parts)
            if (part.pSkin) part.render();
    Enemy::render();
}

void BossIce::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    QovBase* container = cubeContainer.getTarget();
    packet->doPointer2(container);
    float p = phase;
    packet->doHalf(p);
    if (packet->isWriting() || packet->hasError()) return;
    cubeContainer.setTarget(container);
    phase = std::isfinite(p) ? p - std::floor(p) : 0.0f;
}
