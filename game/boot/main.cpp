// The program's entry: the crash handler first, then the backend the environment names, the
// command line, the game's factory and the window loop.
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLineWords.h"
#include "GlobalGame.h"
#include "ProgramHooks.h"
#include "app/ProgramLoop.h"
#include "base/Text.h"
#include "core/ErrorManager.h"
#include "util/CommandLine.h"

namespace {

constexpr const char* kUsage =
    "usage: RaxVesperil [-safe] [--edit-level NAME|PATH.lev|new] [--play-edited-levels] [test switches]\n"
    "  -safe                       the 800 x 600 mode in a window (kept in the configuration)\n"
    "  --edit-level NAME           open a level in the level editor: water, cave, storm or earth,\n"
    "                              a level file PATH.lev (in quotes when it holds a space), or new\n"
    "                              (a rail of two nodes)\n"
    "  --play-edited-levels        planets play the level editor's saves of their level files\n"
    "  --help                      this text\n"
    "Test switches, never part of a configuration:\n"
    "  --test-start-wave N         every game starts at wave N (0 to 119)\n"
    "  --test-autopilot            the ships take no damage and the test autopilot's volleys shoot\n"
    "                              the enemies down\n"
    "  --test-pictures-at-losses   a picture (F9's, as BMP) around every ship lost and its return\n"
    "  --test-audit PATH           a network game's lockstep audits into PATH.server and PATH.client\n"
    "  --test-lan-broadcast A.B.C.D  in-house games send their search for a game there\n"
    "  --test-frame-log PATH       a line per presented frame into PATH: the game thread's time,\n"
    "                              page faults and involuntary switches, the screen, the game's\n"
    "                              wave, and the pictures made at their first draw (benchmarks)\n"
    "Environment: QOV_PLATFORM=headless runs without a window (QOV_HEADLESS_CLOSE_AFTER_PASSES=N\n"
    "closes it at pass N); SDL_VIDEODRIVER=offscreen runs the real backends without a display.\n"
    "Exit status: 0 after a normal close, 1 when the window cannot be opened, 2 for a word on the\n"
    "command line that the program does not take or a wrong QOV_PLATFORM or QOV_HEADLESS_* value,\n"
    "255 after a fatal error.\n";

} // namespace

int main(int argc, char** argv) {
    // Asked for the options, the program prints them and opens nothing.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    // A word the program does not take is refused before anything starts (status 2, as for a
    // wrong backend name): ignored, it would leave its user believing it was taken.
    const std::string refusal = commandLineRefusal(std::vector<std::string>(argv + 1, argv + argc));
    if (!refusal.empty()) {
        std::fprintf(stderr, "RaxVesperil: %s\n%s", refusal.c_str(), kUsage);
        return 2;
    }
    installCrashHandler();
    // A wrong backend name or headless setting is a mistake of whoever started the program:
    // say so and stop (status 2, as for a wrong command line) instead of guessing.
    std::string error;
    if (!startPlatformBackend(error)) {
        std::fprintf(stderr, "RaxVesperil: %s\n", error.c_str());
        return 2;
    }
    for (int i = 1; i < argc; ++i) commandLineArguments.push_back(utf8ToWString(argv[i]));
    installProgramHooks();
    registerGameFactory(&GlobalGame::create);
    // This process ends with the loop: from its end on, every wait is bounded.
    armProgramWayOut();
    return runProgram();
}
