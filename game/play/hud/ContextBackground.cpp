// The in-game background: starfields and the planets' scenery behind the play field.
#include "hud/ContextBackground.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "audio/Sound.h"
#include "base/Fatal.h"
#include "camera/Camera.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "effects/EffectRandom.h"
#include "effects/SparkParticle.h"
#include "fx/GameResources.h"
#include "fx/StormForegroundLayer.h"
#include "fx/WaterCausticsLayer.h"
#include "input/QovInput.h"
#include "math/Easing.h"
#include "object/RoleServerScope.h"
#include "persistence/GameConfigurationRecord.h"
#include "render/DrawFunctions.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "scene/Starfield.h"
#include "services/GameServices.h"
#include "util/ColorBlend.h"
#include "wire/Packet.h"
#include "world/ClassIdsHud.h"
#include "world/GameObject.h"
#include "world/LevelView.h"

QOV_RUNTIME_CLASS_ID(ContextBackground, ContextBlender, class_ids::ContextBackground)
QOV_RPC_CLASS(ContextBackgroundRpcSetSceneryKind, class_ids::ContextBackgroundRpcSetSceneryKind)
QOV_RPC_CLASS(ContextBackgroundRpcSetStarfieldStyle, class_ids::ContextBackgroundRpcSetStarfieldStyle)
QOV_RPC_CLASS(ContextBackgroundRpcSetStarfieldSpeed, class_ids::ContextBackgroundRpcSetStarfieldSpeed)
QOV_RPC_CLASS(ContextBackgroundRpcSetScrollAngle, class_ids::ContextBackgroundRpcSetScrollAngle)

namespace {

constexpr int32_t kKeyF3 = 61;

// The game's detail option: on unless the settings say Low.
bool detailHigh() {
    const GameConfigurationRecord* config = gameServices().configuration();
    return !config || config->detailLevel >= 1;
}

Renderable* spriteOf(const char16_t* skinName) {
    auto* sprite = new Renderable();
    sprite->setSkin(findGameResource<Skin>(skinName));
    return sprite;
}

void setAlpha(Renderable* r, uint32_t alpha) { r->color = (r->color & 0x00FFFFFFu) | (alpha << 24); }

// The debug view of F3: with the engine's debug features on, held F3 shows where the
// background lies instead of drawing it.
bool debugViewHeld() {
    if (!gameDebugEnabled()) return false;
    const QovInput* input = QovInput::installed();
    return input && (input->keyState[kKeyF3] & 0x80) != 0;
}

} // namespace

void rpc_detail::Arg<RpcRawFloat>::transfer(Packet& p, RpcRawFloat& v) {
    uint32_t bits = std::bit_cast<uint32_t>(v.value);
    p.doRawU32(bits);
    if (p.isWriting()) return;
    v.value = std::bit_cast<float>(bits);
    if (!std::isfinite(v.value)) {
        v.value = 0.0f;
        p.setError();
    }
}

bool ContextBackgroundRpcSetSceneryKind::isAcceptable() const {
    const int32_t kind = std::get<0>(args);
    return kind >= ContextBackground::KIND_NONE && kind <= ContextBackground::KIND_EARTH;
}

bool ContextBackgroundRpcSetStarfieldStyle::isAcceptable() const {
    return std::get<0>(args) == ContextBackground::STARFIELD_DEFAULT;
}

bool ContextBackgroundRpcSetStarfieldSpeed::isAcceptable() const { return std::isfinite(std::get<0>(args)); }

ContextBackground::ContextBackground() {
    // Runs without the program's resources (unit tests of the game core) have no starfields:
    // their sprites cannot be found there.
    const bool resources = ResourceResolver::installed() != nullptr;
    if (resources) starfield = new Starfield(false);
    underwaterSprite = spriteOf(u"underwaterBG:0");
    underwaterSprite->setScale(4.0f, 4.0f, 1.0f);
    stormSprite = spriteOf(u"storm1:0");
    stormFlashSprite = spriteOf(u"storm2:0");
    earthSprite = spriteOf(u"earthBG:0");
    {
        const RoleServerScope scope;
        if (!scope.isServer && detailHigh() && resources) {
            hyperspaceStarfield = new Starfield(true);
            setAlpha(hyperspaceStarfield, 0);
        }
    }
    thunderSound_ = findGameResource<Sound>(u"thunder1");
    sparkSkin_ = findGameResource<Skin>(u"spark:0");
}

ContextBackground::~ContextBackground() {
    delete starfield;
    delete hyperspaceStarfield;
    delete underwaterSprite;
    delete stormSprite;
    delete stormFlashSprite;
    delete earthSprite;
}

GameController* ContextBackground::controller() const { return dynamic_cast<GameController*>(getParent()); }

// --- Calls ---

void ContextBackground::setStarfieldSpeed(float speed, bool hyperspace) {
    ContextBackgroundRpcSetStarfieldSpeed::call(this, speed, hyperspace);
}

void ContextBackground::setScrollAngle(float angle) {
    ContextBackgroundRpcSetScrollAngle::call(this, RpcRawFloat(angle));
}

void ContextBackground::local_setSceneryKind(int32_t kind) {
    if (kind == sceneryKind_) return;
    sceneryKind_ = kind;
    GameController* game = controller();
    Context* scenery = game ? game->contextScenery : nullptr;
    if (scenery) scenery->destroyChildren();
    const RoleServerScope scope;
    if (scope.isServer || !detailHigh() || !scenery) return;
    if (kind == KIND_UNDERWATER)
        scenery->addChild(new WaterCausticsLayer(game->playFieldWidth, game->playFieldHeight));
    if (kind == KIND_STORM) scenery->addChild(new StormForegroundLayer(game->playFieldWidth, game->playFieldHeight));
}

void ContextBackground::local_setStarfieldStyle(int32_t style) {
    QOV_ASSERT_TEXT(style == STARFIELD_DEFAULT, u"_style==STARFIELD_DEFAULT");
    if (!starfield) return;
    const GameController* game = controller();
    int32_t look = 4;
    for (int32_t i = 0; i < 4 && game; ++i) {
        if (game->unlockables[i]) {
            look = i;
            break;
        }
    }
    starfield->setStyle(look);
}

void ContextBackground::local_setStarfieldSpeed(float speed, bool hyperspace) {
    starfieldSpeed = speed;
    if (starfield) starfield->speed.setTarget(starfieldSpeed, 0.0f);
    if (hyperspaceStarfield) hyperspaceStarfield->speed.setTarget(starfieldSpeed, 0.0f);
    hyperspaceFade.setTarget(hyperspace ? 1.0f : 0.0f, 0.0f);
}

void ContextBackground::local_setScrollAngle(RpcRawFloat angle) {
    scrollAngle = angle.value;
    if (starfield) starfield->angle.setTarget(scrollAngle, 0.0f);
    if (hyperspaceStarfield) hyperspaceStarfield->angle.setTarget(scrollAngle, 0.0f);
}

// --- Replication ---

void ContextBackground::netSerializeState(Packet* packet) {
    QovBase::netSerializeState(packet);
    packet->doHalf(starfieldSpeed);
    packet->doHalf(scrollAngle);
    if (!packet->isWriting() && (!std::isfinite(starfieldSpeed) || !std::isfinite(scrollAngle))) {
        starfieldSpeed = 0.0f;
        scrollAngle = 1.5707964f;
        packet->setError();
    }
}

void ContextBackground::netPostReplicate() {
    if (!starfield) return;
    starfield->speed.setTarget(starfieldSpeed, 0.0f);
    starfield->angle.setTarget(scrollAngle, 0.0f);
}

// --- Frame ---

void ContextBackground::tickContents(double time, double dt) {
    QovBase::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer) return;
    hyperspaceFade.tick(time, dt);
    switch (sceneryKind_) {
    case KIND_SPACE:
        if (starfield) starfield->tick(time, dt);
        if (hyperspaceStarfield) {
            hyperspaceStarfield->tick(time, dt);
            setAlpha(hyperspaceStarfield, static_cast<uint32_t>(hyperspaceFade.value * 255.0f));
        }
        break;
    case KIND_UNDERWATER:
        tickUnderwater();
        break;
    case KIND_STORM:
        tickThunder(time, dt);
        break;
    case KIND_EARTH:
        tickEarth(time, dt);
        break;
    default:
        break;
    }
}

void ContextBackground::tickUnderwater() {
    const GameController* game = controller();
    if (!game || !game->level) return;
    const float y = game->level->cameraPosition().y;
    const float t = clamp01((y - 240.0f) / -1440.0f);
    underwaterSprite->color = interpolateColor(0xFFFFFFFFu, 0xFF808080u, t);
}

void ContextBackground::tickThunder(double time, double dt) {
    thunderClock += dt;
    if (thunderClock > nextThunderTime) {
        flashFade.setValue(1.0f);
        flashFade.setTarget(0.0f, 0.0f);
        const float u1 = effectRandom();
        flashFade.rate = 0.5f + 0.5f * u1;
        const float u2 = effectRandom();
        nextThunderTime = thunderClock + 5.0 + 25.0 * double(u2);
        playGlobalSound(thunderSound_, 1.0f);
    }
    flashFade.tick(time, dt);
    setAlpha(stormFlashSprite, static_cast<uint32_t>(255.0f * std::clamp(flashFade.value, 0.0f, 1.0f)));
}

void ContextBackground::tickEarth(double time, double dt) {
    const GameController* game = controller();
    if (!game || !game->level) return;
    const float y = game->level->cameraPosition().y;
    const float t = (y - 720.0f) / -1440.0f;
    const float tc = std::clamp(t, 0.0f, 1.0f);
    const int32_t halfW = game->playFieldWidth / 2, halfH = game->playFieldHeight / 2;
    const float s = earthSprite->pSkin ? earthSprite->pSkin->height : 0.0f;
    const float a = float(halfH) - 0.5f * s, b = 0.5f * s - float(halfH);
    earthSprite->setPosition(0.0f, a + tc * (b - a), 0.0f);
    earthSprite->updateVisuals();

    if (detailHigh() && this->time > nextSparkTime && t < 0.8f) {
        const float u3 = effectRandom();
        const float u4 = effectRandom();
        const float x = float(-halfW) + u4 * float(2 * halfW);
        const float sy = float(-halfH) + u3 * float(2 * halfH);
        const float u5 = effectRandom();
        const uint32_t colour = interpolateColor(0x8080FF80u, 0x80800000u, inverseLerpClamped(0.0f, 0.5f, t));
        sparks.addChild(new SparkParticle(sparkSkin_, x, sy, 0.0f, 100.0f + 700.0f * u5, 1.5707964f, colour, 4.0));
        const float u6 = effectRandom();
        nextSparkTime = this->time + 0.05 + 0.15 * double(u6);
    }
    sparks.tick(time, dt);
}

void ContextBackground::renderContents() {
    {
        const RoleServerScope scope;
        if (!scope.isServer && debugViewHeld()) {
            float r[4] = {};
            if (camera) camera->getViewRect(r, 0.0f);
            drawFilledRect(DrawRect{r[0], r[1], r[2], r[3]}, 0x800000FFu);
            return;
        }
    }
    QovBase::render();
    switch (sceneryKind_) {
    case KIND_SPACE:
        if (starfield) starfield->render();
        if (hyperspaceStarfield) hyperspaceStarfield->render();
        break;
    case KIND_UNDERWATER:
        underwaterSprite->render();
        break;
    case KIND_CAVE:
        clearRenderTarget(0xFF000000u);
        break;
    case KIND_STORM:
        stormSprite->render();
        if (detailHigh() && (stormFlashSprite->color >> 24) != 0) stormFlashSprite->render();
        break;
    case KIND_EARTH:
        earthSprite->render();
        sparks.render();
        break;
    default:
        break;
    }
}
