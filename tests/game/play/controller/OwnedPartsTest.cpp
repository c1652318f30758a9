// The rule for references between the game's objects, checked on the gameplay's headers: a
// plain pointer member to an object a peer can name (a class with a class record, below
// QovBase) is either a part its holder owns, which refuses a peer's delete (bOwnedPart), or on
// the short list below with the reason it is safe; every other reference is an ObjectRef, which
// empties itself when its object goes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// The parts the holder marks as its own (bOwnedPart): a peer's delete of one, its parent's
// destroy-children or a move out of its place is refused (tests/game/play/session/
// HostileServerTest.cpp plays each kind).
constexpr const char* kOwned = "an owned part";
// Objects of this side alone, out of every peer's reach: never registered, and in no tree a
// peer's call can clear without their holder.
constexpr const char* kLocal = "this side's own";
// The level's own objects: each side loads its level from the file and finds them through it.
constexpr const char* kLevel = "the level's own";

const std::map<std::string, const char*>& listedMembers() {
    static const std::map<std::string, const char*> listed = {
        // The controller's screens, draw layers, current wave and held objects, marked by
        // trackOwnedObjects wherever they change.
        {"GameController::contextBackground", kOwned},
        {"GameController::contextScenery", kOwned},
        {"GameController::contextGame", kOwned},
        {"GameController::contextHud", kOwned},
        {"GameController::currentWave", kOwned},
        {"GameController::rearParallaxLayer", kOwned},
        {"GameController::rearLayer", kOwned},
        {"GameController::levelEnemyLayer", kOwned},
        {"GameController::underEnemyLayer", kOwned},
        {"GameController::enemyShotLayer", kOwned},
        {"GameController::collectibleLayer", kOwned},
        {"GameController::waveLayerA", kOwned},
        {"GameController::waveLayerB", kOwned},
        {"GameController::playerShotLayer", kOwned},
        {"GameController::impactLayer", kOwned},
        {"GameController::spareLayer", kOwned},
        {"GameController::overEnemyLayer", kOwned},
        {"GameController::playerLayer", kOwned},
        {"GameController::explosionLayer", kOwned},
        {"GameController::frontLayer", kOwned},
        {"GameController::frontParallaxLayer", kOwned},
        {"GameController::pendingObjects", kOwned},
        {"GameController::transientObject", kOwned},
        // An enemy's navigator (the great ship's too) and the navigator's base command.
        {"Enemy::navigator", kOwned},
        {"Navigator::baseCommand", kOwned},
        // The beam outlet's flares, its children.
        {"OutletContinuous::muzzleFlare", kOwned},
        {"OutletContinuous::hitFlare", kOwned},
        // Compared with the scenery layers the level hangs, never followed.
        {"GameController::hungSceneryAddress_", "an address only"},
        // Taken from the weapon's checked link before every use.
        {"PlayerObject::weapon", "a copy of a checked link"},
        // The node of a circle list that the circle itself owns and clears when it goes.
        {"CircleList::circle_", "cleared by its circle"},
        // Values of one running call, on the stack.
        {"BossHenterprise::gc", "one call's value"},
        {"BossHenterprise::role", "one call's value"},
        // The boss's own member objects, drawn in order.
        {"ChickenBoss::parts_", "the object's own members"},
        // Sprites the background owns outside its tree (its destructor deletes them).
        {"ContextBackground::underwaterSprite", kLocal},
        {"ContextBackground::stormSprite", kLocal},
        {"ContextBackground::stormFlashSprite", kLocal},
        {"ContextBackground::earthSprite", kLocal},
        // The scenery gallery's background, the chat entry screen, the overlay a stack shows.
        {"ContextSceneryGallery::background", kLocal},
        {"MyRootObject::chatEntry", kLocal},
        {"OverlayStack::lastActivated_", kLocal},
        {"EditorLevel::editor", kLevel},
        {"EditorLevel::layers", kLevel},
        {"EditorLevel::terrainList", kLevel},
        {"EditorLevel::triggerList", kLevel},
        {"EditorLevel::collisionList", kLevel},
        {"EditorLevel::cameraRailNodeList", kLevel},
        {"EditorLevel::bezierList", kLevel},
        {"EditorLevel::miscList", kLevel},
        {"EditorObject::homeList", kLevel},
        {"LevelResources::known_", kLevel},
        {"LevelFile::object", kLevel},
        {"EditorBezierPath::v1", kLevel},
        {"EditorBezierPath::v2", kLevel},
        {"EditorBezierPath::segments_", kLevel},
    };
    return listed;
}

// The class records the sources declare, by C++ class name: each class's parent (a class
// whose record carries a frozen ID is named by that ID in the registry, so the names are read
// from the records' declarations).
std::map<std::string, std::string> recordParents() {
    static const std::regex record(R"(QOV_RUNTIME_CLASS(?:_ID)?\(\s*(\w+)\s*,\s*(\w+))");
    std::map<std::string, std::string> parents;
    for (const char* top : {"engine", "game"}) {
        const std::filesystem::path root = std::filesystem::path(QOV_SOURCE_DIR) / top;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
            std::ifstream in(entry.path());
            std::string line;
            std::smatch m;
            while (std::getline(in, line))
                if (line.find("QOV_RUNTIME_CLASS") != std::string::npos && std::regex_search(line, m, record))
                    parents.emplace(m[1].str(), m[2].str());
        }
    }
    return parents;
}

bool derives(const std::map<std::string, std::string>& parents, std::string name, const std::string& base) {
    for (int depth = 0; depth < 64; ++depth) {
        if (name == base) return true;
        const auto up = parents.find(name);
        if (up == parents.end()) return false;
        name = up->second;
    }
    return false;
}

// Every plain pointer member (alone, in an array or in a standard container) of the gameplay's
// headers whose class is a game object's class with a record (a peer names and makes objects
// only through records; a resource's class and a level object's, which each side finds in its
// own level, are not) is on the list above. The local effects (fx/) and the story scenes
// (story/) are this side's own and make no registered object. A member is named by its
// header's class: "Header::member".
TEST(OwnedParts, EveryPlainPointerToAGameObjectIsAnOwnedPartOrListed) {
    static const std::regex member(
        R"(^\s*(?:const\s+)?(\w+)\s*\*\s*(?:const\s+)?(\w+)\s*(?:\[[^\]]*\])?\s*(?:=\s*(?:nullptr|\{[^}]*\}))?\s*;)");
    static const std::regex inContainer(R"(^\s*std::\w+<\s*(?:const\s+)?(\w+)\s*\*\s*>\s*(\w+)\s*;)");
    const std::map<std::string, std::string> parents = recordParents();
    ASSERT_TRUE(derives(parents, "Navigator", "QovBase")) << "the class records were not found at " << QOV_SOURCE_DIR;
    const char* const outside[] = {"Texture", "Sound", "Skin", "FontQuad", "Camera", "EditorObject", "EditorLevel"};
    const std::map<std::string, const char*>& listed = listedMembers();
    std::vector<std::string> unlisted;
    std::map<std::string, bool> seen;
    for (const auto& [name, reason] : listed) seen[name] = false;
    size_t headers = 0;
    const std::filesystem::path root = std::filesystem::path(QOV_SOURCE_DIR) / "game" / "play";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        const std::string folder = entry.path().parent_path().filename().string();
        const std::string parent = entry.path().parent_path().parent_path().filename().string();
        if (folder == "fx" || folder == "story" || parent == "fx") continue;
        ++headers;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line)) {
            if (line.find('*') == std::string::npos) continue;
            if (!std::regex_search(line, m, member) && !std::regex_search(line, m, inContainer)) continue;
            const std::string type = m[1].str();
            if (!derives(parents, type, "QovBase")) continue;
            bool skip = false;
            for (const char* base : outside) skip = skip || derives(parents, type, base);
            if (skip) continue;
            const std::string name = entry.path().stem().string() + "::" + m[2].str();
            if (listed.count(name))
                seen[name] = true;
            else
                unlisted.push_back(name + " (" + type + "*)");
        }
    }
    EXPECT_GT(headers, 250u) << "the source tree was not found at " << QOV_SOURCE_DIR;
    EXPECT_EQ(unlisted, std::vector<std::string>())
        << "plain pointers to game objects: make each an ObjectRef, or an owned part (marked bOwnedPart, its "
           "delete by a peer refused) listed above";
    std::vector<std::string> stale;
    for (const auto& [name, found] : seen)
        if (!found) stale.push_back(name);
    EXPECT_EQ(stale, std::vector<std::string>()) << "listed members the headers no longer declare";
}

} // namespace
