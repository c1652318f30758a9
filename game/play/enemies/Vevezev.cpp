// Chickens: looks, health, the carrier roll, knock-back and the egg dropper's attack.
#include "enemies/Vevezev.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/Fatal.h"
#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "enemies/Egg5.h"
#include "enemies/nav/Navigator.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "resource/InstalledResource.h"
#include "wire/Packet.h"
#include "wire/ResourceResolver.h"
#include "world/ClassIdsEnemies.h"

QOV_RUNTIME_CLASS_ID(Vevezev, Enemy, class_ids::Vevezev)
QOV_RUNTIME_CLASS_ID(VevezevEggDropper, Vevezev, class_ids::VevezevEggDropper)
QOV_RUNTIME_CLASS_ID(VevezevRicochet, Vevezev, class_ids::VevezevRicochet)
QOV_RUNTIME_CLASS_ID(VevezevRicochetMinion, VevezevRicochet, class_ids::VevezevRicochetMinion)
QOV_RPC_CLASS(VevezevRpcCreateNavigator, class_ids::VevezevRpcCreateNavigator)
QOV_RPC_CLASS(VevezevRpcSetTorsoStyle, class_ids::VevezevRpcSetTorsoStyle)
QOV_RPC_CLASS(VevezevRpcSetFaceStyle, class_ids::VevezevRpcSetFaceStyle)
QOV_RPC_CLASS(VevezevRpcSetBrightness, class_ids::VevezevRpcSetBrightness)
QOV_RPC_CLASS(VevezevRpcSetLookMode, class_ids::VevezevRpcSetLookMode)

VevezevEggDropper::EggSpawner VevezevEggDropper::eggSpawner = &Egg5::dropFrom;

namespace {
constexpr int32_t kUnlockUnderwear = 4;
constexpr int32_t kCarrierEntry = 6;

// A sheet, found once per registry, with its skins taken as quads once per texture it finds:
// a wave makes hundreds of chickens, and each rebuilds its looks several times while it is
// set up (a type check of every skin it takes, otherwise).
class Sheet {
public:
    explicit constexpr Sheet(const char16_t* name) : texture_(name) {}
    const char16_t* name() const { return texture_.name(); }
    // The skin of the wrapped index, null without resources or when that skin is no quad.
    Quad* skin(int32_t index) {
        Texture* texture = texture_.getIfInstalled();
        if (!texture) return nullptr;
        const uint64_t stamp = ResourceResolver::installedStamp();
        if (texture != of_ || stamp != stamp_ || texture->skins.size() != quads_.size()) {
            quads_.clear();
            for (const auto& skin : texture->skins) quads_.push_back(dynamic_cast<Quad*>(skin.get()));
            of_ = texture;
            stamp_ = stamp;
        }
        if (quads_.empty()) return nullptr;
        const int32_t count = static_cast<int32_t>(quads_.size());
        return quads_[static_cast<size_t>(Vevezev::wrapSubSkin(index, count))];
    }

private:
    InstalledResource<Texture> texture_;
    Texture* of_ = nullptr;
    uint64_t stamp_ = 0;
    std::vector<Quad*> quads_;
};

Sheet bodyUnderwear(u"vevezevBodyUnderwear");
Sheet bodyZigzag(u"vevezevBodyZigzag");
Sheet bodyPilot(u"vevezevBodyPilot");
Sheet bodyMetal(u"vevezevBodyMetal");
Sheet faceFeathers(u"vevezevFace");
Sheet facePilotHelmet(u"vevezevFacePilotHelmet");
Sheet faceDiveHelmet(u"vevezevFaceDiveHelmet");
Sheet faceElmo(u"vevezevFaceElmo");
Sheet wingsSheet(u"vevezevWings");

Sheet* bodySheet(int32_t style, bool underwear) {
    switch (style) {
    case 0: return underwear ? &bodyUnderwear : &bodyZigzag;
    case 1: return &bodyPilot;
    case 2: return &bodyMetal;
    default: QOV_ERROR(u"Unknown body skin."); return nullptr;
    }
}

Sheet* faceSheet(int32_t style) {
    switch (style) {
    case 0: return &faceFeathers;
    case 1: return &facePilotHelmet;
    case 2: return &faceDiveHelmet;
    case 3: return &faceElmo;
    default: return nullptr;
    }
}
} // namespace

Vevezev::Vevezev() { updateSkinStyle(); }

const char16_t* Vevezev::bodySheetName(int32_t style, bool underwear) {
    Sheet* sheet = bodySheet(style, underwear);
    return sheet ? sheet->name() : nullptr;
}

int32_t Vevezev::wrapSubSkin(int32_t value, int32_t count) {
    if (count <= 0) return 0;
    int32_t r = value % count;
    if (r < 0) r += count;
    return r;
}

const char16_t* Vevezev::faceSheetName(int32_t style) {
    Sheet* sheet = faceSheet(style);
    return sheet ? sheet->name() : nullptr;
}

void Vevezev::updateSkinStyle() {
    GameController* gc = controller();
    const bool underwear = gc && gc->unlockables[kUnlockUnderwear];
    Sheet* bodyOf = bodySheet(torsoStyle, underwear);
    body = bodyOf ? bodyOf->skin(subSkin) : nullptr;
    if (Sheet* f = faceSheet(faceStyle)) face = f->skin(0);
    wings = wingsSheet.skin(0);
    pSkin = body;
    bOwnsSkin = false;
    color = colour;
}

void Vevezev::createNavigator() {
    Enemy::createNavigator();
    local_setHealth(healthBase + healthStep * currentPlanet(), -1);
    NetRole* role = NetRole::running();
    QOV_ASSERT(role != nullptr);
    const uint32_t carrier = role->random.getI(200);
    if (carrier == 0) {
        dropTable[kCarrierEntry].chance = 1.0f;
        dropTable[kCarrierEntry].count = 3;
    }
    animationPhase = role->random.getF(1.0f);
    addCircle(0.0f, -4.0f, 16.0f);
}

void Vevezev::rpcCreateNavigator() { VevezevRpcCreateNavigator::call(this); }

void Vevezev::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doInt(torsoStyle);
    packet->doInt(subSkin);
    packet->doInt(faceStyle);
    packet->doInt(lookMode);
    packet->doRawU32(colour);
    if (packet->hasError() || packet->isWriting()) return;
    if (torsoStyle < 0 || torsoStyle > 2) {
        packet->setError();
        return;
    }
    updateSkinStyle();
}

void Vevezev::netPostReplicate() {
    Enemy::netPostReplicate();
    points = kKillPoints;
}

void Vevezev::tick(double time, double dt) {
    if (navigator) {
        navigator->tick(time, dt);
        const int32_t mode = navigator->getTiltMode();
        rotation.z = navigator->getTiltAngle() - ((mode == 5 || mode == 7) ? kAnglePiHalf : 0.0f);
        // The knock-back fades within about half a second.
        const float fade = std::max(0.0f, 1.0f - 4.0f * static_cast<float>(dt));
        knockBack = V3(knockBack.x * fade, knockBack.y * fade, 0.0f);
        const V3& p = navigator->getPosition();
        position = V3(p.x + knockBack.x, p.y + knockBack.y, p.z);
    }
    // Where it looks is each side's own choice, drawn from the local generator.
    if (time >= nextLookTime) {
        switch (lookMode) {
        case 1:
            lookAngle = sharedRandomUnit() * kAngleTwoPi;
            nextLookTime = time + 0.5 + 1.5 * static_cast<double>(sharedRandomUnit());
            break;
        case 2: {
            // Towards the players' ships once they exist; straight down until then.
            lookAngle = -kAnglePiHalf;
            nextLookTime = time + 0.25;
            break;
        }
        default:
            lookAngle = -kAnglePiHalf;
            nextLookTime = time + 10.0;
            break;
        }
    }
    Enemy::tick(time, dt);
}

void Vevezev::onHit(GameObject* attacker, float x, float y, float z, bool killed) {
    Enemy::onHit(attacker, x, y, z, killed);
    const float dx = position.x - x, dy = position.y - y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len > 0.0f) knockBack = V3(knockBack.x + kKnockBack * dx / len, knockBack.y + kKnockBack * dy / len, 0.0f);
}

void Vevezev::render() {
    // The wings lie under the body. Drawn through the renderable's own path (with the body's sheet
    // put back after), they take the chicken's transform and visibility: a sheet drawn on its own
    // before the body would take the transform of whatever was drawn last, and the wings would
    // float beside another bird or in a corner of the screen.
    if (wings) {
        Skin* own = pSkin;
        pSkin = wings;
        Renderable::render();
        pSkin = own;
    }
    Enemy::render();
    // Drawn with the transform the body set; a body left out (hidden or out of view) set none.
    if (face && bVisible && !bHidden) face->draw(this);
}

void Vevezev::local_setTorsoStyle(int32_t style, int32_t sub) {
    bodySheetName(style, false); // an unknown style here is a fault of the game's own scripts
    torsoStyle = style;
    subSkin = sub;
    updateSkinStyle();
}

void Vevezev::local_setFaceStyle(int32_t style) {
    if (faceSheetName(style)) faceStyle = style;
    updateSkinStyle();
}

void Vevezev::local_setBrightness(float brightness) {
    const float b = std::clamp(brightness, 0.0f, 1.0f);
    const auto grey = static_cast<uint32_t>(std::lround(b * 255.0f));
    colour = 0xFF000000u | (grey << 16) | (grey << 8) | grey;
    updateSkinStyle();
}

bool VevezevRpcSetTorsoStyle::isAcceptable() const {
    const int32_t style = std::get<0>(args);
    return style >= 0 && style <= 2;
}

void Vevezev::setTorsoStyle(int32_t style, int32_t sub) { VevezevRpcSetTorsoStyle::call(this, style, sub); }
void Vevezev::setFaceStyle(int32_t style) { VevezevRpcSetFaceStyle::call(this, style); }
void Vevezev::setBrightness(float b) { VevezevRpcSetBrightness::call(this, std::clamp(b, 0.0f, 1.0f)); }
void Vevezev::setLookMode(int32_t mode) { VevezevRpcSetLookMode::call(this, mode); }

VevezevEggDropper::VevezevEggDropper() {
    healthBase = healthStep = 125;
    attackMin = 5.0;
    attackMax = 50.0;
}

void VevezevEggDropper::attack(float x, float y, float, int32_t) {
    if (eggSpawner) eggSpawner(this, x, y);
}

VevezevRicochet::VevezevRicochet() {
    healthBase = healthStep = 150;
}

VevezevRicochetMinion::VevezevRicochetMinion() { countsTowardTotal = 0; }

void VevezevRicochetMinion::netPostReplicate() {
    VevezevRicochet::netPostReplicate();
    points = 1;
}
