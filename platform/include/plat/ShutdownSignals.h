// The signals that ask the program to end. SIGTERM, SIGINT and SIGHUP (the session's terminal
// went away) do not kill the process: they only raise a flag, and every window backend turns
// the flag into its close event, so the program takes the same clean shutdown path (unsaved
// work kept, the configuration saved, "Done. Clean exit." in the log) as when the user closes
// the window.
// SIGXFSZ is ignored: a file-size limit then makes a write fail with EFBIG, and the save that
// met it reports the failure instead of the process dying halfway through it.
#pragma once

#include <cstdint>

namespace plat {

// How long after the first shutdown signal a repeated one starts to end the process at once.
inline constexpr int64_t kShutdownGraceMilliseconds = 5000;

// Installs the handlers. What the first signal starts is finished whatever signals follow: a
// repeated signal (a session manager that sends SIGTERM again, Ctrl+C pressed twice, SIGHUP as
// the terminal closes) is held, with one line on stderr the first time. Only a repeated signal
// that comes graceMilliseconds or more after the first, while no ShutdownWorkScope lives, ends
// the process by the signal's default action: the way out of a shutdown that hangs, never
// through the keeping of unsaved work. Where the unsaved work has not been kept yet (the
// program stalled before its loop saw the first signal), the program is given a moment (the
// grace again) to keep it first, which it does within a frame once it moves; the process ends
// at the moment's end if it still runs, with a line on stderr when the work was not kept by
// then. Call once, early, on the main thread; a later call changes nothing (tests pass a short
// grace).
void installShutdownSignals(int64_t graceMilliseconds = kShutdownGraceMilliseconds);

// The program's display went away (its connection cut, its window destroyed by another
// client): from now on shutdownRequested() is true, as after a signal, so the program ends the
// same way, its unsaved work kept. `why` is a static text ("the display's connection was
// lost"); only the first call's is kept. Any thread.
void requestShutdownAfterDisplayLoss(const char* why);

// Why the display went away, or null while it is there. Any thread.
const char* displayLoss();

// True once one of the three signals arrived or the display went away; it stays true. Any
// thread.
bool shutdownRequested();

// While one lives, no shutdown signal ends the process, however late it comes: the program
// holds one around the keeping of unsaved work at a shutdown, so that the work is kept whole.
// The end of the first scope marks the work as kept. Main thread.
class ShutdownWorkScope {
public:
    ShutdownWorkScope();
    ~ShutdownWorkScope();
    ShutdownWorkScope(const ShutdownWorkScope&) = delete;
    ShutdownWorkScope& operator=(const ShutdownWorkScope&) = delete;
};

} // namespace plat
