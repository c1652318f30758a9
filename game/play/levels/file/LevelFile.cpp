// Reading and writing level files.
#include "levels/file/LevelFile.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

#include "base/Format.h"

#include "core/Console.h"
#include "core/Qov.h"
#include "levels/EditorCameraRailNode.h"
#include "levels/placements/EditorCavePlant.h"
#include "levels/placements/EditorCollisionCircle.h"
#include "levels/scenery/EditorConvulsingScenery.h"
#include "levels/placements/EditorCrystal.h"
#include "levels/placements/EditorEnemyBoss.h"
#include "levels/placements/EditorEnemyChick.h"
#include "levels/placements/EditorEnemyIceRocks.h"
#include "levels/placements/EditorEnemyJellyfish.h"
#include "levels/placements/EditorEnemySubmarine.h"
#include "levels/placements/EditorEnemyVevezev.h"
#include "levels/placements/EditorGrid.h"
#include "levels/EditorLevel.h"
#include "levels/placements/EditorNavCommandKinds.h"
#include "levels/placements/EditorNavCommandSequence.h"
#include "levels/placements/EditorNavGlueToGrid.h"
#include "levels/EditorParallaxLayer.h"
#include "levels/EditorScreenRecord.h"
#include "levels/EditorSpawnTrigger.h"
#include "levels/placements/EditorTentacle.h"
#include "levels/EditorTerrain.h"
#include "levels/placements/EditorThunder.h"
#include "levels/placements/EditorZone.h"
// The further enemy kinds, the bubble text, paths and the path commands, containers, mixer.
#include "levels/placements/EditorBezierOffsetter.h"
#include "levels/placements/EditorBezierPath.h"
#include "levels/placements/EditorBezierSkin.h"
#include "levels/placements/EditorBubbleText.h"
#include "levels/placements/EditorEnemyContainer.h"
#include "levels/placements/EditorEnemyKinds.h"
#include "levels/placements/EditorEnemyMixer.h"
#include "levels/placements/EditorNavGotoBezier.h"
#include "levels/EditorObject.h"
#include "levels/LevelResources.h"
#include "levels/RailActivationLength.h"
#include "levels/scenery/SceneryBentQuad.h"
#include "levels/scenery/SceneryLogo.h"
#include "levels/scenery/SceneryTerrainDeco.h"
#include "net/NetRole.h"
#include "object/RunningRole.h"
#include "property/PropertyContainer.h"
#include "property/PropertyRange.h"
#include "time/TimeKeeper.h"
#include "wire/ObjectSnapshot.h"

namespace {

// Level snapshots: classes by their 32-bit IDs and object markers (the snapshot adds its own
// flag); object references between level objects travel as snapshot indices.
constexpr uint32_t kLevelSnapshotFlags = Packet::FLAG_PERSISTENT;

const RuntimeClass* const kLevelFileClasses[] = {
    &QovBase::classRecord, // the six lists
    &EditorLevel::classRecord,
    &EditorParallaxLayer::classRecord,
    &EditorScreenRecord::classRecord, // the editor screen, the level's last child
    &A99Object::classRecord,
    &EditorCameraRailNode::classRecord,
    &EditorSpawnTrigger::classRecord,
    &EditorZone::classRecord,
    &EditorEnemyChick::classRecord,
    &EditorEnemyChickScuba::classRecord,
    &EditorEnemyChickPhased::classRecord,
    &EditorEnemyVevezev::classRecord,
    &EditorEnemyVevezevRicochet::classRecord,
    &EditorEnemyVevezevEggDropper::classRecord,
    &EditorEnemyBossCave::classRecord,
    &EditorEnemyBossCoop::classRecord,
    &EditorEnemyBossJellyfish::classRecord,
    &EditorNavCommandSequence::classRecord,
    &EditorNavFixedTarget::classRecord,
    &EditorNavScrollTarget::classRecord,
    &EditorNavDelay::classRecord,
    &EditorNavOrient::classRecord,
    // The further enemy kinds, the bubble text, paths and the path commands, containers, mixer.
    &EditorNavAttack::classRecord,
    &EditorEnemyFormationAnchor::classRecord,
    &EditorEnemyChaingun::classRecord,
    &EditorEnemySphereship::classRecord,
    &EditorEnemyUfoPilot23::classRecord,
    &EditorEnemyUfoEggDropper::classRecord,
    &EditorBubbleText::classRecord,
    &EditorBezierPath::classRecord,
    &EditorBezierVertex::classRecord,
    &EditorBezierSegment::classRecord,
    &EditorNavMove::classRecord,
    &EditorNavGotoBezier::classRecord,
    &EditorNavGotoBezierOffCenter::classRecord,
    &EditorNavGotoBezierOnLevel::classRecord,
    &EditorNavGotoBezierGlued::classRecord,
    &EditorEnemyContainer::classRecord,
    &EditorEnemySpawner::classRecord,
    &EditorEnemySpawnerEveryN::classRecord,
    &EditorEnemyFormation::classRecord,
    &EditorEnemyMixer::classRecord,
    // Grids, gluing to grids, ice rocks and collision circles.
    &EditorGrid::classRecord,
    &EditorNavGlueToGrid::classRecord,
    &EditorEnemyIceRocks::classRecord,
    &EditorCollisionCircle::classRecord,
    // Terrain and scenery.
    &EditorTerrain::classRecord,
    &SceneryTerrainDeco::classRecord,
    &SceneryTerrainDecoWave::classRecord,
    &Scenery::classRecord,
    &SceneryBentQuad::classRecord,
    &SceneryLogo::classRecord,
    &EditorConvulsingScenery::classRecord,
    // The level hazards.
    &EditorEnemyJellyfish::classRecord,
    &EditorEnemySubmarine::classRecord,
    &EditorThunder::classRecord,
    &RailActivationLength::classRecord,
    &EditorTentacle::classRecord,
    &EditorCavePlant::classRecord,
    &EditorCrystal::classRecord,
    // The ice boss.
    &EditorEnemyBossIce::classRecord,
    &EditorBezierSkin::classRecord,
    &EditorBezierOffsetter::classRecord,
};

// No role runs while a level is read: a level object is never a network object, and a
// failed read unregisters nothing. A whole level read while another is being edited (the
// editor's check of its save, the file it saves over) is no part of the edited one either: its
// objects take no editor UIDs from the edited level's counter, and nothing of the read sees
// the editor. (A copy for the edited level is read with the editor in place.)
class LevelReadScope {
public:
    explicit LevelReadScope(bool wholeLevel) : role_(RunningRole::running()), edited_(THELEVEL) {
        RunningRole::setRunning(nullptr);
        if (wholeLevel) THELEVEL = nullptr;
    }
    ~LevelReadScope() {
        RunningRole::setRunning(role_);
        THELEVEL = edited_;
    }
    LevelReadScope(const LevelReadScope&) = delete;
    LevelReadScope& operator=(const LevelReadScope&) = delete;

private:
    RunningRole* role_;
    EditorLevel* edited_;
};

// The settings every level snapshot shares: contents without state, references between level
// objects as snapshot indices, resources by name.
void writingLevel(ObjectSnapshot& snapshot, LevelResources& names) {
    snapshot.bStateMode = false;
    snapshot.bReferencePointers = true;
    snapshot.resourceResolver = &names;
}

void readingLevel(ObjectSnapshot& snapshot, const uint8_t* bytes, int32_t n, LevelResources& names) {
    snapshot.loadForReading(bytes, n);
    writingLevel(snapshot, names);
    snapshot.bIgnoreRegisteredBit = true;
    snapshot.classFilter = &isLevelFileClass;
}

// Why a level is refused when an object of it holds a value outside its property's declared
// range: the sentence the editor's panel says for the same value typed; empty when none does.
// Each object is looked at through the descriptors it was just read with (its class's shared
// table, mostly), so that no tree is made per object.
WString valueOutsideRangeIn(ObjectSnapshot& snapshot) {
    PropertyRangeSearch search;
    for (const auto& entry : snapshot.objectOfIndex) {
        if (const PropertyRangeFault fault = findValueOutsideRangeOf(*entry.second, search))
            return refusedValueLine(formatString(u"%.9g", fault.value), propertyPath(fault),
                                    levelObjectName(entry.second),
                                    rangeWords(*fault.property->valueRange(), fault.property->takesWholeNumbers()));
    }
    return u"";
}

// Why a read failed when an object of it cannot take the transform it was given: the object
// named by class and editor UID; empty when no object read is such.
WString transformFaultIn(ObjectSnapshot& snapshot) {
    for (const auto& entry : snapshot.objectOfIndex) {
        auto* object = dynamic_cast<EditorObject*>(entry.second);
        if (!object) continue;
        const WString fault = object->transformFault();
        if (!fault.empty())
            return formatString(u"%s (editor UID %d) has %s, which its transform cannot take",
                                readableClassName(object->getRuntimeClass()), object->editorObjectUID, fault);
    }
    return u"";
}

} // namespace

WString levelObjectName(const QovBase* object) {
    if (!object) return u"NULL";
    if (auto* placed = dynamic_cast<const EditorObject*>(object))
        return formatString(u"%s %d", readableClassName(object->getRuntimeClass()), placed->editorObjectUID);
    return readableClassName(object->getRuntimeClass());
}

WString readableClassName(const RuntimeClass* cls) {
    if (!cls->cppShape.type) return cls->getName();
    int status = 0;
    char* name = abi::__cxa_demangle(cls->cppShape.type->name(), nullptr, nullptr, &status);
    if (status != 0 || !name) return cls->getName();
    WString readable;
    for (const char* c = name; *c; ++c) readable += char16_t(static_cast<unsigned char>(*c));
    std::free(name);
    return readable;
}

namespace {

// The fewest registered objects a placement's spawn makes (see triggerBeyondOneMessage).
int64_t leastObjectsOf(const A99Object* placement, int32_t depth) {
    if (!placement || !placement->canSpawn() || depth > EditorEnemyContainer::kMaxNesting) return 0;
    const auto* enemy = dynamic_cast<const EditorEnemy*>(placement);
    if (!enemy) return 1;
    // A placement that names no kind of enemy makes nothing.
    if (enemy->getRuntimeClass() == &EditorEnemy::classRecord) return 0;
    // The enemy, its navigator and one command per step.
    int64_t own = 2;
    if (const EditorNavCommandSequence* sequence = enemy->pNavigator) {
        for (const EditorNavCommand* step : sequence->pCommand) own += step ? 1 : 0;
        if (sequence->bAddKillCommandAtEnd && sequence->loopMode == 0) own += 1;
    }
    const auto instancesOf = [](const EditorEnemy* contained, int32_t instances) -> int64_t {
        return contained ? std::clamp(instances, 0, EditorEnemyContainer::kMaxInstances) : 0;
    };
    if (const auto* spawner = dynamic_cast<const EditorEnemySpawner*>(enemy))
        return own + instancesOf(spawner->pContainedEnemy, spawner->instancesToSpawn) *
                         leastObjectsOf(spawner->pContainedEnemy, depth + 1);
    if (const auto* spawner = dynamic_cast<const EditorEnemySpawnerEveryN*>(enemy))
        return own + instancesOf(spawner->pContainedEnemy, spawner->instancesToSpawn) *
                         leastObjectsOf(spawner->pContainedEnemy, depth + 1);
    if (const auto* formation = dynamic_cast<const EditorEnemyFormation*>(enemy)) {
        for (const EditorEnemy* member : formation->pMember) own += leastObjectsOf(member, depth + 1);
        return own;
    }
    // A mixer makes one of its kinds, or nothing without one.
    if (const auto* mixer = dynamic_cast<const EditorEnemyMixer*>(enemy))
        return std::any_of(std::begin(mixer->pEnemyType), std::end(mixer->pEnemyType),
                           [](const EditorEnemy* kind) { return kind != nullptr; })
                   ? own
                   : 0;
    return own;
}

} // namespace

WString triggerBeyondOneMessage(const EditorLevel& level) {
    if (!level.triggerList) return WString();
    for (BasicLink* c = level.triggerList->firstChild; c; c = c->next) {
        const auto* trigger = dynamic_cast<const EditorSpawnTrigger*>(static_cast<QovBase*>(c));
        if (!trigger) continue;
        int64_t objects = 0;
        for (const A99Object* linked : trigger->pSpawned) objects += leastObjectsOf(linked, 0);
        if (objects > int64_t(NetRole::kMaxCreationsPerMessage))
            return formatString(u"trigger %d makes at least %d objects at once, more than one network tick carries "
                                u"(%d)",
                                trigger->editorObjectUID, static_cast<int32_t>(std::min<int64_t>(objects, INT32_MAX)),
                                static_cast<int32_t>(NetRole::kMaxCreationsPerMessage));
    }
    return WString();
}

bool isLevelFileClass(const RuntimeClass* cls) {
    for (const RuntimeClass* allowed : kLevelFileClasses)
        if (cls == allowed) return true;
    return false;
}

std::vector<uint8_t> writeLevelFile(EditorLevel* level) {
    ObjectSnapshot snapshot(kLevelSnapshotFlags);
    LevelResources names(ResourceResolver::installed());
    names.adopt(level->standInResources);
    writingLevel(snapshot, names);
    QovBase* root = level;
    snapshot.doObject(root);
    return std::vector<uint8_t>(snapshot.data(), snapshot.data() + snapshot.size());
}

EditorLevel* readLevelFile(const uint8_t* bytes, int32_t n, WString& why) {
    why.clear();
    if (!bytes || n <= 0) {
        why = u"the file is empty";
        return nullptr;
    }
    const LevelReadScope reading(true);
    LevelResources names(ResourceResolver::installed());
    ObjectSnapshot snapshot(kLevelSnapshotFlags, n);
    readingLevel(snapshot, bytes, n, names);
    QovBase* root = nullptr;
    snapshot.doObject(root);
    auto* level = dynamic_cast<EditorLevel*>(root);
    if (snapshot.hasError()) {
        why = transformFaultIn(snapshot);
        if (why.empty()) why = u"the file is damaged or holds what no level may hold";
    } else if (!level) {
        why = u"the file holds no level";
    } else if (snapshot.getPosition() != snapshot.getLength()) {
        why = u"bytes follow the level";
    } else {
        // Every object the file makes hangs in the level's tree; one that only a reference
        // names would belong to nothing.
        for (const auto& entry : snapshot.objectOfIndex)
            if (entry.second != level && !entry.second->getParent()) why = u"an object lies outside the level's tree";
        if (why.empty()) why = valueOutsideRangeIn(snapshot);
    }
    if (why.empty()) {
        snapshot.postLoadAll();
        why = level->validate();
    }
    if (!why.empty()) {
        // The snapshot deletes what its failed read made and hung nowhere, the level included.
        snapshot.setError();
        return nullptr;
    }
    level->standInResources = names.takeStandIns();
    level->setStoredEditorAside();
    return level;
}

namespace {

// Every object of the tree below `root` (the root included) outside the subtree of `skip`, in
// child order.
void collectOutside(QovBase* root, const QovBase* skip, std::vector<QovBase*>& out) {
    if (root == skip) return;
    out.push_back(root);
    for (BasicLink* c = root->firstChild; c; c = c->next) collectOutside(static_cast<QovBase*>(c), skip, out);
}

} // namespace

LevelObjectCopy copyLevelObject(EditorLevel* level, QovBase* object, const std::function<double()>& clock) {
    LevelObjectCopy result;
    if (!level || !object) return result;
    // Both snapshots know the rest of the level under the same indices, so that what the object
    // refers to outside itself is written as an index and read back as the same object.
    std::vector<QovBase*> known;
    collectOutside(level, object, known);
    ObjectSnapshot out(kLevelSnapshotFlags);
    LevelResources names(ResourceResolver::installed());
    names.adopt(level->standInResources);
    writingLevel(out, names);
    for (QovBase* o : known) out.doKnownObject(o);
    QovBase* source = object;
    out.doObject(source);
    result.written = clock();
    if (out.hasError()) return result;

    const LevelReadScope reading(false);
    const int32_t n = int32_t(out.size());
    ObjectSnapshot in(kLevelSnapshotFlags, n);
    readingLevel(in, out.data(), n, names);
    result.rewound = clock();
    for (QovBase* o : known) in.doKnownObject(o);
    QovBase* copy = nullptr;
    in.doObject(copy);
    if (in.hasError() || !copy || copy->getParent()) {
        in.setError();
        return result;
    }
    // Only what was read settles; the known objects are settled already.
    for (QovBase* o : known) in.objectOfIndex.erase(in.indexOfObject[o]);
    in.postLoadAll();
    for (auto& standIn : names.takeStandIns()) level->standInResources.push_back(std::move(standIn));
    result.object = copy;
    return result;
}

void settleAsRead(QovBase* object) {
    if (object) settleAsRead(std::vector<QovBase*>{object});
}

void settleAsRead(const std::vector<QovBase*>& objects) {
    ObjectSnapshot snapshot(kLevelSnapshotFlags);
    uint32_t index = 1;
    for (QovBase* object : objects)
        if (object) snapshot.objectOfIndex[index++] = object;
    snapshot.postLoadAll();
}

EditorObject* copyEditedObject(EditorObject* source) {
    LevelEditorState* editing = levelEditorState();
    if (!editing) return nullptr;
    auto now = [] { return qov && qov->pTimeKeeper ? qov->pTimeKeeper->getTime() : 0.0; };
    const double t0 = now();
    LevelObjectCopy copy = copyLevelObject(THELEVEL, source, now);
    auto* object = dynamic_cast<EditorObject*>(copy.object);
    if (!object) {
        if (copy.object) copy.object->destroy();
        if (qov && qov->pConsole) qov->pConsole->print(u"%s", u"The object cannot be copied.");
        return nullptr;
    }
    object->editorObjectUID = editing->takeEditorObjectUID();
    const double t3 = now();
    if (qov && qov->pConsole) {
        qov->pConsole->print(u"Saving time=%.9lf", copy.written - t0);
        qov->pConsole->print(u"Creation time=%.9lf", copy.rewound - copy.written);
        qov->pConsole->print(u"Loading time=%.9lf", t3 - copy.rewound);
    }
    return object;
}
