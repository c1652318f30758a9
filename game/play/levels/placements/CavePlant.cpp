// The in-game cave plant.
#include "levels/placements/CavePlant.h"

#include <algorithm>
#include <cmath>

#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "fx/GameResources.h"
#include "levels/placements/EditorCavePlant.h"
#include "levels/LevelHazardSupport.h"
#include "object/RoleClientScope.h"
#include "pickups/CollectibleFruit.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "wire/Packet.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(CavePlant, Enemy, class_ids::CavePlant)
QOV_RPC_CLASS(CavePlantRpcSetup, class_ids::CavePlantRpcSetup)

CavePlant::CavePlant() {
    bPrimary = false;
    countsTowardTotal = 0;
    points = kPoints;
    if (auto* sheet = findGameResource<Texture>(u"cavePlant"); sheet && sheet->skins.size() > 1)
        pSkin = sheet->skins[1].get();
}

float CavePlant::growthAt(double at) { return static_cast<float>(std::clamp(at / kGrowTime, 0.0, 1.0)); }

void CavePlant::setup(int32_t editorUID) { CavePlantRpcSetup::call(this, editorUID); }

void CavePlant::local_setup(int32_t editorUID) {
    Enemy::createNavigator();
    editorObject = dynamic_cast<EditorCavePlant*>(level_hazards::findPlacedAnywhere(editorUID));
    setHealth(kHealth, -1);
    addCircle(0.0f, 0.0f, kRadius);
    place();
}

void CavePlant::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    EditorObject* placed = editorObject;
    level_hazards::serializePlaced(packet, placed, true);
    float grown = static_cast<float>(age);
    packet->doHalf(grown);
    if (packet->hasError() || packet->isWriting()) return;
    editorObject = dynamic_cast<EditorCavePlant*>(placed);
    if (std::isfinite(grown)) age = std::clamp(static_cast<double>(grown), 0.0, kGrowTime);
}

void CavePlant::place() {
    if (!editorObject) return;
    const V3 tip = editorObject->getEndPoint();
    float cx = 0.0f, cy = 0.0f;
    level_hazards::levelCameraOffset(&cx, &cy);
    const float s = editorObject->overallScaling * growthAt(age);
    position = V3(tip.x - cx, tip.y - cy, tip.z);
    rotation = V3(0.0f, 0.0f, editorObject->endHeading());
    scale = V3(s, s, 1.0f);
    updateVisuals();
}

void CavePlant::tick(double time, double dt) {
    age = std::min(age + dt, kGrowTime);
    place();
    {
        const RoleClientScope scope;
        GameController* gc = controller();
        if (!scope.isClient && !bDeleted && gc) {
            float area[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            gc->getVisibleArea(area);
            if (position.x < area[0] - kLeaveMargin || position.x > area[2] + kLeaveMargin ||
                position.y > area[1] + kLeaveMargin || position.y < area[3] - kLeaveMargin)
                bDeleted = true;
        }
    }
    Enemy::tick(time, dt);
}

void CavePlant::die(GameObject* killer) {
    GameController* gc = controller();
    if (gc && editorObject) {
        const float angle = editorObject->endHeading();
        const uint32_t colour = editorObject->fruitColor;
        const V3 at = position;
        spawnLayered(gc->collectibleLayer, new CollectibleFruit(), [&](CollectibleFruit* fruit) {
            fruit->construct(at.x, at.y, 0.0f, angle, kFruitDistance, colour);
        });
    }
    Enemy::die(killer);
}
