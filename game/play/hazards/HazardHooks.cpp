// The hazards' hooks and the random player pick.
#include "hazards/HazardHooks.h"

#include <vector>

#include "audio/SoundGroup.h"
#include "base/SharedRandom.h"
#include "controller/MyRootObject.h"
#include "effects/DebrisEmitter.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "render/Texture.h"
#include "controller/PlayerInfo.h"
#include "world/GameObject.h"

void (*HazardHooks::fireBolt)(int32_t, float, float, float, float, float, float, uint32_t) = nullptr;
void (*HazardHooks::fireLayeredBolt)(int32_t, float, float, float, float, float, float, uint32_t, uint32_t) = nullptr;
void (*HazardHooks::fireTaperBeam)(Enemy*, float, float, float, float, float, float, float) = nullptr;
void (*HazardHooks::releaseSatellite)(int32_t, float, float, float) = nullptr;
float (*HazardHooks::bulletImpactFactor)(const GameObject*) = nullptr;

namespace hazards {

PlayerInfo* randomPlayer() {
    MyRootObject* root = MyRootObject::running();
    if (!root) return nullptr;
    const std::vector<PlayerInfo*> players = root->players();
    if (players.empty()) return nullptr;
    const uint32_t draw = nextSharedRandom() >> 16;
    return players[draw % players.size()];
}

GameObject* randomPlayerShip() {
    PlayerInfo* player = randomPlayer();
    return player ? dynamic_cast<GameObject*>(player->getShip()) : nullptr;
}

Sound* pick(SoundGroup* group) { return group ? group->pick() : nullptr; }

void showDebris(const char16_t* sheet, int32_t count, float x, float y, float z, float speedMin, float speedMax,
                float angle, float spread, float sizeMin, float sizeMax) {
    if (!display_effects::canShow()) return;
    auto* texture = findGameResource<Texture>(sheet);
    if (!texture) return;
    display_effects::addEffect(new DebrisEmitter(count, x, y, z, speedMin, speedMax, angle, spread, sizeMin, sizeMax,
                                                 0xffffffffu, texture, 1.0, 2.0));
}

} // namespace hazards
