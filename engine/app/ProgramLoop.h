// The process's outer layer: the one window, the idle loop that runs one engine frame whenever
// no window event waits, the creation, deletion and re-creation of the engine and the game
// object, and the routing of the window's events to the focus hooks and the input feeds.
#pragma once

#include <memory>
#include <string>

#include "app/GameHost.h"

namespace plat {
class Window;
struct WindowEvent;
} // namespace plat

// The window's title; also the start-up size and place (the graphics device sizes it later).
inline constexpr const char* kMainWindowTitle = "Tarvolin Qerlo";

// Set by the game's change-language command; after that frame the loop deletes the game and
// the engine and creates both again in the same window.
extern bool bRestartRequested;
// The one game object, null while there is no engine.
extern std::unique_ptr<GameHost> pGlobal;

// Starts the platform backend that the environment names, before anything else touches the
// platform. False, with the reason in `error`, for an unknown name or a malformed setting.
bool startPlatformBackend(std::string& error);

// Opens the window and runs the loop until the window closes. Returns the exit status: 0
// after a close; 1 when the window cannot be opened (the reason goes to stderr).
// commandLineArguments must be filled before.
int runProgram();

// Makes this process's way out the program's (the program's main calls it before runProgram):
// from the loop's end on, every wait is bounded and a shutdown that hangs is ended. A process
// that runs the loop many times over (the tests) never calls it.
void armProgramWayOut();

// One idle pass: waits (100 ms) while the window lacks the focus and no engine exists, creates
// engine and game on the first pass with the focus, runs one frame, and answers the game's
// quit (false: close the window) and restart requests.
bool runFrame(void* instance, plat::Window& window);
// Creates the engine on the window, then the game object, and starts the pre-loader.
void createQOV(void* instance, plat::Window& window);
// Deletes the game object, then the engine (its shutdown).
void destroyQOV();
// Routes one window event (other than Close) to the focus hooks or the input feeds.
void dispatchWindowEvent(const plat::WindowEvent& event);
