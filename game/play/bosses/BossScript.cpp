// The bosses' script helpers.
#include "bosses/BossScript.h"

#include <algorithm>
#include <cmath>

#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "effects/FlickerSprite.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "math/V3.h"
#include "render/MeshSkin.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "player/Satellite.h"
#include "render/Skin.h"
#include "enemies/Enemy.h"
#include "enemies/nav/Navigator.h"
#include "wire/Packet.h"

namespace boss_script {

void visibleArea(float (&area)[4]) {
    area[0] = area[1] = area[2] = area[3] = 0.0f;
    if (GameController* gc = Enemy::controller()) gc->getVisibleArea(area);
}

float visibleHeight() {
    float a[4];
    visibleArea(a);
    return a[1] - a[3];
}

bool queueEmpty(const Navigator* navigator) { return !navigator || navigator->isQueueEmpty(); }

void serializeScriptState(Packet* packet, QovBase& object) {
    if (packet->hasError()) return;
    packet->doInt(object.state);
    packet->doInt(object.stateGoto);
    float t = static_cast<float>(object.timeInState);
    packet->doHalf(t);
    if (!packet->isWriting()) object.timeInState = std::isfinite(t) ? t : 0.0;
}

uint32_t brightColour() {
    const uint32_t mask = (nextSharedRandom() >> 16) % 6 + 1;
    uint32_t colour = 0xff000000u;
    for (uint32_t channel = 0; channel < 3; ++channel) {
        const uint32_t level = (mask & (1u << channel)) ? 255u : ((nextSharedRandom() >> 16) % 5) * 32u;
        colour |= level << (16 - 8 * channel);
    }
    return colour;
}

void dropSatellite(float x, float y) {
    const RoleClientScope scope;
    if (!scope.isClient) Satellite::spawn(static_cast<int32_t>((nextSharedRandom() >> 16) % Satellite::kTypes), x, y);
}

void clearShotsAndDropSatellite(Enemy* boss) {
    GameController* gc = Enemy::controller();
    if (gc && gc->enemyShotLayer) gc->enemyShotLayer->rpcDestroyChildren();
    dropSatellite(boss->position.x, boss->position.y);
}

void resetColumns(MeshSkin& mesh) {
    std::fill(mesh.outerFactors.begin(), mesh.outerFactors.end(), 1.0f);
    std::fill(mesh.innerFactors.begin(), mesh.innerFactors.end(), 1.0f);
    std::fill(mesh.columnOffsets.begin(), mesh.columnOffsets.end(), 0.0f);
}

bool attackAcceptable(float x, float y, int32_t kind, int32_t kinds) {
    return std::isfinite(x) && std::isfinite(y) && kind >= 0 && kind < kinds;
}

bool showsEffects() {
    const RoleServerScope scope;
    return !scope.isServer && display_effects::canShow();
}

void showFlare(const char16_t* sprite, const V3& at, uint32_t colour, float intensity, double rate) {
    if (!showsEffects()) return;
    auto* flare = new FlickerSprite();
    flare->pSkin = findGameResource<Skin>(sprite);
    flare->position = at;
    flare->color = colour;
    flare->startIntensity = intensity;
    flare->rate = rate;
    flare->updateVisuals();
    display_effects::addEffect(flare);
}

} // namespace boss_script
