// The solo-run program: one solo game without a screen, its lockstep audit compared every
// frame (see game/play/session/SoloRunCommand.h for the options and the exit status).
#include <cstdio>
#include <string>
#include <vector>

#include "levels/file/LevelLoader.h"
#include "session/InstallGameplay.h"
#include "session/SoloRunCommand.h"
#include "util/SystemPaths.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string out, err;
    installGameplay();
    // The data set's generator writes the level files beside this program: they are found
    // wherever it is started from.
    levelFilesFolder = getProgramFolder();
    const int status = runSoloCommand(args, makeGameRoot, out, err);
    std::fputs(out.c_str(), stdout);
    std::fputs(err.c_str(), stderr);
    return status;
}
