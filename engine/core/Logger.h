// The program's log file: a UTF-8 text file in the user-data folder that starts with a
// header describing the run and then takes one line for every message, each stamped with
// the milliseconds since the line before. A fatal error or a crash copies it to the crash log.
#pragma once

#include <memory>

#include "base/Format.h"
#include "base/WString.h"
#include "io/File.h"
#include "object/RuntimeClass.h"

// "RaxVesperil.log" and "crash.RaxVesperil.log", and their paths in the user-data folder.
WString getLogFileName();
WString getLogFilePath();
WString getCrashLogFileName();
WString getCrashLogFilePath();

class Logger {
public:
    QOV_DECLARE_ROOT_RUNTIME_CLASS();

    // Creates (or truncates) the log file, opened for appending, writes the byte-order mark and
    // the header lines.
    // A log that cannot be created is reported once on stderr; the program runs on without.
    Logger();
    virtual ~Logger();

    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // Formats one line ("%s" takes a wide string) and writes it with its time stamp.
    // Nothing happens while the log is closed.
    template <class... Args> void print(const WString& format, const Args&... args) {
        if (!logFile) return;
        WString text;
        formatStringInto(text, format, args...);
        writeLine(text);
    }

    // Closes the log and copies it over the crash log; nothing when the log is closed
    // already. Nothing is written after it.
    void copyToCrashLog();

    WString logFilePath;
    std::unique_ptr<File> logFile; // null while closed
    double lastLineTime = 0.0;     // seconds on the millisecond clock at the previous line

private:
    void writeLine(const WString& text);

    bool bHasPreviousLine = false;
};
