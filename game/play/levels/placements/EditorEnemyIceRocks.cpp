// Ice-rock placements.
#include "levels/placements/EditorEnemyIceRocks.h"

#include "controller/Spawn.h"
#include "fx/GameResources.h"
#include "hazards/IceRock.h"
#include "levels/placements/EditorBezierPath.h"
#include "levels/placements/EditorNavCommand.h"
#include "net/NetRole.h"
#include "property/PropertyContainer.h"
#include "property/PropertyReferenceBase.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorEnemyIceRocks, EditorEnemy, class_ids::EditorEnemyIceRocks)

EditorEnemyIceRocks::EditorEnemyIceRocks() { editorSkin = findGameResource<Skin>(u"iceRocks:0"); }

void EditorEnemyIceRocks::addPropertiesTo(PropertyContainer* container) {
    EditorEnemy::addPropertiesTo(container);
    container->addChild(new PropertyReferenceBase(u"pSpawnBezier", Property::UNRESOLVED_SLOT, &pSpawnBezier,
                                                  &EditorBezierPath::classRecord));
}

int32_t EditorEnemyIceRocks::seedOf() const {
    return static_cast<int32_t>((static_cast<uint32_t>(editorObjectUID) * 2654435761u >> 16) % 0xFFFFu);
}

uint32_t EditorEnemyIceRocks::pointValue(int32_t seed, int32_t index) {
    uint32_t x = static_cast<uint32_t>(seed);
    const int32_t steps = index >= 0 ? index + 2 : 1;
    for (int32_t i = 0; i < steps; ++i) x = x * 214013u + 2531011u;
    return x >> 16;
}

V3 EditorEnemyIceRocks::spawnPoint(int32_t index) {
    if (!pSpawnBezier || pSpawnBezier->segmentCount() == 0) return position;
    const float fraction = static_cast<float>(pointValue(seedOf(), index)) / 65536.0f;
    const V3 local = pSpawnBezier->evaluate(fraction * pSpawnBezier->totalLength, nullptr, false, false);
    V3 world;
    pSpawnBezier->local2world(&world, local.x, local.y, local.z);
    return world;
}

Enemy* EditorEnemyIceRocks::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    NetRole* role = NetRole::running();
    if (!role) return nullptr;
    const int32_t n = *spawnSequence;
    const V3 q = EditorNavCommand::levelToGameView(spawnPoint(n));
    const float angle = role->random.getF(kMaxAngle);
    const float speed = role->random.getF(kSpeedRange) + kMinSpeed;
    IceRock* rock = spawnObject(new IceRock(), [&](IceRock* r) {
        r->construct(IceRock::SIZE_LARGE, q.x, q.y, q.z, speed, angle);
    });
    if (rock) runtime_addSpawnedObject(n, rock);
    return rock;
}

bool EditorEnemyIceRocks::onEditorKey(const QovInput& input, EditorObject* hovered, const V3&) {
    auto* path = dynamic_cast<EditorBezierPath*>(hovered);
    if (!isLinkGesture(input) || !path) return false;
    pSpawnBezier = path;
    return true;
}
