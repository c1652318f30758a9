// Loading planets' levels.
#include "levels/file/LevelLoader.h"

#include <chrono>

#include "base/Format.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/GameScreens.h"
#include "files/FileManager.h"
#include "io/File.h"
#include "io/FileUtils.h"
#include "levels/EditorLevel.h"
#include "levels/file/LevelFile.h"
#include "net/NetRole.h"
#include "world/PlanetData.h"

namespace {

// About fifty times the largest level the generator writes (18 kB); a bigger file is not read
// at all, so that a hostile one cannot make a million objects.
constexpr uint32_t kLargestLevelFile = 0x100000;
// Seconds of play the HUD shows that an edited level was refused.
constexpr double kRefusalShownFor = 8.0;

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

namespace {

// The player of this side hears of it on the HUD's bottom message line: only the side that
// shows the game (a client, not a second local player's), and only while a game runs.
void tellPlayer(const WString& text) {
    const NetRole* role = NetRole::running();
    if (!role || role->isServer || role->bSecondLocalClient) return;
    GameController* game = GameController::current();
    if (MessengerDisplay* hud = game ? game->hud() : nullptr) hud->showNotice(text, kRefusalShownFor);
}

LevelView* loaded(EditorLevel* level, int32_t planet, std::chrono::steady_clock::time_point start) {
    level->planet = planet;
    const double msec = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    gameConsoleLine(u"GameController::local_loadPlanetScenery", formatString(u"Level loaded in %.1lf msec.", msec));
    return level;
}

} // namespace

LevelView* loadPlanetLevel(int32_t planet) {
    const WString name = PlanetData::getLevelFile(planet);
    if (name.empty()) return nullptr;
    const auto start = std::chrono::steady_clock::now();
    std::vector<uint8_t> bytes;
    WString why;
    if (!editedLevelsFolder.empty()) {
        // What an editor's save killed halfway left there goes when the folder is next read.
        if (const int removed = removeStaleTemporaries(editedLevelsFolder, kForeignSaveSeconds); removed > 0)
            gameConsoleLine(u"GameController::local_loadPlanetScenery",
                            formatString(u"Removed %d temporary file(s) of an interrupted save from %s.", removed,
                                         editedLevelsFolder));
        const WString fileName = name.substr(name.find_last_of(u'/') + 1);
        const WString path = editedLevelsFolder + fileName;
        File file(path, File::MODE_READ);
        if (file.bOpen) {
            EditorLevel* edited = nullptr;
            if (!readAll(file, file.size, bytes))
                why = u"it is empty, cannot be read or is larger than a level may be";
            else
                edited = readLevelFile(bytes.data(), static_cast<int32_t>(bytes.size()), why);
            if (edited) {
                gameConsoleLine(u"GameController::local_loadPlanetScenery", formatString(u"Playing the edited %s.", path));
                return loaded(edited, planet, start);
            }
            // A refused edit never leaves the planet without its level: the program's own is
            // played, and the player is told why the edit is not.
            gameConsoleLine(u"GameController::local_loadPlanetScenery",
                            formatString(u"Edited level %s refused: %s. Playing %s instead.", path, why, name));
            tellPlayer(formatString(u"The edited level %s is refused (%s): the planet's own level is played.", fileName,
                                    why));
        }
    }
    if (!readLevelBytes(name, bytes)) {
        gameConsoleLine(u"GameController::local_loadPlanetScenery", formatString(u"Level %s cannot be read.", name));
        return nullptr;
    }
    EditorLevel* level = readLevelFile(bytes.data(), static_cast<int32_t>(bytes.size()), why);
    if (!level) {
        gameConsoleLine(u"GameController::local_loadPlanetScenery", formatString(u"Level %s refused: %s.", name, why));
        return nullptr;
    }
    return loaded(level, planet, start);
}
