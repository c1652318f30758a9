// Spawners and formations of a level.
#include "levels/placements/EditorEnemyContainer.h"

#include "base/Format.h"
#include "controller/GameHooks.h"
#include "enemies/EnemyGroup.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "fx/GameResources.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyDouble.h"
#include "property/PropertyInt.h"
#include "property/PropertyReferenceBase.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorEnemyContainer, EditorEnemy, class_ids::EditorEnemyContainer)
QOV_RUNTIME_CLASS_ID(EditorEnemySpawner, EditorEnemyContainer, class_ids::EditorEnemySpawner)
QOV_RUNTIME_CLASS_ID(EditorEnemySpawnerEveryN, EditorEnemyContainer, class_ids::EditorEnemySpawnerEveryN)
QOV_RUNTIME_CLASS_ID(EditorEnemyFormation, EditorEnemyContainer, class_ids::EditorEnemyFormation)

namespace {

// Spawns are nested only inside one trigger's spawn on the game thread.
int32_t gSpawnNesting = 0;

void addEnemyReference(PropertyContainer* container, const WString& name, EditorEnemy** member) {
    container->addChild(
        new PropertyReferenceBase(name, Property::UNRESOLVED_SLOT, member, &EditorEnemy::classRecord));
}

} // namespace

EditorEnemyContainer::Nesting::Nesting(const EditorEnemy* placement)
    : allowed_(gSpawnNesting < kMaxNesting) {
    ++gSpawnNesting;
    if (!allowed_)
        gameConsoleLine(u"EditorEnemyContainer::Nesting",
                        formatString(u"Editor UID %d nested %d deep; not spawned.", placement->editorObjectUID,
                                     int32_t(kMaxNesting)));
}

EditorEnemyContainer::Nesting::~Nesting() { --gSpawnNesting; }

EditorEnemyContainer::EditorEnemyContainer() = default;

void EditorEnemyContainer::addPropertiesTo(PropertyContainer* container) {
    EditorEnemy::addPropertiesTo(container);
    container->addChild(new PropertyInt(u"startingSpawnSequence", 0, &startingSpawnSequence));
    container->addChild(new PropertyBool(u"bRevertSpawnSequence", 0, &bRevertSpawnSequence));
}

void EditorEnemyContainer::spawnMembers(int32_t* spawnSequence, EditorEnemy* const* members, int32_t count,
                                        const std::function<void(Enemy*)>& adopt) {
    const Nesting nesting(this);
    if (!nesting.allowed()) return;
    const int32_t start = startingSpawnSequence >= 0 ? startingSpawnSequence : *spawnSequence;
    *spawnSequence = start;
    for (int32_t i = 0; i < count; ++i) {
        EditorEnemy* member = members[i];
        if (!member) continue;
        if (auto* enemy = static_cast<Enemy*>(member->spawnInGameObject(spawnSequence))) adopt(enemy);
        if (bRevertSpawnSequence)
            *spawnSequence = start;
        else if (member->bAffectsSpawnSequence)
            ++*spawnSequence;
    }
}

int32_t EditorEnemyContainer::instancesFor(const EditorEnemy* contained, int32_t instances) const {
    if (!contained || instances <= 0) return 0;
    if (instances <= kMaxInstances) return instances;
    gameConsoleLine(u"EditorEnemyContainer::instancesFor",
                    formatString(u"Editor UID %d asks for %d instances; %d spawned.", editorObjectUID, instances,
                                 int32_t(kMaxInstances)));
    return kMaxInstances;
}

EditorEnemySpawner::EditorEnemySpawner() {
    bAffectsSpawnSequence = false;
    editorSkin = findGameResource<Skin>(u"editor_icons:11");
}

void EditorEnemySpawner::addPropertiesTo(PropertyContainer* container) {
    EditorEnemyContainer::addPropertiesTo(container);
    addEnemyReference(container, u"pContainedEnemy", &pContainedEnemy);
    container->addChild(new PropertyInt(u"instancesToSpawn", 0, &instancesToSpawn));
    container->addChild(new PropertyDouble(u"initialDelay", 0, &initialDelay));
    container->addChild(new PropertyDouble(u"separationDelayMin", 0, &separationDelayMin));
    container->addChild(new PropertyDouble(u"separationDelayMax", 0, &separationDelayMax));
    container->addChild(new PropertyInt(u"batchCount", 0, &batchCount));
    container->addChild(new PropertyBool(u"bForceSpawnIfEmpty", 0, &bForceSpawnIfEmpty));
}

Enemy* EditorEnemySpawner::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    const int32_t batch = Generator::batchCountFromLevel(batchCount);
    return spawnGenerator<Generator>(
        spawnSequence,
        [&](Generator* g) { g->setup(batch, bForceSpawnIfEmpty, initialDelay, separationDelayMin, separationDelayMax); },
        pContainedEnemy, instancesToSpawn);
}

EditorEnemySpawnerEveryN::EditorEnemySpawnerEveryN() {
    bAffectsSpawnSequence = false;
    editorSkin = findGameResource<Skin>(u"editor_icons:24");
}

void EditorEnemySpawnerEveryN::addPropertiesTo(PropertyContainer* container) {
    EditorEnemyContainer::addPropertiesTo(container);
    addEnemyReference(container, u"pContainedEnemy", &pContainedEnemy);
    container->addChild(new PropertyInt(u"instancesToSpawn", 0, &instancesToSpawn));
    container->addChild(new PropertyInt(u"numberN", 0, &numberN));
}

Enemy* EditorEnemySpawnerEveryN::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    const int32_t n = numberN;
    return spawnGenerator<GeneratorEveryN>(
        spawnSequence, [n](GeneratorEveryN* g) { g->setup(n); }, pContainedEnemy, instancesToSpawn);
}

EditorEnemyFormation::EditorEnemyFormation() {
    bAffectsSpawnSequence = false;
    editorSkin = findGameResource<Skin>(u"editor_icons:25");
}

void EditorEnemyFormation::addPropertiesTo(PropertyContainer* container) {
    EditorEnemyContainer::addPropertiesTo(container);
    for (int32_t i = 0; i < kMembers; ++i) addEnemyReference(container, formatString(u"pMember%d", i), &pMember[i]);
}

Enemy* EditorEnemyFormation::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    auto* group = spawnObject(new EnemyGroup(), [](EnemyGroup* g) { g->rpcCreateNavigator(); });
    if (!group) return nullptr;
    runtime_addSpawnedObject(*spawnSequence, group);
    spawnMembers(spawnSequence, pMember, kMembers, [group](Enemy* e) { group->addMember(e); });
    return group;
}

bool EditorEnemySpawner::onEditorKey(const QovInput& input, EditorObject* hovered, const V3&) {
    auto* enemy = dynamic_cast<EditorEnemy*>(hovered);
    if (!isLinkGesture(input) || !enemy) return false;
    pContainedEnemy = enemy;
    return true;
}

bool EditorEnemySpawnerEveryN::onEditorKey(const QovInput& input, EditorObject* hovered, const V3&) {
    auto* enemy = dynamic_cast<EditorEnemy*>(hovered);
    if (!isLinkGesture(input) || !enemy) return false;
    pContainedEnemy = enemy;
    return true;
}

bool EditorEnemyFormation::onEditorKey(const QovInput& input, EditorObject* hovered, const V3&) {
    auto* enemy = dynamic_cast<EditorEnemy*>(hovered);
    if (!isLinkGesture(input) || !enemy) return false;
    toggleLink(pMember, kMembers, enemy);
    return true;
}
