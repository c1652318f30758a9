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
//   0x<address> <module> 0x<address in the module>   (innermost first, at most 64)
//   memory map:
//   <the text of /proc/self/maps>
// The backtrace starts at the interrupted instruction (the handler's own frames are left out
// when the unwinder shows where the signal came) and goes on with the return addresses. Each
// frame names the file of the module that holds it and the address addr2line takes for it
// (addr2line -f -C -i -e <module> <address in the module>): the address less the module's load
// bias, which its program headers give, and for a return address less one more, so that it
// falls on the call rather than on the line after it. A frame outside every module (generated
// code) has its address alone.
#include <elf.h>
#include <execinfo.h>
#include <link.h>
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

// --- frames to modules, from the text of /proc/self/maps ---

// The memory map read at the crash; a map longer than this resolves the frames it holds.
char mapsText[256 * 1024];
size_t mapsLength = 0;

uint64_t parseHex(const char*& p, const char* end) {
    uint64_t value = 0;
    for (; p < end; ++p) {
        const char c = *p;
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0) break;
        value = value * 16 + static_cast<uint64_t>(digit);
    }
    return value;
}

// One line of the map: "start-end perms offset dev inode   path".
struct MapLine {
    uint64_t start = 0, end = 0, offset = 0;
    bool readable = false;
    const char* path = nullptr; // not terminated: pathLength characters
    size_t pathLength = 0;
};

bool parseMapLine(const char* line, const char* end, MapLine& out) {
    const char* p = line;
    out.start = parseHex(p, end);
    if (p >= end || *p++ != '-') return false;
    out.end = parseHex(p, end);
    if (p >= end || *p++ != ' ') return false;
    out.readable = p < end && *p == 'r';
    while (p < end && *p != ' ') ++p; // perms
    while (p < end && *p == ' ') ++p;
    out.offset = parseHex(p, end);
    for (int field = 0; field < 2; ++field) { // dev, inode
        while (p < end && *p == ' ') ++p;
        while (p < end && *p != ' ') ++p;
    }
    while (p < end && *p == ' ') ++p;
    out.path = p;
    out.pathLength = static_cast<size_t>(end - p);
    return true;
}

// Calls `visit` for each line of the map until it returns true.
template <class Visit>
void forEachMapLine(Visit visit) {
    const char* p = mapsText;
    const char* const end = mapsText + mapsLength;
    while (p < end) {
        const char* lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
        MapLine line;
        if (parseMapLine(p, lineEnd, line) && visit(line)) return;
        p = lineEnd + 1;
    }
}

// The load bias of the ELF module whose first mapping (file offset 0) starts at `base`: its
// program headers put the segment at file offset 0 at some address, and the module lies
// where it lies by the difference. False when no ELF header is there to read.
bool loadBias(const MapLine& first, uint64_t& bias) {
    if (!first.readable || first.end - first.start < sizeof(ElfW(Ehdr))) return false;
    const auto* header = reinterpret_cast<const ElfW(Ehdr)*>(first.start);
    if (std::memcmp(header->e_ident, ELFMAG, SELFMAG) != 0) return false;
    const uint64_t tableEnd = uint64_t(header->e_phoff) + uint64_t(header->e_phnum) * sizeof(ElfW(Phdr));
    if (header->e_phentsize != sizeof(ElfW(Phdr)) || tableEnd > first.end - first.start) return false;
    const auto* headers = reinterpret_cast<const ElfW(Phdr)*>(first.start + header->e_phoff);
    for (int i = 0; i < header->e_phnum; ++i) {
        if (headers[i].p_type != PT_LOAD || headers[i].p_offset != 0) continue;
        bias = first.start - (headers[i].p_vaddr & ~uint64_t(0xFFF));
        return true;
    }
    return false;
}

// The module holding `address` and the address addr2line takes for it; false outside every
// file-backed module.
bool moduleAddress(uint64_t address, const char*& path, size_t& pathLength, uint64_t& inModule) {
    MapLine holder;
    bool found = false;
    forEachMapLine([&](const MapLine& line) {
        if (address < line.start || address >= line.end) return false;
        holder = line;
        found = true;
        return true;
    });
    if (!found || holder.pathLength == 0 || holder.path[0] != '/') return false;
    MapLine first;
    bool haveFirst = false;
    forEachMapLine([&](const MapLine& line) {
        if (line.offset != 0 || line.pathLength != holder.pathLength ||
            std::memcmp(line.path, holder.path, holder.pathLength) != 0 || line.start > holder.start)
            return false;
        first = line;
        haveFirst = true;
        return true;
    });
    uint64_t bias = 0;
    if (!haveFirst || !loadBias(first, bias)) return false;
    path = holder.path;
    pathLength = holder.pathLength;
    inModule = address - bias;
    return true;
}

uint64_t interruptedInstruction(const void* context) {
    if (!context) return 0;
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    return static_cast<uint64_t>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return uc->uc_mcontext.pc;
#else
    (void)uc;
    return 0;
#endif
}

void writeBacktrace(int fd, const void* context) {
    // backtrace() was called once at installation, so its unwinder is loaded and it
    // allocates nothing here.
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    const uint64_t interrupted = interruptedInstruction(context);
    int first = 0;
    for (int i = 0; i < count; ++i)
        if (interrupted != 0 && reinterpret_cast<uintptr_t>(frames[i]) == interrupted) {
            first = i;
            break;
        }
    writeText(fd, "backtrace:\n");
    for (int i = first; i < count; ++i) {
        const uint64_t address = reinterpret_cast<uintptr_t>(frames[i]);
        writeHex(fd, address);
        // A return address follows its call: one less lies inside the call instruction.
        const uint64_t looked = address == interrupted || address == 0 ? address : address - 1;
        const char* path = nullptr;
        size_t pathLength = 0;
        uint64_t inModule = 0;
        if (moduleAddress(looked, path, pathLength, inModule)) {
            writeText(fd, " ");
            writeAll(fd, path, pathLength);
            writeText(fd, " ");
            writeHex(fd, inModule);
        }
        writeText(fd, "\n");
    }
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

    // The map is read first: the frames are resolved with it, and it is the dump's last part.
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    mapsLength = 0;
    while (maps >= 0 && mapsLength < sizeof mapsText) {
        const ssize_t n = ::read(maps, mapsText + mapsLength, sizeof mapsText - mapsLength);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        mapsLength += static_cast<size_t>(n);
    }
    writeBacktrace(fd, context);

    writeText(fd, "memory map:\n");
    writeAll(fd, mapsText, mapsLength);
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
