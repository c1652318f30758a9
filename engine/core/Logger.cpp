// The log file's writer. Every line goes to the disk at once, in one write at the file's end,
// so the file is complete up to the last line however the process ends (the crash handler
// copies it from the disk) and a second copy of the program writing it cuts no line.
#include "core/Logger.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "base/Text.h"
#include "io/FileUtils.h"
#include "plat/Clock.h"
#include "plat/CrashHandler.h"
#include "plat/FileSystem.h"
#include "plat/SystemInfo.h"
#include "plat/WayOut.h"
#include "util/CommandLine.h"
#include "util/DateTime.h"
#include "util/SystemPaths.h"
#include "util/Version.h"

QOV_RUNTIME_CLASS_ROOT(Logger, nullptr)

WString getLogFileName() { return WString(PRODUCT_TAG) + u".log"; }
WString getLogFilePath() { return getAppDataFolder() + getLogFileName(); }
WString getCrashLogFileName() { return u"crash." + WString(PRODUCT_TAG) + u".log"; }
WString getCrashLogFilePath() { return getAppDataFolder() + getCrashLogFileName(); }

namespace {
WString orUnknown(const std::string& utf8) { return utf8.empty() ? WString(u"Unknown") : utf8ToWString(utf8); }
} // namespace

Logger::Logger() : logFilePath(getLogFilePath()) {
    const WString computer = orUnknown(plat::computerName());
    const WString user = orUnknown(plat::userName());

    // Appended to, a line at a time: a second copy of the program running at once writes the
    // same log, and each line of either must stay whole.
    logFile = std::make_unique<File>(logFilePath, File::MODE_WRITE | File::MODE_APPEND);
    if (logFile->bOpen) {
        std::fwrite("\xEF\xBB\xBF", 1, 3, logFile->fp);
        plat::setCrashLogCopy(wstringToFileName(logFilePath), wstringToFileName(getCrashLogFilePath()));
        // A way out that hangs is ended with its last line here.
        plat::setWayOutLog(::fileno(logFile->fp));
    } else {
        // Otherwise nobody would ever learn why no log (and no crash log) exists.
        const int error = errno;
        std::fprintf(stderr, "Cannot create the log file %s: %s\n", wstringToFileName(logFilePath).c_str(),
                     std::strerror(error));
        logFile.reset();
    }

    print(u"Application: %s", getVersionString());
    print(u"Executing %s->%s->%s", computer, user, orUnknown(plat::executablePath()));
    print(u"Current directory: %s", getCurrentDirectory());
    for (const WString& argument : commandLineArguments) print(u"Command-line parameter: [%s]", argument);
    print(u"Log file: %s", logFilePath);
    print(u"Log date: %s UTC", formatUtcDateTime(plat::clock().utcSeconds()));
}

Logger::~Logger() {
    if (logFile) plat::clearCrashLogCopy();
    if (logFile) plat::setWayOutLog(-1);
}

void Logger::writeLine(const WString& text) {
    const double now = static_cast<double>(plat::clock().milliseconds()) / 1000.0;
    // A clock that wrapped (or any reading below the last one) gives no negative count.
    const double elapsed = std::trunc(1000.0 * (now - lastLineTime));
    const uint32_t elapsedMs = elapsed > 0.0 ? static_cast<uint32_t>(std::min(elapsed, 2147483647.0)) : 0;
    WString line;
    // The first line has no predecessor even when the clock reads 0 (it counts from the
    // process start here, not from the machine's).
    if (bHasPreviousLine && elapsedMs != 0)
        formatStringInto(line, u"+%lu\t%s", elapsedMs, text);
    else
        formatStringInto(line, u"\t%s", text);
    logFile->writeWholeLine(line);
    lastLineTime = now;
    bHasPreviousLine = true;
}

void Logger::copyToCrashLog() {
    if (!logFile) return;
    plat::clearCrashLogCopy();
    plat::setWayOutLog(-1);
    logFile.reset();
    copyFile(logFilePath, getCrashLogFilePath());
}
