// The program's entry: the crash handler first, then the backend the environment names, the
// command line, the game's factory and the window loop.
#include <cstdio>
#include <string>

#include "GlobalGame.h"
#include "ProgramHooks.h"
#include "app/ProgramLoop.h"
#include "base/Text.h"
#include "core/ErrorManager.h"
#include "util/CommandLine.h"

int main(int argc, char** argv) {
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
    return runProgram();
}
