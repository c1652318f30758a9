// Mixers of enemy kinds.
#include "levels/placements/EditorEnemyMixer.h"

#include "base/Format.h"
#include "controller/GameHooks.h"
#include "fx/GameResources.h"
#include "levels/placements/EditorEnemyContainer.h"
#include "property/PropertyContainer.h"
#include "property/PropertyInt.h"
#include "property/PropertyReferenceBase.h"
#include "render/Skin.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorEnemyMixer, EditorEnemy, class_ids::EditorEnemyMixer)

namespace {

bool rhythmMatches(int32_t offset, int32_t frequency, int32_t index) {
    if (frequency == 0) return false;
    // In 64 bits: offset + index and the remainder of INT32_MIN by -1 stay defined.
    return (int64_t(offset) + index) % int64_t(frequency) == 0;
}

} // namespace

EditorEnemyMixer::EditorEnemyMixer() { editorSkin = findGameResource<Skin>(u"editor_icons:10"); }

void EditorEnemyMixer::addPropertiesTo(PropertyContainer* container) {
    EditorEnemy::addPropertiesTo(container);
    for (int32_t i = 0; i < 3; ++i)
        container->addChild(new PropertyReferenceBase(formatString(u"pEnemyType%d", i), Property::UNRESOLVED_SLOT,
                                                      &pEnemyType[i], &EditorEnemy::classRecord));
    container->addChild(new PropertyInt(u"spawnOffset1", 0, &spawnOffset1));
    container->addChild(new PropertyInt(u"spawnOffset2", 0, &spawnOffset2));
    container->addChild(new PropertyInt(u"spawnFrequency1", 0, &spawnFrequency1));
    container->addChild(new PropertyInt(u"spawnFrequency2", 0, &spawnFrequency2));
}

EditorEnemy* EditorEnemyMixer::chosenFor(int32_t index) const {
    if (pEnemyType[2] && rhythmMatches(spawnOffset2, spawnFrequency2, index)) return pEnemyType[2];
    if (pEnemyType[1] && rhythmMatches(spawnOffset1, spawnFrequency1, index)) return pEnemyType[1];
    return pEnemyType[0];
}

Enemy* EditorEnemyMixer::spawnInGameEnemyPartial(int32_t* spawnSequence) {
    const int32_t n = *spawnSequence;
    EditorEnemy* chosen = chosenFor(n);
    if (!chosen) {
        gameConsoleLine(u"EditorEnemyMixer::spawnInGameEnemyPartial",
                        formatString(u"Editor UID %d chooses no kind for index %d; nothing spawned.", editorObjectUID, n));
        return nullptr;
    }
    const EditorEnemyContainer::Nesting nesting(this);
    if (!nesting.allowed()) return nullptr;
    Enemy* enemy = chosen->spawnInGameEnemyPartial(spawnSequence);
    if (enemy) runtime_addSpawnedObject(n, enemy);
    return enemy;
}

bool EditorEnemyMixer::onEditorKey(const QovInput& input, EditorObject* hovered, const V3&) {
    auto* enemy = dynamic_cast<EditorEnemy*>(hovered);
    if (!isLinkGesture(input) || !enemy) return false;
    EditorEnemy** slot = &pEnemyType[2];
    for (EditorEnemy*& type : pEnemyType)
        if (!type) {
            slot = &type;
            break;
        }
    *slot = enemy;
    return true;
}
