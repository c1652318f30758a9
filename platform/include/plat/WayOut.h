// The program's ways out are bounded. Once the program is on its way out (its loop has ended, a
// library has called exit(), its display went away), every wait on that way (the writer thread's
// last saves, a thread's end) gives up at wayOutWaitsEnd(), saying what it did not wait for; and
// a watchdog ends the process should it still run later: its line goes last into the log and to
// stderr, then the process ends with _exit. Nothing on a way out can then hold the process for
// good, whatever a library, a static destructor or a thread does.
#pragma once

#include <cstdint>

namespace plat {

// How long the waits on the way out go on, and when the watchdog ends the process, counted from
// the way out's start: the bounds after a lost display (a way out that starts calmly, at the
// window's close, passes longer ones). The unsaved work is kept before the way out starts (or, at a display's
// loss, in the first moment of it), so the bounds only cut a shutdown that hangs.
inline constexpr int64_t kWayOutWaitMilliseconds = 3000;
inline constexpr int64_t kWayOutEndMilliseconds = 7000;

// Names the open log (a descriptor opened for appending) that the watchdog's line goes to; -1
// for none. The logger's thread.
void setWayOutLog(int fd);

// Makes this process's way out the program's: called once by the program's main before its loop
// runs. Until then startWayOut changes nothing, so a process that runs the program's loop many
// times over (the tests) bounds no wait and is never ended by a watchdog after one of them.
void armWayOut();

// Starts the way out (once armed): `why` (a static text, such as "the display went away") says how it began,
// for the watchdog's line. Only the first call counts; any thread, not a signal handler. Tests
// pass shorter bounds.
void startWayOut(const char* why, int64_t waitMilliseconds = kWayOutWaitMilliseconds,
                 int64_t endMilliseconds = kWayOutEndMilliseconds);

// True once the way out has started. Any thread.
bool onTheWayOut();

// The time on monotonicMilliseconds() at which the waits on the way out give up; 0 before the
// way out has started. Any thread.
int64_t wayOutWaitsEnd();

// Ends the process at once (exit status 1), with the line last in the log and on stderr; no
// exit handler or static destructor runs. For a way out that nothing else can take. Any thread;
// writes with write(2) only.
[[noreturn]] void endProcessNow(const char* line);

// Milliseconds on the monotonic clock. Any thread; async-signal-safe.
int64_t monotonicMilliseconds();

} // namespace plat
