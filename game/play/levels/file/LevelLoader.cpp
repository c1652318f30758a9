// Loading planets' levels.
#include "levels/file/LevelLoader.h"

#include <chrono>

#include "base/Format.h"
#include "controller/GameHooks.h"
#include "files/FileManager.h"
#include "io/File.h"
#include "levels/EditorLevel.h"
#include "levels/file/LevelFile.h"
#include "world/PlanetData.h"

namespace {

// About fifty times the largest level the generator writes (18 kB); a bigger file is not read
// at all, so that a hostile one cannot make a million objects.
constexpr uint32_t kLargestLevelFile = 0x100000;

bool readAll(FileStream& stream, uint32_t size, std::vector<uint8_t>& bytes) {
    if (size == 0 || size > kLargestLevelFile) return false;
    bytes.resize(size);
    return stream.read(bytes.data(), static_cast<int32_t>(size)) == static_cast<int32_t>(size);
}

} // namespace

std::vector<WString> levelFilePlaces(const WString& name) {
    std::vector<WString> places;
    if (!levelFilesFolder.empty() && !name.empty() && name[0] != u'/')
        places.push_back(levelFilesFolder + (name.rfind(u"./", 0) == 0 ? name.substr(2) : name));
    places.push_back(name);
    return places;
}

bool readLevelBytes(const WString& name, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (FileManager* files = FileManager::installed(); files && files->exists(name)) {
        uint32_t size = 0;
        std::unique_ptr<FileStream> stream = files->open(name, &size);
        return stream && readAll(*stream, size, bytes);
    }
    for (const WString& place : levelFilePlaces(name)) {
        File file(place, File::MODE_READ);
        if (file.bOpen) return readAll(file, file.size, bytes);
    }
    return false;
}

LevelView* loadPlanetLevel(int32_t planet) {
    const WString name = PlanetData::getLevelFile(planet);
    if (name.empty()) return nullptr;
    const auto start = std::chrono::steady_clock::now();
    std::vector<uint8_t> bytes;
    bool edited = false;
    if (!editedLevelsFolder.empty()) {
        const WString path = editedLevelsFolder + name.substr(name.find_last_of(u'/') + 1);
        File file(path, File::MODE_READ);
        edited = file.bOpen && readAll(file, file.size, bytes);
        if (edited) gameConsoleLine(u"GameController::local_loadPlanetScenery", formatString(u"Playing the edited %s.", path));
    }
    if (!edited && !readLevelBytes(name, bytes)) {
        gameConsoleLine(u"GameController::local_loadPlanetScenery", formatString(u"Level %s cannot be read.", name));
        return nullptr;
    }
    WString why;
    EditorLevel* level = readLevelFile(bytes.data(), static_cast<int32_t>(bytes.size()), why);
    if (!level) {
        gameConsoleLine(u"GameController::local_loadPlanetScenery", formatString(u"Level %s refused: %s.", name, why));
        return nullptr;
    }
    level->planet = planet;
    const double msec = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    gameConsoleLine(u"GameController::local_loadPlanetScenery", formatString(u"Level loaded in %.1lf msec.", msec));
    return level;
}
