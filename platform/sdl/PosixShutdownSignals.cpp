// The shutdown signals on POSIX: a handler that stays installed and keeps its state in
// lock-free atomics, and SIGXFSZ set to be ignored. The handler calls only async-signal-safe
// functions (clock_gettime, write, sigaction, raise, sem_post).
//
// A repeated signal is held rather than taking its default action: a second SIGTERM a few
// milliseconds after the first would otherwise end the process before the program loop has
// seen the first, losing the unsaved edits it is about to keep (or cutting their keeping short,
// its temporary file left behind). Only one that comes long after the first, while nothing is
// being kept, ends the process; and, where the work has not been kept yet (the program stalled
// before its loop saw the first: a suspended machine, swap, a long frame), only after a moment
// in which the program, moving again, keeps it. That moment is waited out on a thread of its
// own, made at installation and woken by the handler through a semaphore: the handler itself
// may run on the main thread, which must be free to do the keeping.
#include <semaphore.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

#include "plat/ShutdownSignals.h"
#include "plat/WayOut.h"

namespace plat {

namespace {

constexpr int kShutdownSignals[] = {SIGTERM, SIGINT, SIGHUP};
// Written when a repeated signal is first held; made at installation, with the grace in it.
char heldLine[160];
size_t heldLineLength = 0;

// The first signal's time on the monotonic clock in milliseconds (at least 1); 0 before it.
std::atomic<int64_t> firstSignalAt{0};
std::atomic<int> workScopes{0};
std::atomic<bool> heldLineWritten{false};
// Set as the first ShutdownWorkScope ends: the unsaved work has been kept.
std::atomic<bool> workKept{false};
// The late repeated signal that waits for the keeping (0: none yet), and the semaphore that
// wakes the thread that waits.
std::atomic<int> lateSignal{0};
sem_t lateSignalPosted;
std::atomic<const char*> displayLostWhy{nullptr};
static_assert(std::atomic<int64_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free && std::atomic<const char*>::is_always_lock_free);
int64_t grace = kShutdownGraceMilliseconds;
bool installed = false;

void writeToStderr(const char* text, size_t length) {
    const ssize_t written = ::write(STDERR_FILENO, text, length);
    (void)written; // a closed stderr changes nothing here
}

// The signal's default action, now, for the whole process.
void endBySignal(int sig) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(sig, &action, nullptr);
    ::kill(::getpid(), sig);
}

// Waits for a late repeated signal, then gives the keeping of the unsaved work a moment (and a
// scope of keeping that began within it all the time it takes) before the signal's default
// action ends the process.
void awaitTheKeeping() {
    while (::sem_wait(&lateSignalPosted) != 0) {
    }
    const int64_t end = monotonicMilliseconds() + grace;
    while (workScopes.load() > 0 || monotonicMilliseconds() < end) {
        timespec pause{0, 10 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
    if (!workKept.load()) {
        static const char lost[] =
            "The program is ended by a repeated shutdown signal before it could keep its unsaved work: edits "
            "not saved in the level editor are lost.\n";
        writeToStderr(lost, sizeof lost - 1);
    }
    endBySignal(lateSignal.load());
}

void onShutdownSignal(int sig) {
    const int savedErrno = errno;
    const int64_t now = monotonicMilliseconds() + 1; // never 0, which means "no signal yet"
    int64_t first = 0;
    // The first signal: the flag the window backends turn into their close.
    if (firstSignalAt.compare_exchange_strong(first, now)) {
        errno = savedErrno;
        return;
    }
    if (workScopes.load() == 0 && now - first >= grace) {
        if (workKept.load()) {
            // The way out of a shutdown that hangs: the default action, taken as the handler
            // returns (the signal is blocked while its handler runs).
            struct sigaction action {};
            action.sa_handler = SIG_DFL;
            sigemptyset(&action.sa_mask);
            ::sigaction(sig, &action, nullptr);
            ::raise(sig);
        } else {
            // A shutdown that has not begun: the keeping first (only the first such signal
            // counts; the ones after it are held).
            int none = 0;
            if (lateSignal.compare_exchange_strong(none, sig)) ::sem_post(&lateSignalPosted);
        }
    } else if (!heldLineWritten.exchange(true)) {
        writeToStderr(heldLine, heldLineLength);
    }
    errno = savedErrno;
}

} // namespace

void installShutdownSignals(int64_t graceMilliseconds) {
    if (installed) return;
    installed = true;
    grace = graceMilliseconds;
    const int length = std::snprintf(heldLine, sizeof heldLine,
                                     "Shutting down; a shutdown signal sent again %.3g s or more after the first "
                                     "ends the program at once.\n",
                                     static_cast<double>(grace) / 1000.0);
    heldLineLength = length > 0 ? std::min(static_cast<size_t>(length), sizeof heldLine - 1) : 0;
    // Made before the handlers, so that the first late signal finds it waiting. Detached: it
    // never ends unless it ends the process. Without it (no thread to be had), a late signal
    // waits for nothing.
    ::sem_init(&lateSignalPosted, 0, 0);
    try {
        std::thread(&awaitTheKeeping).detach();
    } catch (...) {
        workKept.store(true);
    }
    struct sigaction action {};
    action.sa_handler = &onShutdownSignal;
    // SA_RESTART: a read or write that the signal interrupts goes on rather than failing with
    // EINTR. The three signals wait for each other's handler on the thread it runs on.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int sig : kShutdownSignals) sigaddset(&action.sa_mask, sig);
    for (int sig : kShutdownSignals) ::sigaction(sig, &action, nullptr);

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

bool shutdownRequested() { return firstSignalAt.load() != 0 || displayLostWhy.load() != nullptr; }

void requestShutdownAfterDisplayLoss(const char* why) {
    const char* none = nullptr;
    displayLostWhy.compare_exchange_strong(none, why ? why : "the display went away");
}

const char* displayLoss() { return displayLostWhy.load(); }

ShutdownWorkScope::ShutdownWorkScope() { workScopes.fetch_add(1); }

ShutdownWorkScope::~ShutdownWorkScope() {
    // Kept before the scope ends, so that the thread that waits for the keeping never sees
    // neither.
    workKept.store(true);
    workScopes.fetch_sub(1);
}

} // namespace plat
