// The rail-level waves.
#include "waves/WavePlanetLevel.h"

#include <algorithm>
#include <limits>

#include "base/Format.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "language/TextIds.h"
#include "controller/Spawn.h"
#include "levels/placements/EditorCollisionCircle.h"
#include "levels/EditorLevel.h"
#include "levels/placements/EditorNavCommand.h"
#include "levels/placements/LevelCollisionProxy.h"
#include "levels/EditorSpawnTrigger.h"
#include "object/RoleClientScope.h"
#include "world/ClassIdsWaves.h"
#include "world/PlanetData.h"

QOV_RUNTIME_CLASS_ID(WavePlanetLevel, Wave, class_ids::WavePlanetLevel)
QOV_RUNTIME_CLASS_ID(WavePlanetMusic, WavePlanetLevel, class_ids::WavePlanetMusic)
QOV_RPC_CLASS(WavePlanetLevelRpcFireTriggerPoint, class_ids::WavePlanetLevelRpcFireTriggerPoint)

namespace {

EditorLevel* currentLevel(GameController* gc) { return gc ? dynamic_cast<EditorLevel*>(gc->level.get()) : nullptr; }

} // namespace

WavePlanetLevel::WavePlanetLevel() : TableWave(class_ids::WavePlanetLevel) {}

int32_t WavePlanetLevel::bossTitle(int32_t planet) {
    switch (planet) {
    case 3: return TXT_WAVEBOSSWATER;
    case 5: return TXT_WAVEBOSSCAVE;
    case 7: return TXT_WAVEBOSSSTORM;
    case 10: return TXT_WAVEBOSSEARTH;
    default: return 0;
    }
}

void WavePlanetLevel::local_startWave() {
    GameController* gc = controller();
    bBossWave = gc && gc->waveInPlanet == 9;
    if (bBossWave) titleTextId = bossTitle(gc->planet);
    TableWave::local_startWave();
}

void WavePlanetLevel::tick(double time, double dt) {
    TableWave::tick(time, dt);
    const RoleClientScope scope;
    if (scope.isClient) return;
    GameController* gc = controller();
    EditorLevel* level = currentLevel(gc);
    // A planet whose level is missing or was refused plays without one.
    if (!level || !level->triggerList) return;
    const RailNode* node = level->railNode(level->findCameraRailNodeByKey(gc->waveInPlanet));
    if (!node) return;
    const float start = node->railDistance;
    float nextSection = std::numeric_limits<float>::infinity();
    for (int32_t i = 0; i < level->railNodeCount(); ++i) {
        const RailNode* n = level->railNode(i);
        if (n->key > gc->waveInPlanet) {
            nextSection = n->railDistance;
            break;
        }
    }
    for (BasicLink* c = level->triggerList->firstChild; c;) {
        auto* trigger = static_cast<EditorSpawnTrigger*>(static_cast<QovBase*>(c));
        c = c->next; // firing adds nothing to the list, but read the link first all the same
        if (trigger->bFired || !firesAt(trigger->railActivationLength, start, gc->railDistance, nextSection)) continue;
        fireTriggerPoint(trigger->editorObjectUID);
    }
    giveCollidersInView(gc, level);
}

void WavePlanetLevel::giveCollidersInView(GameController* gc, EditorLevel* level) {
    if (!level->collisionList) return;
    // The same rectangle the colliders leave by, so that none is made only to go the next frame.
    for (BasicLink* c = level->collisionList->firstChild; c; c = c->next) {
        auto* circle = dynamic_cast<EditorCollisionCircle*>(static_cast<QovBase*>(c));
        if (!circle || circle->inPlay.getTarget()) continue;
        const V3 p = EditorNavCommand::levelToGameView(circle->position);
        if (!EditorCollisionCircle::overlaps(p.x, p.y, circle->circleRadius, gc->visibleArea)) continue;
        const int32_t uid = circle->editorObjectUID;
        auto* proxy = spawnLayered(gc->levelEnemyLayer, new LevelCollisionProxy(),
                                   [uid](LevelCollisionProxy* x) { x->setup(uid); });
        circle->inPlay.setTarget(proxy);
    }
}

bool WavePlanetLevel::firesAt(float activation, float sectionStart, float camera, float nextSection) {
    // The section ends where the next wave's begins: a trigger there waits for its own wave, even
    // in the frame in which the camera overshoots that node a little before the wave ends.
    return activation >= sectionStart && activation < std::min(camera, nextSection);
}

void WavePlanetLevel::fireTriggerPoint(int32_t uid) { WavePlanetLevelRpcFireTriggerPoint::call(this, uid); }

void WavePlanetLevel::local_fireTriggerPoint(int32_t uid) {
    EditorSpawnTrigger* trigger = nullptr;
    if (EditorLevel* level = currentLevel(controller())) trigger = level->findTriggerPointByUID(uid);
    if (!trigger) {
        gameConsoleLine(u"WavePlanetLevel::local_fireTriggerPoint", formatString(u"Cannot find editor UID %d", uid));
        return;
    }
    trigger->fire();
}

void WavePlanetMusic::local_createWave() {
    if (GameController* gc = controller()) gc->setMusic(PlanetData::getPlanetMusic(gc->planet));
}
