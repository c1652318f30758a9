// The frame log: a line per presentation with the figures the engine takes at it (its own
// writing counts in no frame).
#include "FrameLog.h"

#include <cstdio>
#include <string>
#include <vector>

#include "base/Text.h"
#include "career/GameMainMenu.h"
#include "controller/GameController.h"
#include "controller/MyRootObject.h"
#include "global/Global.h"
#include "graphics/QovGraphics.h"
#include "loader/Loader.h"
#include "net/NetRole.h"
#include "render/Texture.h"
#include "netgame/ClientListener.h"
#include "netgame/ContextNetManager.h"
#include "screens/ContextManager.h"

namespace {

// Where the game stood when its roles last ticked; `ticked` says they did since the last line.
struct GameSnapshot {
    bool ticked = false;
    int32_t planet = -1, wave = -1, state = -1;
    bool overlay = false; // a story scene or the mission overview over the game
};

std::FILE* gFile = nullptr;
int64_t gFrame = 0;
GameSnapshot gGame;
// The pictures read and decoded at their first draw since the last line (named with it).
std::vector<std::string> gMadeAtUse;

void noteMadeAtUse(const Texture& texture) { gMadeAtUse.push_back(wstringToUtf8(texture.fileName)); }

// What the screen stack shows on top: the loading screen, the main menu, or another screen.
const char* topScreen() {
    const Context* top = theGlobal && theGlobal->contextManager ? theGlobal->contextManager->getTop() : nullptr;
    if (dynamic_cast<const Loader*>(top)) return "loader";
    if (dynamic_cast<const GameMainMenu*>(top)) return "menu";
    return top ? "screen" : "none";
}

void logPresentation(const QovGraphics::PresentedFrame& frame) {
    const GameSnapshot game = gGame.ticked ? gGame : GameSnapshot{};
    for (const std::string& name : gMadeAtUse)
        std::fprintf(gFile, "#made %lld %s\n", static_cast<long long>(gFrame), name.c_str());
    gMadeAtUse.clear();
    std::fprintf(gFile, "%lld %.6f %.3f %lld %s %s %d %d %d %d %lld\n", static_cast<long long>(gFrame++),
                 frame.seconds, frame.cpuMs, static_cast<long long>(frame.pageFaults), topScreen(),
                 game.ticked ? "game" : "-", game.planet, game.wave, game.state, game.overlay ? 1 : 0,
                 static_cast<long long>(frame.involuntarySwitches));
    std::fflush(gFile);
    gGame.ticked = false;
}

} // namespace

bool startFrameLog(const WString& path) {
    gFile = std::fopen(wstringToUtf8(path).c_str(), "w");
    if (!gFile) return false;
    std::fputs("# frame seconds cpu_ms faults screen game planet wave state overlay switches\n"
               "# (a line '#made FRAME FILE' before a frame's: a picture read and decoded at its first draw there)\n",
               gFile);
    QovGraphics::afterPresent = logPresentation;
    Texture::madeAtUse = noteMadeAtUse;
    return true;
}

bool frameLogging() { return gFile != nullptr; }

void frameLogFollowGame(const ContextNetManager& manager) {
    const auto* root = manager.client ? dynamic_cast<const MyRootObject*>(manager.client->root) : nullptr;
    const GameController* game = root ? root->gameController.get() : nullptr;
    if (!game) return;
    gGame.ticked = true;
    gGame.planet = game->planet;
    gGame.wave = game->wave;
    gGame.state = game->state;
    gGame.overlay = root->contextOverlay.get() != nullptr;
}
