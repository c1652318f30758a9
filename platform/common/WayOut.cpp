// The way out's bounds: its start time in atomics, and a watchdog thread, made at the start,
// that ends a process still running at the end. The watchdog writes its line with write(2) on
// the log's descriptor and on stderr, never through a FILE or a lock that a stuck thread may
// hold, then calls _exit: no exit handler or static destructor runs again (one of them may be
// what hangs).
#include "plat/WayOut.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <thread>

namespace plat {

namespace {

std::atomic<int> logFd{-1};
std::atomic<bool> armed{false};
std::atomic<bool> started{false};
// The start's time plus the waits' bound; 0 before the start, so it also says whether it began.
std::atomic<int64_t> waitsEnd{0};

void writeAll(int fd, const char* text, size_t length) {
    while (fd >= 0 && length > 0) {
        const ssize_t written = ::write(fd, text, length);
        if (written <= 0) return; // a closed or full file changes nothing here
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void watch(const char* why, int64_t endAt, int64_t seconds) {
    for (int64_t now = monotonicMilliseconds(); now < endAt; now = monotonicMilliseconds())
        std::this_thread::sleep_for(std::chrono::milliseconds(endAt - now));
    char line[320];
    std::snprintf(line, sizeof line,
                  "The shutdown after %s did not end within %lld s: the program ends at once (exit status 1).", why,
                  static_cast<long long>(seconds));
    endProcessNow(line);
}

} // namespace

void endProcessNow(const char* line) {
    const size_t size = std::strlen(line);
    writeAll(logFd.load(), "\t", 1);
    writeAll(logFd.load(), line, size);
    writeAll(logFd.load(), "\r\n", 2);
    writeAll(STDERR_FILENO, "RaxVesperil: ", 13);
    writeAll(STDERR_FILENO, line, size);
    writeAll(STDERR_FILENO, "\n", 1);
    ::_exit(1);
}

void setWayOutLog(int fd) { logFd.store(fd); }

void armWayOut() { armed.store(true); }

void startWayOut(const char* why, int64_t waitMilliseconds, int64_t endMilliseconds) {
    if (!armed.load() || started.exchange(true)) return;
    const int64_t now = monotonicMilliseconds();
    waitsEnd.store(now + waitMilliseconds);
    const int64_t endAt = now + endMilliseconds;
    // Detached: it must not be waited for itself, and it outlives the static objects. A process
    // that cannot make a thread any more goes on without its watchdog, its waits still bounded.
    try {
        std::thread(&watch, why, endAt, (endMilliseconds + 999) / 1000).detach();
    } catch (...) {
    }
}

bool onTheWayOut() { return waitsEnd.load() != 0; }

int64_t wayOutWaitsEnd() { return waitsEnd.load(); }

int64_t monotonicMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace plat
