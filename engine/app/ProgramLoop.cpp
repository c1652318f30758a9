// The window, the idle loop, engine and game creation, and the window-event routing.
#include "app/ProgramLoop.h"

#include <cstdio>

#include "app/WMhooks.h"
#include "base/Log.h"
#include "base/Text.h"
#include "core/Qov.h"
#include "input/QovInput.h"
#include "plat/Backend.h"
#include "plat/ShutdownSignals.h"
#include "plat/WayOut.h"
#include "plat/Window.h"
#include "util/Sleep.h"

namespace {
// The engine of the running program; it also publishes itself as `qov` while it lives.
// Defined before the game object: when the process ends through exit() with both alive (a
// library that gives up, such as the X client when its display goes), static objects go in
// reverse order, so the game object saves the player's data while the engine still exists.
std::unique_ptr<Qov> engine;
} // namespace

bool bRestartRequested = false;
std::unique_ptr<GameHost> pGlobal;

namespace {
// Destroyed before the game object and the engine: a process that ends through exit() from
// inside a library with the engine alive says so first, as its log then ends with the same
// clean-exit line as a shutdown from the main loop.
struct ExitOutsideTheLoop {
    ExitOutsideTheLoop() = default;
    ExitOutsideTheLoop(const ExitOutsideTheLoop&) = delete;
    ExitOutsideTheLoop& operator=(const ExitOutsideTheLoop&) = delete;
    ~ExitOutsideTheLoop() {
        if (engine) QOV_LOG(u"Closing: the process is ending outside the main loop (a library has called exit).");
        // Whatever waits on this way out (the saves of the game object, the writer thread) is
        // bounded from here on.
        plat::startWayOut("a library's call of exit()");
    }
} exitOutsideTheLoop;
} // namespace

namespace {

constexpr int64_t kCalmWayOutWaitMilliseconds = 10000;
constexpr int64_t kCalmWayOutEndMilliseconds = 30000;

QovInput* engineInput() { return qov ? qov->pQovInput.get() : nullptr; }

// Characters wait in the window's queue and reach the engine one per frame; one that a frame
// has not consumed yet (a frame that only changed the mode) is not overwritten.
void deliverOneCharacter(plat::Window& window) {
    QovInput* input = engineInput();
    if (!input || input->typedChar != 0) return;
    input->onCharacter(window.takeCharacter());
}

} // namespace

bool startPlatformBackend(std::string& error) { return plat::startBackend(error); }

void armProgramWayOut() { plat::armWayOut(); }

int runProgram() {
    // SIGTERM, SIGINT and SIGHUP close the window, windowed or headless, so the engine shuts
    // down as it does for the window's close (repeated ones do not cut that short); SIGXFSZ
    // fails a save instead of killing us.
    plat::installShutdownSignals();
    plat::WindowShape shape;
    shape.title = kMainWindowTitle;
    shape.x = 50;
    shape.y = 50;
    shape.width = 100;
    shape.height = 100;
    std::string error;
    std::unique_ptr<plat::Window> window = plat::createWindow(shape, error);
    if (!window) {
        std::fprintf(stderr, "RaxVesperil: the window could not be opened: %s\n", error.c_str());
        return 1;
    }

    bool gameQuit = false;
    const char* wayOut = "the window's close";
    for (;;) {
        plat::WindowEvent event;
        if (window->pollEvent(event)) {
            // The user's close goes ahead unless the game asks first (unsaved work): it then
            // ends the program itself, or the window stays.
            const bool asked = event.kind == plat::WindowEvent::Kind::CloseAsked;
            if (asked && !gameQuit && pGlobal && !pGlobal->mayCloseWindow()) continue;
            if (event.kind == plat::WindowEvent::Kind::Close || asked) {
                // Why the program ends, for a log that ends sooner than its user expected.
                const char* lost = plat::displayLoss();
                if (qov && !gameQuit) {
                    if (lost)
                        QOV_LOG(u"Closing: %s.", utf8ToWString(lost));
                    else
                        QOV_LOG(plat::shutdownRequested() ? u"Closing: a shutdown signal was received."
                                                          : u"Closing: the window was closed.");
                }
                // A signal or a lost display cannot be asked back as the window's close is:
                // unsaved work is kept, whole, whatever signals come meanwhile. The scope marks
                // the work kept even where there is none, for a late repeated signal.
                if (plat::shutdownRequested()) {
                    plat::ShutdownWorkScope keeping;
                    if (!gameQuit && pGlobal) pGlobal->keepUnsavedWorkAtShutdown();
                }
                wayOut = lost                        ? lost
                         : plat::shutdownRequested() ? "a shutdown signal"
                         : gameQuit                  ? "the game's quit"
                                                     : "the window's close";
                break;
            }
            dispatchWindowEvent(event);
            continue;
        }
        if (!runFrame(nullptr, *window)) {
            if (qov && !gameQuit) QOV_LOG(u"Closing: the game has quit.");
            gameQuit = true;
            window->postClose();
        }
    }
    // From here on nothing waits without a bound: the saves, the threads' ends, the exit. After
    // a lost display within seconds; otherwise the bounds leave a slow disk (or a checked
    // build's end) its time and only end a shutdown that hangs.
    if (plat::displayLoss())
        plat::startWayOut(wayOut);
    else
        plat::startWayOut(wayOut, kCalmWayOutWaitMilliseconds, kCalmWayOutEndMilliseconds);
    WMhooks::windowClose();
    // Only a game object leads to a shutdown in the hook; an engine never exists without one.
    destroyQOV();
    window.reset();
    return 0;
}

bool runFrame(void* instance, plat::Window& window) {
    if (!qov) {
        if (!window.isForeground()) {
            sleepMilliseconds(100);
            return true;
        }
        createQOV(instance, window);
    }
    deliverOneCharacter(window);
    qov->frame(pGlobal ? pGlobal->getContextManager() : nullptr);
    if (pGlobal && pGlobal->isQuitRequested()) return false;
    if (bRestartRequested) {
        destroyQOV();
        bRestartRequested = false;
    }
    return true;
}

void createQOV(void* instance, plat::Window& window) {
    engine = std::make_unique<Qov>(instance, &window);
    pGlobal = createGame();
    pGlobal->initPreLoader();
    QOV_LOG(u"Entering game loop.");
}

void destroyQOV() {
    pGlobal.reset();
    engine.reset(); // clears `qov`
}

void dispatchWindowEvent(const plat::WindowEvent& event) {
    using Kind = plat::WindowEvent::Kind;
    if (event.kind == Kind::FocusGained) return WMhooks::windowFocusGained();
    if (event.kind == Kind::FocusLost) return WMhooks::windowFocusLost();
    QovInput* input = engineInput();
    if (!input) return;
    switch (event.kind) {
    case Kind::MouseMove:
        input->onMouseMove(event.x, event.y);
        break;
    case Kind::MouseButtonDown:
        input->onMouseButtonDown(event.x, event.y, event.button);
        break;
    case Kind::MouseButtonUp:
        input->onMouseButtonUp(event.x, event.y, event.button);
        break;
    case Kind::MouseWheel:
        input->onMouseWheel(event.wheelDelta);
        break;
    case Kind::Touch: {
        size_t count = 0;
        for (const plat::TouchRecord& touch : event.touches) {
            if (++count > plat::kMaxTouchRecords) break;
            // A record with several flags gives several calls, always in this order.
            if (touch.flags & plat::TouchRecord::kDown) input->onTouchDown(touch);
            if (touch.flags & plat::TouchRecord::kUp) input->onTouchUp(touch);
            if (touch.flags & plat::TouchRecord::kMove) input->onTouchMove(touch);
        }
        break;
    }
    default:
        break;
    }
}
