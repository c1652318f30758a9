// Cave plant placements.
#include "levels/placements/EditorCavePlant.h"

#include <algorithm>
#include <cmath>

#include "base/SharedRandom.h"
#include "controller/Spawn.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "levels/placements/CavePlant.h"
#include "levels/placements/EditorBezierPath.h"
#include "levels/placements/EditorTentacle.h"
#include "levels/LevelHazardSupport.h"
#include "property/PropertyContainer.h"
#include "property/PropertyFloat.h"
#include "property/PropertyInt.h"
#include "property/PropertyPointer.h"
#include "property/PropertyReferenceBase.h"
#include "property/PropertyUColor.h"
#include "render/MeshSkin.h"
#include "render/Quad.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "world/ClassIdsLevels.h"

QOV_RUNTIME_CLASS_ID(EditorCavePlant, A99Object, class_ids::EditorCavePlant)

namespace {

// The plant's own generator: the shared generator's rule on a state of its own.
class PlantRandom {
public:
    explicit PlantRandom(int32_t seed) : state_(static_cast<uint32_t>(seed)) {}
    uint32_t nextU() {
        state_ = state_ * 214013u + 2531011u;
        return state_ >> 16;
    }
    float nextR() { return static_cast<float>(nextU()) / 65536.0f; }

private:
    uint32_t state_;
};

// The stem's mesh walks the editor path from its start.
struct StemPath {
    const EditorBezierPath& path;
    void evaluate(V3& point, float distance, float* heading, bool before, bool after) const {
        point = path.evaluate(distance, heading, before, after);
    }
};

Skin* skinOf(Texture* sheet, size_t index) {
    return sheet && index < sheet->skins.size() ? sheet->skins[index].get() : nullptr;
}

} // namespace

EditorCavePlant::EditorCavePlant() {
    bOwnsSkin = true;
    randomSeed = static_cast<int32_t>(nextSharedRandom() >> 16);
    // Not required: where level names are answered by stand-in quads (the level generator)
    // the sheet is not a texture, and the file names the stem's quad itself.
    plant_ = ResourceManager::findInstalled<Texture>(false, u"cavePlant");
    pRefQuad = dynamic_cast<Quad*>(skinOf(plant_, 0));
}

EditorCavePlant::~EditorCavePlant() = default;

void EditorCavePlant::onEdited() {
    A99Object::onEdited();
    buildPlant();
}

std::unique_ptr<PropertyPointer> EditorCavePlant::getSkinSlot() {
    return std::make_unique<PropertyPointer>(u"pRefQuad", Property::RESOURCE, &pRefQuad, &Quad::classRecord);
}

void EditorCavePlant::addPropertiesTo(PropertyContainer* container) {
    A99Object::addPropertiesTo(container);
    container->addChild(new PropertyPointer(u"pRefQuad", Property::RESOURCE, &pRefQuad, &Quad::classRecord));
    container->addChild(
        new PropertyReferenceBase(u"pBezier", Property::UNRESOLVED_SLOT, &pBezier, &EditorBezierPath::classRecord));
    container->addChild(new PropertyFloat(u"overallScaling", 0, &overallScaling));
    container->addChild(new PropertyUColor(u"fruitColor", 0, &fruitColor));
    container->addChild(new PropertyInt(u"randomSeed", 0, &randomSeed));
}

void EditorCavePlant::netPostReplicate2() {
    A99Object::netPostReplicate2();
    buildPlant();
}

std::vector<EditorCavePlant::Leaf> EditorCavePlant::leafLayout(float length, float s, int32_t seed) {
    std::vector<Leaf> out;
    // A scale of 0 or less never steps down the stem, nor does an endless one: no leaves.
    if (!(s > 0.0f) || !std::isfinite(s) || !std::isfinite(length) || !(length > 0.0f)) return out;
    PlantRandom random(seed);
    for (float d = length - s * 100.0f; d > 0.0f && static_cast<int32_t>(out.size()) < kMaxLeaves;) {
        const float t = d / length;
        Leaf leaf{};
        leaf.distance = d;
        const float r1 = random.nextR();
        leaf.size = (1.0f + 0.25f * r1) * s * (1.0f - 0.5f * (1.0f - (1.0f - t) * (1.0f - t)));
        leaf.mirrored = (random.nextU() & 1u) == 0;
        leaf.turn = random.nextR() * 0.7853981852531433f - 0.39269909262657166f;
        leaf.skin = (random.nextU() & 1u) == 0 ? 2 : 3;
        d -= (random.nextR() * 175.0f + 25.0f) * s;
        out.push_back(leaf);
    }
    return out;
}

V3 EditorCavePlant::toLevel(const V3& local) const {
    const float c = std::cos(rotation.z), s = std::sin(rotation.z);
    const float x = local.x * scale.x, y = local.y * scale.y;
    return V3(position.x + c * x - s * y, position.y + s * x + c * y, position.z);
}

V3 EditorCavePlant::getEndPoint() const {
    if (!pBezier) return V3(0.0f, 0.0f, 0.0f);
    // The stem starts at the plant's place and follows the path's shape from the path's start.
    const V3 start = pBezier->evaluate(0.0f, nullptr, false, false);
    const V3 end = pBezier->evaluate(pBezier->totalLength, nullptr, false, false);
    return toLevel(V3(end.x - start.x, end.y - start.y, 0.0f));
}

float EditorCavePlant::endHeading() const {
    if (!pBezier) return 0.0f;
    float heading = 0.0f;
    pBezier->evaluate(pBezier->totalLength, &heading, false, false);
    return heading + rotation.z;
}

void EditorCavePlant::setupStemSkin(MeshSkin* skin, Quad* quad, float length, float scale) {
    if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
    const int32_t detail = display_effects::detailLevel();
    skin->init(EditorTentacle::columnsFor(length, detail), detail != 0 ? 3 : 2);
    if (quad && quad->width != 0.0f && quad->height != 0.0f) {
        skin->setQuad(quad, false, false, false);
        // The stem's texture repeats along it, once every quad width at scale 1.
        skin->setTexRect(0.0f, 0.0f, length / scale, -1.0f, false);
    }
    std::fill(skin->outerFactors.begin(), skin->outerFactors.end(), scale);
    std::fill(skin->innerFactors.begin(), skin->innerFactors.end(), scale);
    skin->scaleRadii(0.75f, 1.0f, 0.5f);
}

void EditorCavePlant::buildStem(float length) {
    Skin* old = pSkin;
    pSkin = nullptr;
    delete old;
    if (!pRefQuad || !(length > 0.0f) || !std::isfinite(length)) return;
    auto* skin = new MeshSkin();
    setupStemSkin(skin, pRefQuad, length, overallScaling);
    if (pBezier) {
        const StemPath walk{*pBezier};
        skin->layoutAlongPath(walk, 0.0f, length, 0.0f, length);
    } else {
        skin->relayColumns(-1.0f, -1.0f);
    }
    skin->updateStrips();
    setSkin(skin);
}

void EditorCavePlant::buildPlant() {
    buildStem(pBezier ? pBezier->totalLength : (pRefQuad ? std::fabs(pRefQuad->width) : 0.0f));
    if (!pBezier) return;
    const float length = pBezier->totalLength;
    const float s = overallScaling;
    head.pSkin = skinOf(plant_, 1);
    head.position = getEndPoint();
    head.rotation = V3(0.0f, 0.0f, endHeading());
    head.scale = V3(s, s, 1.0f);
    head.color = color;
    head.updateVisuals();
    leaves.clear();
    const V3 start = pBezier->evaluate(0.0f, nullptr, false, false);
    for (const Leaf& leaf : leafLayout(length, s, randomSeed)) {
        float heading = 0.0f;
        const V3 p = pBezier->evaluate(leaf.distance, &heading, false, false);
        auto piece = std::make_unique<Renderable>();
        piece->pSkin = skinOf(plant_, static_cast<size_t>(leaf.skin));
        piece->position = toLevel(V3(p.x - start.x, p.y - start.y, 0.0f));
        piece->rotation = V3(0.0f, 0.0f, heading + rotation.z + leaf.turn);
        piece->scale = V3(leaf.size, leaf.mirrored ? -leaf.size : leaf.size, 1.0f);
        piece->color = color;
        piece->updateVisuals();
        leaves.push_back(std::move(piece));
    }
    updateVisuals();
}

void EditorCavePlant::render() {
    A99Object::render();
    head.render();
    for (const auto& leaf : leaves) leaf->render();
}

QovBase* EditorCavePlant::spawnInGameObject(int32_t* spawnSequence) {
    if (!level_hazards::hasPath(pBezier, editorObjectUID, u"EditorCavePlant::spawnInGameObject", u"cave plant"))
        return nullptr;
    const int32_t uid = editorObjectUID;
    CavePlant* plant = spawnObject(new CavePlant(), [uid](CavePlant* p) { p->setup(uid); });
    if (plant) runtime_addSpawnedObject(*spawnSequence, plant);
    return plant;
}

QovBase* EditorCavePlant::getSpawnedObjectList() { return level_hazards::spawnedObjectContainer(); }
