// The stand-in level generator.
#include "LevelGen.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>

#include "base/Text.h"
#include "levels/EditorCameraRailNode.h"
#include "levels/placements/EditorCavePlant.h"
#include "levels/placements/EditorCollisionCircle.h"
#include "levels/placements/EditorEnemyBoss.h"
#include "levels/scenery/EditorConvulsingScenery.h"
#include "levels/placements/EditorCrystal.h"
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
#include "levels/EditorSpawnTrigger.h"
#include "levels/EditorTerrain.h"
#include "levels/placements/EditorTentacle.h"
#include "levels/placements/EditorThunder.h"
#include "levels/placements/EditorZone.h"
// The further enemy kinds, the bubble text, paths and the path commands, containers, mixer.
#include "levels/placements/EditorBezierPath.h"
#include "levels/placements/EditorBezierOffsetter.h"
#include "levels/placements/EditorBezierSkin.h"
#include "levels/placements/EditorBubbleText.h"
#include "levels/placements/EditorEnemyContainer.h"
#include "levels/placements/EditorEnemyKinds.h"
#include "levels/placements/EditorEnemyMixer.h"
#include "levels/placements/EditorNavGotoBezier.h"
#include "levels/file/LevelFile.h"
#include "levels/LevelResources.h"
#include "levels/scenery/SceneryBentQuad.h"
#include "levels/scenery/SceneryLogo.h"
#include "levels/scenery/SceneryTerrainDeco.h"
#include "property/PropertyBool.h"
#include "property/PropertyContainer.h"
#include "property/PropertyPointer.h"
#include "property/PropertySubObject.h"

namespace {

struct ClassRow {
    const char* name;
    const RuntimeClass* cls;
};

const ClassRow kClasses[] = {
    {"EditorCameraRailNode", &EditorCameraRailNode::classRecord},
    {"EditorSpawnTrigger", &EditorSpawnTrigger::classRecord},
    {"EditorZone", &EditorZone::classRecord},
    {"EditorEnemyChick", &EditorEnemyChick::classRecord},
    {"EditorEnemyChickScuba", &EditorEnemyChickScuba::classRecord},
    {"EditorEnemyChickPhased", &EditorEnemyChickPhased::classRecord},
    {"EditorEnemyVevezev", &EditorEnemyVevezev::classRecord},
    {"EditorEnemyVevezevRicochet", &EditorEnemyVevezevRicochet::classRecord},
    {"EditorEnemyVevezevEggDropper", &EditorEnemyVevezevEggDropper::classRecord},
    {"EditorEnemyBossCave", &EditorEnemyBossCave::classRecord},
    {"EditorEnemyBossCoop", &EditorEnemyBossCoop::classRecord},
    {"EditorEnemyBossJellyfish", &EditorEnemyBossJellyfish::classRecord},
    {"EditorNavCommandSequence", &EditorNavCommandSequence::classRecord},
    {"EditorNavFixedTarget", &EditorNavFixedTarget::classRecord},
    {"EditorNavScrollTarget", &EditorNavScrollTarget::classRecord},
    {"EditorNavDelay", &EditorNavDelay::classRecord},
    {"EditorNavOrient", &EditorNavOrient::classRecord},
    // The further enemy kinds, the bubble text, paths and the path commands, containers, mixer.
    {"EditorNavAttack", &EditorNavAttack::classRecord},
    {"EditorEnemyFormationAnchor", &EditorEnemyFormationAnchor::classRecord},
    {"EditorEnemyChaingun", &EditorEnemyChaingun::classRecord},
    {"EditorEnemySphereship", &EditorEnemySphereship::classRecord},
    {"EditorEnemyUfoPilot23", &EditorEnemyUfoPilot23::classRecord},
    {"EditorEnemyUfoEggDropper", &EditorEnemyUfoEggDropper::classRecord},
    {"EditorBubbleText", &EditorBubbleText::classRecord},
    {"EditorBezierPath", &EditorBezierPath::classRecord},
    {"EditorNavGotoBezier", &EditorNavGotoBezier::classRecord},
    {"EditorNavGotoBezierOffCenter", &EditorNavGotoBezierOffCenter::classRecord},
    {"EditorNavGotoBezierOnLevel", &EditorNavGotoBezierOnLevel::classRecord},
    {"EditorNavGotoBezierGlued", &EditorNavGotoBezierGlued::classRecord},
    {"EditorEnemySpawner", &EditorEnemySpawner::classRecord},
    {"EditorEnemySpawnerEveryN", &EditorEnemySpawnerEveryN::classRecord},
    {"EditorEnemyFormation", &EditorEnemyFormation::classRecord},
    {"EditorEnemyMixer", &EditorEnemyMixer::classRecord},
    // Grids, gluing to grids, ice rocks and collision circles.
    {"EditorGrid", &EditorGrid::classRecord},
    {"EditorNavGlueToGrid", &EditorNavGlueToGrid::classRecord},
    {"EditorEnemyIceRocks", &EditorEnemyIceRocks::classRecord},
    {"EditorCollisionCircle", &EditorCollisionCircle::classRecord},
    // Terrain and scenery.
    {"EditorTerrain", &EditorTerrain::classRecord},
    {"SceneryTerrainDeco", &SceneryTerrainDeco::classRecord},
    {"SceneryTerrainDecoWave", &SceneryTerrainDecoWave::classRecord},
    {"SceneryBentQuad", &SceneryBentQuad::classRecord},
    {"SceneryLogo", &SceneryLogo::classRecord},
    {"EditorConvulsingScenery", &EditorConvulsingScenery::classRecord},
    // The level hazards.
    {"EditorEnemyJellyfish", &EditorEnemyJellyfish::classRecord},
    {"EditorEnemySubmarine", &EditorEnemySubmarine::classRecord},
    {"EditorThunder", &EditorThunder::classRecord},
    {"EditorTentacle", &EditorTentacle::classRecord},
    {"EditorCavePlant", &EditorCavePlant::classRecord},
    {"EditorCrystal", &EditorCrystal::classRecord},
    {"EditorEnemyBossIce", &EditorEnemyBossIce::classRecord},
    {"EditorBezierSkin", &EditorBezierSkin::classRecord},
    {"EditorBezierOffsetter", &EditorBezierOffsetter::classRecord},
};

struct Assignment {
    std::string key, value;
};

// One object line, with the repeat index it was made for.
struct Placement {
    EditorObject* object = nullptr;
    std::vector<Assignment> assignments;
    int line = 0;
    int k = -1;
    std::string suffix;
};

// The descriptor at a dotted path ("position.x", "appearRail.activationLength": a member
// object's own descriptors, kept alive in `held`) of a tree.
Property* findProperty(Property* container, const std::string& path,
                       std::vector<std::unique_ptr<PropertyContainer>>& held) {
    const size_t dot = path.find('.');
    const WString head = utf8ToWString(path.substr(0, dot));
    for (BasicLink* c = container->firstChild; c; c = c->next) {
        auto* p = static_cast<Property*>(static_cast<QovBase*>(c));
        if (p->name != head) continue;
        if (dot == std::string::npos) return p;
        if (auto* member = dynamic_cast<PropertySubObject*>(p); member && member->pData) {
            held.push_back(member->pData->getProperties());
            return findProperty(held.back().get(), path.substr(dot + 1), held);
        }
        return findProperty(p, path.substr(dot + 1), held);
    }
    return nullptr;
}

// "A", or "A+Bk" / "A-Bk" inside a repeat: a number that steps with the repeat index.
bool evaluate(const std::string& text, int k, std::string& out) {
    if (text.empty() || text.back() != 'k') {
        out = text;
        return true;
    }
    if (k < 0) return false;
    const size_t sign = text.find_last_of("+-", text.size() - 2);
    if (sign == std::string::npos || sign == 0) return false;
    const std::string first = text.substr(0, sign), step = text.substr(sign, text.size() - 1 - sign);
    char* end = nullptr;
    const double a = std::strtod(first.c_str(), &end);
    if (*end) return false;
    const double b = std::strtod(step.c_str(), &end);
    if (*end) return false;
    std::ostringstream s;
    s << a + b * k;
    out = s.str();
    return true;
}

class Builder {
public:
    EditorLevel* build(const std::string& text, std::string& error) {
        level_ = new EditorLevel();
        makeSkeleton();
        std::istringstream in(text);
        std::string line;
        int number = 0;
        std::vector<std::pair<int, std::string>> block;
        int repeats = 0;
        while (std::getline(in, line)) {
            ++number;
            const size_t hash = line.find('#');
            if (hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::string first;
            if (!(words >> first)) continue;
            if (first == "repeat") {
                if (repeats || !(words >> repeats) || repeats < 1) return fail(number, "a repeat needs a count", error);
                continue;
            }
            if (first == "end") {
                if (!repeats) return fail(number, "end without repeat", error);
                for (int k = 0; k < repeats; ++k)
                    for (const auto& [n, l] : block)
                        if (!place(l, n, k, error)) return nullptr;
                block.clear();
                repeats = 0;
                continue;
            }
            if (repeats) {
                block.emplace_back(number, line);
                continue;
            }
            if (!place(line, number, -1, error)) return nullptr;
        }
        if (repeats) return fail(number, "repeat without end", error);
        for (Placement& p : placements_)
            if (!assign(p, error)) return nullptr;
        EditorLevel* done = level_;
        level_ = nullptr;
        return done;
    }

    ~Builder() { delete level_; }

private:
    EditorLevel* fail(int line, const std::string& why, std::string& error) {
        error = "line " + std::to_string(line) + ": " + why;
        return nullptr;
    }

    QovBase* newList() {
        auto* list = new QovBase();
        level_->addChild(list);
        return list;
    }

    // The order in which a new level's editor lays out its skeleton.
    void makeSkeleton() {
        level_->terrainList = newList();
        for (int i = 0; i < EditorLevel::LAYER_COUNT; ++i) {
            level_->layers[i] = new EditorParallaxLayer();
            level_->addChild(level_->layers[i]);
        }
        level_->layers[EditorLevel::LAYER_REARPARALLAX]->parallaxScalingX = 0.5f;
        level_->layers[EditorLevel::LAYER_REARPARALLAX]->parallaxScalingY = 0.5f;
        level_->layers[EditorLevel::LAYER_FRONTPARALLAX]->parallaxScalingX = 2.0f;
        level_->layers[EditorLevel::LAYER_FRONTPARALLAX]->parallaxScalingY = 2.0f;
        level_->cameraRailNodeList = newList();
        level_->miscList = newList();
        level_->collisionList = newList();
        level_->triggerList = newList();
        level_->bezierList = newList();
    }

    QovBase* listNamed(const std::string& name) {
        if (name == "rail") return level_->cameraRailNodeList;
        if (name == "trigger") return level_->triggerList;
        if (name == "misc") return level_->miscList;
        if (name == "terrain") return level_->terrainList;
        if (name == "collision") return level_->collisionList;
        if (name == "bezier") return level_->bezierList;
        for (int i = 0; i < EditorLevel::LAYER_COUNT; ++i)
            if (name == "layer" + std::to_string(i)) return level_->layers[i];
        return nullptr;
    }

    // "<list> <Class> <label> key=value ...": the object made by its class's factory, given the
    // next editor UID and appended to its list; its values are set once every label is known.
    bool place(const std::string& line, int number, int k, std::string& error) {
        std::istringstream words(line);
        std::string listName, className, label;
        if (!(words >> listName >> className >> label)) return fail(number, "want: list Class label key=value...", error);
        QovBase* list = listNamed(listName);
        if (!list) return fail(number, "no list " + listName, error);
        const RuntimeClass* cls = nullptr;
        for (const ClassRow& row : kClasses)
            if (className == row.name) cls = row.cls;
        if (!cls) return fail(number, "no level class " + className, error);
        Placement p;
        p.line = number;
        p.k = k;
        // Appended to the member: GCC 12 at -O3 takes "#" + a temporary string for a copy
        // that may overlap itself and warns.
        if (k >= 0) {
            p.suffix = "#";
            p.suffix += std::to_string(k);
        }
        p.object = static_cast<EditorObject*>(createObjectOfClass(cls, &EditorObject::classRecord));
        p.object->editorObjectUID = nextUID_++;
        list->addChild(p.object);
        if (labels_.count(label + p.suffix)) return fail(number, "label " + label + " repeated", error);
        labels_[label + p.suffix] = p.object;
        std::string word;
        while (words >> word) {
            const size_t eq = word.find('=');
            if (eq == std::string::npos || eq == 0) return fail(number, "want key=value, not " + word, error);
            p.assignments.push_back({word.substr(0, eq), word.substr(eq + 1)});
        }
        placements_.push_back(std::move(p));
        return true;
    }

    // Each value set through the descriptor of its name: "@label" for references (the label
    // of the same repeat first), numbers and other texts parsed by the descriptor itself.
    bool assign(Placement& p, std::string& error) {
        std::unique_ptr<PropertyContainer> tree = p.object->getProperties();
        std::vector<std::unique_ptr<PropertyContainer>> held;
        for (const Assignment& a : p.assignments) {
            // A path's vertices ("vertex=x,y", in order) and its closing ("closeLoop=true") go
            // through its editing calls, which also make the segments.
            if (auto* path = dynamic_cast<EditorBezierPath*>(p.object); path && a.key == "vertex") {
                const size_t comma = a.value.find(',');
                std::string x, y;
                if (comma == std::string::npos || !evaluate(a.value.substr(0, comma), p.k, x) ||
                    !evaluate(a.value.substr(comma + 1), p.k, y))
                    return fail(p.line, "want vertex=x,y, not " + a.value, error);
                path->addVertex(std::strtof(x.c_str(), nullptr), std::strtof(y.c_str(), nullptr), 0.0f);
                continue;
            }
            if (auto* path = dynamic_cast<EditorBezierPath*>(p.object); path && a.key == "closeLoop") {
                path->closeLoop();
                continue;
            }
            if (auto* terrain = dynamic_cast<EditorTerrain*>(p.object); terrain && isTerrainShape(a.key)) {
                if (!shapeTerrain(terrain, a, p.k, error)) return fail(p.line, error, error);
                continue;
            }
            Property* property = findProperty(tree.get(), a.key, held);
            if (!property) return fail(p.line, "no property " + a.key, error);
            if (a.value.size() > 1 && a.value[0] == '@') {
                auto* pointer = dynamic_cast<PropertyPointer*>(property);
                if (!pointer) return fail(p.line, a.key + " is no reference", error);
                const std::string name = a.value.substr(1);
                auto found = labels_.find(name + p.suffix);
                if (found == labels_.end()) found = labels_.find(name);
                if (found == labels_.end()) return fail(p.line, "no label " + name, error);
                pointer->setValue(found->second);
                if (pointer->getValue() != found->second) return fail(p.line, a.key + " cannot name " + name, error);
                continue;
            }
            std::string value;
            if (!evaluate(a.value, p.k, value)) return fail(p.line, "bad value " + a.value, error);
            // A flag's descriptor prints a tick mark and parses nothing: true or false here.
            if (auto* flag = dynamic_cast<PropertyBool*>(property)) {
                if (value != "true" && value != "false") return fail(p.line, a.key + " wants true or false", error);
                *flag->pData = value == "true";
                continue;
            }
            // A value its property cannot take stops the text; an image name the installed registry
            // lacks (a test's small one) leaves the image empty instead.
            if (!property->fromString(utf8ToWString(value)) && !dynamic_cast<PropertyPointer*>(property))
                return fail(p.line, a.key + " cannot take " + value, error);
        }
        p.object->updateVisuals();
        return true;
    }

    // A terrain's shape, which no descriptor sets: "resize=COUNT:WIDTH" (vertices and their
    // spacing, flat), then "tops=A/B/..." and "bottoms=A/B/..." (heights at evenly spread
    // points across the terrain, joined by straight lines).
    static bool isTerrainShape(const std::string& key) { return key == "resize" || key == "tops" || key == "bottoms"; }

    static bool shapeTerrain(EditorTerrain* terrain, const Assignment& a, int k, std::string& error) {
        std::string value;
        if (!evaluate(a.value, k, value)) {
            error = "bad value " + a.value;
            return false;
        }
        std::vector<double> numbers;
        std::istringstream in(value);
        std::string item;
        const char separator = a.key == "resize" ? ':' : '/';
        while (std::getline(in, item, separator)) {
            char* end = nullptr;
            numbers.push_back(std::strtod(item.c_str(), &end));
            if (item.empty() || *end) {
                error = "bad number in " + a.value;
                return false;
            }
        }
        if (a.key == "resize") {
            if (numbers.size() != 2 || numbers[0] < 2 || numbers[0] > 4096 || numbers[1] < 1) {
                error = "resize wants COUNT:WIDTH";
                return false;
            }
            terrain->resizeTerrain(int32_t(numbers[0]), int32_t(numbers[1]));
            return true;
        }
        if (terrain->segments < 2 || numbers.size() < 2) {
            error = a.key + " wants a resized terrain and two heights or more";
            return false;
        }
        const bool top = a.key == "tops";
        const int32_t n = terrain->segments;
        for (int32_t i = 0; i < n; ++i) {
            const double at = double(i) / double(n - 1) * double(numbers.size() - 1);
            const size_t j = std::min(size_t(at), numbers.size() - 2);
            const float h = float(numbers[j] + (numbers[j + 1] - numbers[j]) * (at - double(j)));
            // A top first lowers the bottom with it; a bottom stays below the top.
            terrain->setVertexHeights(i, top ? h : -9999.0f, top ? std::min(h, terrain->heights[1][i]) : h);
        }
        return true;
    }

    EditorLevel* level_ = nullptr;
    std::vector<Placement> placements_;
    std::map<std::string, EditorObject*> labels_;
    int32_t nextUID_ = 0;
};

void collectTree(QovBase* node, std::vector<QovBase*>& out) {
    out.push_back(node);
    for (BasicLink* c = node->firstChild; c; c = c->next) collectTree(static_cast<QovBase*>(c), out);
}

} // namespace

EditorLevel* buildLevelFromText(const std::string& text, std::string& error) {
    // Images are named through the program's registry when one is installed, else by stand-ins
    // that the level keeps (levels/LevelResources.h).
    ResourceResolver* registry = ResourceResolver::installed();
    LevelResources names(registry);
    ResourceResolver::install(&names);
    Builder builder;
    EditorLevel* level = builder.build(text, error);
    ResourceResolver::install(registry);
    if (!level) return nullptr;
    level->standInResources = names.takeStandIns();
    // What reading the file will compute (scenery placed on its terrain), so that the file
    // already holds it.
    std::vector<QovBase*> objects;
    collectTree(level, objects);
    settleAsRead(objects);
    return level;
}

std::vector<uint8_t> levelFileFromText(const std::string& text, std::string& error) {
    EditorLevel* level = buildLevelFromText(text, error);
    if (!level) return {};
    std::vector<uint8_t> bytes = writeLevelFile(level);
    delete level;
    return bytes;
}
