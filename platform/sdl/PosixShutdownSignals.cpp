// The shutdown signals on POSIX: a handler that stores one flag (a lock-free atomic, so the
// store is async-signal-safe) and resets itself, and SIGXFSZ set to be ignored.
#include <csignal>

#include <atomic>

#include "plat/ShutdownSignals.h"

namespace plat {

namespace {

std::atomic<bool> requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
bool installed = false;

void onShutdownSignal(int) { requested.store(true); }

} // namespace

void installShutdownSignals() {
    if (installed) return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = &onShutdownSignal;
    // SA_RESETHAND: the second signal of a kind is not caught again. SA_RESTART: a read or
    // write that the signal interrupts goes on rather than failing with EINTR.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(sig, &action, nullptr);

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

bool shutdownRequested() { return requested.load(); }

} // namespace plat
