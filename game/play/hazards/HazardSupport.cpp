// The random player pick and the hazards' shared effects.
#include "hazards/HazardSupport.h"

#include <algorithm>
#include <vector>

#include "audio/SoundGroup.h"
#include "base/SharedRandom.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "fx/particles/BurstEmitter.h"
#include "fx/particles/DebrisEmitterByKind.h"
#include "math/Angles.h"
#include "object/RoleServerScope.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "world/GameObject.h"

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

void showDebris(int32_t kind, int32_t count, float x, float y, float z, float direction, float spread, float speedMin,
                float speedMax, float sizeMin, float sizeMax) {
    if (!display_effects::canShow()) return;
    display_effects::addEffect(new DebrisEmitterByKind(kind, count, x, y, z, direction, spread, speedMin, speedMax,
                                                       sizeMin, sizeMax, 1, 1.0, 0.0));
}

void showFragments(int32_t count, float x, float y, float z, float direction, float spread, float speedMin,
                   float speedMax, float sizeMin, float sizeMax, const uint32_t (&colours)[6], double flightTime,
                   double puffInterval) {
    if (!display_effects::canShow()) return;
    display_effects::addEffect(BurstEmitter::BurstEmitterFragments(
        findGameResource<Skin>(u"debrisPanel:0"), count, x, y, z, direction, spread, speedMin, speedMax, sizeMin,
        sizeMax, colours[0], colours[1], colours[2], colours[3], colours[4], colours[5], flightTime, puffInterval));
}

void showStageFrame(GameObject& object, Texture* sheet, int32_t stage) {
    if (!sheet || sheet->skins.empty()) return;
    const auto index = static_cast<size_t>(std::clamp(stage, 0, static_cast<int32_t>(sheet->skins.size()) - 1));
    Skin* frame = sheet->skins[index].get();
    if (frame == object.pSkin) return;
    object.pSkin = frame;
    object.bOwnsSkin = false;
    object.updateVisuals();
}

void metalHullBreaks(GameObject& object) {
    const RoleServerScope scope;
    if (scope.isServer) return;
    const V3& p = object.position;
    showDebris(7, 10, p.x, p.y, p.z, kAnglePi / 2, 3.0f * kAnglePi / 2, 100.0f, 200.0f, 1.0f, 1.0f);
    playSound(display_effects::findSound(u"impactMetal1"), p.x, p.y, p.z, 0.0f, 0.0f);
}

} // namespace hazards
