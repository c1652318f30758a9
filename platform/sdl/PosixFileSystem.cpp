// File-system services on POSIX calls.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "plat/FileSystem.h"

namespace plat {

CreateFolderResult createFolder(const std::string& path, unsigned mode) {
    if (::mkdir(path.c_str(), static_cast<mode_t>(mode)) == 0) return CreateFolderResult::Created;
    if (errno == EEXIST) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return CreateFolderResult::AlreadyExists;
        errno = ENOTDIR; // the name is taken by something else
    }
    return CreateFolderResult::Failed;
}

bool createPrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    if (!S_ISDIR(st.st_mode)) {
        errno = ENOTDIR;
        return false;
    }
    // A folder of another user's is not ours to change; it stays as it is.
    if ((st.st_mode & 077) != 0 && st.st_uid == ::geteuid()) ::chmod(path.c_str(), st.st_mode & 07700);
    return true;
}

namespace {

// Keeps the descriptor only when it is a regular file (its size in *size when asked), else
// closes it and sets errno.
int keepRegular(int fd, int64_t* size = nullptr) {
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    if (S_ISREG(st.st_mode)) {
        if (size) *size = static_cast<int64_t>(st.st_size);
        return fd;
    }
    ::close(fd);
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return -1;
}

bool clearNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    return flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// A descriptor for reading a regular file, opened without blocking and left blocking.
int openRegularDescriptor(const std::string& path, int64_t* size = nullptr) {
    int fd = keepRegular(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY), size);
    if (fd < 0) return -1;
    if (!clearNonBlocking(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A stream over the descriptor; the descriptor is closed when that fails.
std::FILE* streamOver(int fd, const char* mode) {
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, mode);
    if (!file) {
        const int error = errno;
        ::close(fd);
        errno = error;
    }
    return file;
}

// A descriptor for writing a regular file from its start, never through a link, with exactly
// the asked permissions: an existing file with others (one an older build wrote: a log
// readable by everyone, an archive readable by its owner alone) is given them, and the umask
// does not narrow data that every account must read. With `append`, every write goes to the
// file's end, wherever other processes that write it have taken that end meanwhile.
int openRegularWriteDescriptor(const std::string& path, unsigned mode, bool append = false) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | (append ? O_APPEND : 0);
    int fd = keepRegular(::open(path.c_str(), flags, static_cast<mode_t>(mode)));
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (st.st_mode & 0777) != static_cast<mode_t>(mode))
        ::fchmod(fd, static_cast<mode_t>(mode));
    if (::ftruncate(fd, 0) != 0 || !clearNonBlocking(fd)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

} // namespace

std::FILE* openRegularFileForReading(const std::string& path, int64_t& size) {
    return streamOver(openRegularDescriptor(path, &size), "rb");
}

std::FILE* openRegularFileForWriting(const std::string& path, unsigned mode) {
    return streamOver(openRegularWriteDescriptor(path, mode), "wb");
}

std::FILE* openRegularFileForAppending(const std::string& path, unsigned mode) {
    return streamOver(openRegularWriteDescriptor(path, mode, true), "ab");
}

bool writeRecord(std::FILE* file, const void* data, size_t size) {
    if (std::fflush(file) != 0) return false;
    const int fd = ::fileno(file);
    for (;;) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        return n >= 0 && static_cast<size_t>(n) == size;
    }
}

bool isReadableFile(const std::string& path) {
    int fd = openRegularDescriptor(path);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool renamePath(const std::string& from, const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; }

bool renamePathNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
    // A file system without the flag: link() refuses a taken name as the flag would. Only a
    // regular file can be moved that way; anything else stays where it is.
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) return false;
    if (!S_ISREG(st.st_mode)) {
        errno = ENOTSUP;
        return false;
    }
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    if (::unlink(from.c_str()) != 0) {
        const int error = errno;
        ::unlink(to.c_str());
        errno = error;
        return false;
    }
    return true;
}

namespace {

constexpr char kTemporarySuffix[] = ".tmp";
constexpr size_t kTemporarySuffixLength = sizeof kTemporarySuffix - 1;
constexpr size_t kRandomLength = 6; // mkstemps' "XXXXXX"

// "NAME.XXXXXX.tmp" with a non-empty NAME and six letters or digits, as mkstemps fills them.
bool isTemporaryName(const std::string& name) {
    const size_t tail = 1 + kRandomLength + kTemporarySuffixLength;
    if (name.size() <= tail) return false;
    if (name.compare(name.size() - kTemporarySuffixLength, kTemporarySuffixLength, kTemporarySuffix) != 0) return false;
    const size_t dot = name.size() - tail;
    if (name[dot] != '.') return false;
    for (size_t i = dot + 1; i < dot + 1 + kRandomLength; ++i) {
        const char c = name[i];
        const bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alphanumeric) return false;
    }
    return true;
}

} // namespace

int removeStaleTemporaryFiles(const std::string& folder, int64_t olderThanSeconds) {
    const int64_t now = static_cast<int64_t>(::time(nullptr));
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return 0;
    DIR* listing = ::fdopendir(dir);
    if (!listing) {
        ::close(dir);
        return 0;
    }
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (!isTemporaryName(name)) continue;
        struct stat st {};
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            now - static_cast<int64_t>(st.st_mtime) >= olderThanSeconds)
            stale.push_back(name);
    }
    int removed = 0;
    for (const std::string& name : stale)
        if (::unlinkat(dir, name.c_str(), 0) == 0) ++removed;
    ::closedir(listing); // closes dir too
    return removed;
}

namespace {

// Creates every missing level of an absolute path with mode 0700, as the base-directory
// convention asks for a data home that does not exist yet. False when a level cannot be made.
bool createFolderLevels(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string level = path.substr(0, slash);
        if (!level.empty() && createFolder(level, 0700) == CreateFolderResult::Failed) return false;
        if (slash == std::string::npos) return true;
    }
}

} // namespace

std::string userDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        std::string path = xdg;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        return createFolderLevels(path) ? path : std::string();
    }
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') return {};
    std::string path = std::string(home) + "/.local/share";
    return createFolderLevels(path) ? path : std::string();
}

std::string executablePath() {
    std::vector<char> buffer(4096);
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) return {};
    return std::string(buffer.data(), static_cast<size_t>(n));
}

std::string currentDirectory() {
    std::vector<char> buffer(4096);
    if (!::getcwd(buffer.data(), buffer.size())) return {};
    return buffer.data();
}

int64_t readFileAt(std::FILE* file, void* buffer, size_t count, uint64_t offset) {
    const int fd = ::fileno(file);
    char* out = static_cast<char*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, out + done, count - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<int64_t>(done);
}

namespace {

bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

} // namespace

bool copyFile(const std::string& from, const std::string& to) {
    int in = openRegularDescriptor(from);
    if (in < 0) return false;
    int out = openRegularWriteDescriptor(to, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        if (!writeAll(out, buffer, static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    if (::close(out) != 0) ok = false;
    return ok;
}

namespace {

bool writeThroughTemporary(const std::string& path, const void* data, size_t size, bool replace) {
    std::string temp = path + ".XXXXXX" + kTemporarySuffix;
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    int fd = ::mkstemps(name.data(), static_cast<int>(kTemporarySuffixLength));
    if (fd < 0) return false;
    ::fchmod(fd, 0600);
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    if (ok && !(replace ? ::rename(name.data(), path.c_str()) == 0 : renamePathNoReplace(name.data(), path)))
        ok = false;
    if (!ok) {
        const int error = errno;
        ::unlink(name.data());
        errno = error;
        return false;
    }
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

bool writeFileAtomically(const std::string& path, const void* data, size_t size) {
    return writeThroughTemporary(path, data, size, true);
}

bool writeNewFileAtomically(const std::string& path, const void* data, size_t size) {
    return writeThroughTemporary(path, data, size, false);
}

} // namespace plat
