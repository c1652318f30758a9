// Reads the input as a planet's level file and goes on as far as a game goes with a level: a
// level file is outside input, so whatever its bytes, the reader accepts it or refuses it with a
// reason, and an accepted level is written again (those bytes must read back too) and then
// played: a solo game starts at the underwater planet's first wave with the input as that
// planet's level, so that the server and the client each read it, set its objects up and move
// the camera along its rail while the game ticks its frames (its triggers fire, what they link
// spawns). No crash, no out-of-bounds read, no leak and no fatal error anywhere on that road (a
// fatal error aborts the run here, unlike in the targets of the program's own data).
// Seeds: the committed small levels and the generated levels of the program (the test command
// adds the build's levels folder).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/Fatal.h"
#include "base/Text.h"
#include "controller/GameHooks.h"
#include "levels/EditorLevel.h"
#include "levels/file/LevelFile.h"
#include "object/ObjectList.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"

namespace {

void abortingFatalHandler(const FatalReport& report) {
    std::fprintf(stderr, "fatal error in %s (%s:%d): %s %s\n", report.function.c_str(), report.file.c_str(),
                 report.line, wstringToUtf8(report.message).c_str(), wstringToUtf8(report.statement).c_str());
    std::abort();
}

// The input of the run, which every side's game reads as its planet's level.
const uint8_t* inputBytes = nullptr;
size_t inputSize = 0;

LevelView* inputAsLevel(int32_t planet) {
    WString why;
    EditorLevel* level = readLevelFile(inputBytes, static_cast<int32_t>(inputSize), why);
    if (level) level->planet = planet;
    return level;
}

// The underwater planet's first wave: the planet's level is read when the game arrives there.
constexpr int32_t kFirstLevelWave = 30;
// Frames of a twentieth of a second: the arrival, the level read by both sides and some
// seconds of its rail.
constexpr int kFrames = 160;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setFatalHandler(&abortingFatalHandler);
    installGameplay();
    gameHooks().loadLevel = &inputAsLevel;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    {
        ObjectList objects;
        ObjectList::setCurrent(&objects);
        WString why;
        EditorLevel* level = readLevelFile(data, static_cast<int32_t>(size), why);
        if (!level && why.empty()) std::abort(); // a refusal always says why
        if (!level) {
            ObjectList::setCurrent(nullptr);
            return 0;
        }
        const std::vector<uint8_t> again = writeLevelFile(level);
        delete level;
        EditorLevel* reread = readLevelFile(again.data(), static_cast<int32_t>(again.size()), why);
        if (!reread) {
            std::fprintf(stderr, "a level written again is refused: %s\n", wstringToUtf8(why).c_str());
            std::abort();
        }
        delete reread;
        ObjectList::setCurrent(nullptr);
    }
    inputBytes = data;
    inputSize = size;
    SoloSession::Options options;
    options.screenWidth = 800;
    options.screenHeight = 480;
    options.frameTime = 0.05;
    options.startWave = kFirstLevelWave;
    options.bAudit = false;
    options.bInvincibleShips = true;
    SoloSession session(options, makeGameRoot);
    WString failure;
    if (!session.start(failure) || !session.join()) std::abort();
    for (int i = 0; i < kFrames; ++i) session.frame();
    inputBytes = nullptr;
    inputSize = 0;
    return 0;
}
