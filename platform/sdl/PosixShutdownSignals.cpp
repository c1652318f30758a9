// The shutdown signals on POSIX: a handler that stays installed and keeps its state in
// lock-free atomics, and SIGXFSZ set to be ignored. The handler calls only async-signal-safe
// functions (clock_gettime, write, sigaction, raise).
//
// A repeated signal is held rather than taking its default action: a second SIGTERM a few
// milliseconds after the first would otherwise end the process before the program loop has
// seen the first, losing the unsaved edits it is about to keep (or cutting their keeping short,
// its temporary file left behind). Only one that comes long after the first, while nothing is
// being kept, ends the process.
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>

#include "plat/ShutdownSignals.h"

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
static_assert(std::atomic<int64_t>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<bool>::is_always_lock_free);
int64_t grace = kShutdownGraceMilliseconds;
bool installed = false;

int64_t monotonicMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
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
        // The way out of a shutdown that hangs: the default action, taken as the handler returns
        // (the signal is blocked while its handler runs).
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(sig, &action, nullptr);
        ::raise(sig);
    } else if (!heldLineWritten.exchange(true)) {
        const ssize_t written = ::write(STDERR_FILENO, heldLine, heldLineLength);
        (void)written; // a closed stderr changes nothing here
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

bool shutdownRequested() { return firstSignalAt.load() != 0; }

ShutdownWorkScope::ShutdownWorkScope() { workScopes.fetch_add(1); }

ShutdownWorkScope::~ShutdownWorkScope() { workScopes.fetch_sub(1); }

} // namespace plat
