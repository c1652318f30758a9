// The saucer wreck.
#include "hazards/UfoWreck.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundGroup.h"
#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "effects/DebrisEmitter.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "fx/particles/BurstEmitter.h"
#include "hazards/HazardSupport.h"
#include "hazards/Ufo.h"
#include "math/Angles.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(UfoWreck, Enemy, class_ids::UfoWreck)
QOV_RPC_CLASS(UfoWreckRpcSetup, class_ids::UfoWreckRpcSetup)

UfoWreck::UfoWreck() {
    saucerSheet = findGameResource<Texture>(u"ufoSaucer");
    saucerPhase = static_cast<float>(nextSharedRandom() >> 16) / 65536.0f;
    points = 1337;
}

float UfoWreck::spun(float r, double dt) {
    const float step = 6.0f * static_cast<float>(dt);
    return r > 0.0f ? r + step : r - step;
}

void UfoWreck::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(velocity.x);
    packet->doHalf(velocity.y);
    velocity.z = 0.0f;
}

void UfoWreck::setup(float x, float y, float, float angle, float vx, float vy, float) {
    UfoWreckRpcSetup::call(this, x, y, angle, vx, vy);
}

void UfoWreck::local_setup(float x, float y, float angle, float vx, float vy) {
    Enemy::createNavigator();
    position = V3(x, y, 0.0f);
    updateVisuals();
    direction = angle;
    directionVector = V3(std::cos(angle), std::sin(angle), 0.0f);
    rotation.z = angle;
    updateVisuals();
    velocity = V3(vx, vy, 0.0f);
    setHealth(kHealth, -1);
    addCircle(-15.0f, 0.0f, 18.0f);
    addCircle(15.0f, 0.0f, 18.0f);
}

void UfoWreck::tick(double time, double dt) {
    GameController* gc = controller();
    const float a = (gc ? gc->scrollAngle.value : 0.0f) + kAnglePi;
    // The in-game background shows only the default starfield, never the slow-falling style 2.
    const float g = gravityFor(0);
    const float step = static_cast<float>(dt);
    velocity.x += step * g * std::cos(a);
    velocity.y += step * g * std::sin(a);
    position = V3(position.x + step * velocity.x, position.y + step * velocity.y, position.z + step * velocity.z);
    rotation.z = spun(rotation.z, dt);
    updateVisuals();
    {
        // The server removes it once it has left the play field (the visible area and a
        // margin), the same field on every side whatever the camera.
        const RoleClientScope scope;
        if (!scope.isClient && !bDeleted && gc) {
            float area[4];
            gc->getVisibleArea(area);
            if (position.x < area[0] - kLeaveMargin || position.x > area[2] + kLeaveMargin ||
                position.y > area[1] + kLeaveMargin || position.y < area[3] - kLeaveMargin) {
                bDeleted = true;
                return;
            }
        }
    }
    {
        const RoleServerScope scope;
        if (!scope.isServer) {
            saucerPhase = Ufo::advancePhase(saucerPhase, dt);
            if (saucerSheet && !saucerSheet->skins.empty()) {
                const int32_t n = static_cast<int32_t>(saucerSheet->skins.size());
                Skin* frame = saucerSheet->skins[static_cast<size_t>(Ufo::frameIndex(saucerPhase, n))].get();
                if (frame && frame != pSkin) {
                    pSkin = frame;
                    bOwnsSkin = false;
                    updateVisuals();
                }
            }
            if (display_effects::detailLevel() >= 1 && display_effects::canShow()) {
                smokeTimer += dt;
                if (smokeTimer >= smokeInterval) {
                    smokeTimer = 0.0;
                    DebrisEmitter* smoke = DebrisEmitter::spawnSmoke(1, position.x, position.y, position.z, 0.0f, 10.0f,
                                                                     0.0f, kAngleTwoPi, 1.0f, 2.0f, 0x80404040u, 0.5, 1.0);
                    if (gc && gc->underEnemyLayer && smoke) {
                        gc->underEnemyLayer->prependChild(smoke); // drawn before its siblings
                    } else if (smoke) {
                        smoke->destroy();
                    }
                }
            }
        }
    }
    Enemy::tick(time, dt);
}

void UfoWreck::onHit(GameObject*, float x, float y, float z, bool killed) {
    const RoleServerScope scope;
    if (scope.isServer || killed) return;
    playSound(hazards::pick(findGameResource<SoundGroup>(u"ricochets")), x, y, z, -0.25f, 0.25f);
}

void UfoWreck::die(GameObject* killer) {
    Enemy::die(killer);
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    const float s = scale.x;
    if (display_effects::detailLevel() >= 1)
        display_effects::addEffect(DebrisEmitter::DebrisEmitterSingle(5, position.x, position.y, position.z, 50.0f * s,
                                                                      300.0f * s, 0.0f, kAngleTwoPi, 0xffffffffu, 0.25));
    display_effects::addEffect(new BurstEmitter(8, position.x, position.y, position.z, 10.0f * s, 75.0f * s, 0.0f,
                                                kAngleTwoPi, 0.75f * s, 1.5f * s, 0u, 0xff008000u, 0xff00ff00u, nullptr,
                                                nullptr, nullptr, 1.5, 2.0));
    playSound(display_effects::findSound(u"explosionMedium"), position.x, position.y, position.z, 0.0f, 0.0f);
}
