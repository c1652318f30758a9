// The program's entry: the crash handler first, then the command line, the game's factory and
// the window loop.
#include <cstdlib>
#include <string>

#include "GameStandIn.h"
#include "app/ProgramLoop.h"
#include "base/Text.h"
#include "core/ErrorManager.h"
#include "plat/Backend.h"
#include "plat/headless/HeadlessScript.h"
#include "util/CommandLine.h"

namespace {

// A headless run has no user to close its window: QOV_HEADLESS_CLOSE_AFTER_PASSES=n closes it
// at idle pass n, so the program's whole start-up and shutdown can run unattended.
void scriptHeadlessClose() {
    if (plat::backend() != plat::Backend::Headless) return;
    const char* passes = std::getenv("QOV_HEADLESS_CLOSE_AFTER_PASSES");
    if (!passes || !*passes) return;
    char* end = nullptr;
    const long pass = std::strtol(passes, &end, 10);
    if (*end != '\0' || pass < 0 || pass > 1000000) return;
    plat::HeadlessScript::get().close(static_cast<int>(pass));
}

} // namespace

int main(int argc, char** argv) {
    installCrashHandler();
    for (int i = 1; i < argc; ++i) commandLineArguments.push_back(utf8ToWString(argv[i]));
    registerGameFactory(&GameStandIn::create);
    scriptHeadlessClose();
    return runProgram();
}
