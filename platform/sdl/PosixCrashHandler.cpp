// The crash handler on POSIX signals. It runs in a signal handler, possibly inside malloc
// or with the heap broken, so it uses only async-signal-safe calls (open, read, write,
// close, lseek, fstat, ftruncate, sigaction, sigprocmask, raise, _exit) on buffers filled at start.
//
// Dump format ("crash.RaxVesperil.mdmp"), plain text, one item per line:
//   QOVDUMP1
//   signal: <number> <name>
//   code: <si_code>
//   address: 0x<fault address, 16 hex digits>
//   pid: <process id>
//   registers:
//   <name> 0x<value, 16 hex digits>          (one line per register of the machine)
//   backtrace:
//   0x<return address, 16 hex digits>        (innermost first, at most 64)
//   memory map:
//   <the text of /proc/self/maps>
// The return addresses and the memory map together give each frame's module and offset
// (addr2line -f -C -e <module> <address - module start + file offset>).
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "plat/CrashHandler.h"

namespace plat {

namespace {

constexpr size_t kPathCapacity = 4096;
constexpr int kMaxFrames = 64;
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

char dumpPath[kPathCapacity];
char crashLogPath[kPathCapacity];
// The log's read descriptor, -1 while no log is to be copied.
std::atomic<int> logReadFd{-1};
volatile sig_atomic_t handlerRunning = 0;
bool installed = false;
alignas(16) char alternateStack[64 * 1024];

bool copyPath(char (&target)[kPathCapacity], const std::string& source) {
    if (source.size() >= kPathCapacity) {
        target[0] = '\0';
        return false;
    }
    std::memcpy(target, source.c_str(), source.size() + 1);
    return true;
}

// --- async-signal-safe output ---

void writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void writeText(int fd, const char* text) { writeAll(fd, text, std::strlen(text)); }

void writeHex(int fd, uint64_t value) {
    char buffer[18] = {'0', 'x'};
    for (int i = 0; i < 16; ++i) buffer[2 + i] = "0123456789abcdef"[(value >> (60 - 4 * i)) & 0xF];
    writeAll(fd, buffer, sizeof buffer);
}

void writeDecimal(int fd, int64_t value) {
    char buffer[24];
    size_t pos = sizeof buffer;
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    do {
        buffer[--pos] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0) buffer[--pos] = '-';
    writeAll(fd, buffer + pos, sizeof buffer - pos);
}

void copyFileContents(int from, int to) {
    char buffer[4096];
    for (;;) {
        ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        writeAll(to, buffer, static_cast<size_t>(n));
    }
}

const char* signalName(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "?";
    }
}

void writeRegisters(int fd, const void* context) {
    writeText(fd, "registers:\n");
    if (!context) return;
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    // In the order of the kernel's register set (REG_R8 ... REG_CR2).
    static const char* const names[] = {"r8",  "r9",  "r10",    "r11", "r12",    "r13",     "r14", "r15",
                                        "rdi", "rsi", "rbp",    "rbx", "rdx",    "rax",     "rcx", "rsp",
                                        "rip", "efl", "csgsfs", "err", "trapno", "oldmask", "cr2"};
    for (int i = 0; i < NGREG && i < static_cast<int>(sizeof names / sizeof names[0]); ++i) {
        writeText(fd, names[i]);
        writeText(fd, " ");
        writeHex(fd, static_cast<uint64_t>(uc->uc_mcontext.gregs[i]));
        writeText(fd, "\n");
    }
#elif defined(__aarch64__)
    for (int i = 0; i < 31; ++i) {
        writeText(fd, "x");
        writeDecimal(fd, i);
        writeText(fd, " ");
        writeHex(fd, uc->uc_mcontext.regs[i]);
        writeText(fd, "\n");
    }
    writeText(fd, "sp ");
    writeHex(fd, uc->uc_mcontext.sp);
    writeText(fd, "\npc ");
    writeHex(fd, uc->uc_mcontext.pc);
    writeText(fd, "\npstate ");
    writeHex(fd, uc->uc_mcontext.pstate);
    writeText(fd, "\n");
#else
    (void)uc;
#endif
}

// The dump and the crash log are written where another program could have planted a link
// or a named pipe: no link is followed, nothing blocks, and only a regular file is written
// (open, fstat and ftruncate are all async-signal-safe).
int openForCrashWrite(const char* path) {
    int fd = ::open(path, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void writeDump(int sig, const siginfo_t* info, const void* context) {
    if (dumpPath[0] == '\0') return;
    int fd = openForCrashWrite(dumpPath);
    if (fd < 0) return;
    writeText(fd, "QOVDUMP1\nsignal: ");
    writeDecimal(fd, sig);
    writeText(fd, " ");
    writeText(fd, signalName(sig));
    writeText(fd, "\ncode: ");
    writeDecimal(fd, info ? info->si_code : 0);
    writeText(fd, "\naddress: ");
    writeHex(fd, info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0);
    writeText(fd, "\npid: ");
    writeDecimal(fd, ::getpid());
    writeText(fd, "\n");
    writeRegisters(fd, context);

    // backtrace() was called once at installation, so its unwinder is loaded and it
    // allocates nothing here.
    void* frames[kMaxFrames];
    int count = ::backtrace(frames, kMaxFrames);
    writeText(fd, "backtrace:\n");
    for (int i = 0; i < count; ++i) {
        writeHex(fd, reinterpret_cast<uintptr_t>(frames[i]));
        writeText(fd, "\n");
    }

    writeText(fd, "memory map:\n");
    int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps >= 0) {
        copyFileContents(maps, fd);
        ::close(maps);
    }
    ::close(fd);
}

void copyLog() {
    int from = logReadFd.load();
    if (from < 0 || crashLogPath[0] == '\0') return;
    int to = openForCrashWrite(crashLogPath);
    if (to < 0) return;
    if (::lseek(from, 0, SEEK_SET) == 0) copyFileContents(from, to);
    ::close(to);
}

void crashSignalHandler(int sig, siginfo_t* info, void* context) {
    if (!handlerRunning) {
        handlerRunning = 1;
        writeDump(sig, info, context);
        copyLog();
    }
    // The default action ends the process (with a core dump where the system keeps one).
    // SA_RESETHAND has restored it already; the signal is unblocked so that raising it
    // here takes effect at once.
    struct sigaction defaultAction {};
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(sig, &defaultAction, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, sig);
    ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
    ::raise(sig);
    ::_exit(128 + sig);
}

} // namespace

void installCrashHandler(const std::string& dumpFilePath) {
    copyPath(dumpPath, dumpFilePath);
    if (installed) return;
    installed = true;

    void* warmUp[2];
    ::backtrace(warmUp, 2);

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = &crashSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (int sig : kSignals) ::sigaction(sig, &action, nullptr);
}

void setCrashLogCopy(const std::string& logPath, const std::string& crashLog) {
    clearCrashLogCopy();
    if (!copyPath(crashLogPath, crashLog)) return;
    int fd = ::open(logPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) logReadFd.store(fd);
}

void clearCrashLogCopy() {
    int fd = logReadFd.exchange(-1);
    if (fd >= 0) ::close(fd);
}

__attribute__((no_sanitize("address", "undefined"))) void raiseAccessViolation() {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 0;
    ::abort(); // not reached: the write faults
}

} // namespace plat
