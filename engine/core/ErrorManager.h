// Fatal errors: every failed assertion, failed guarded call and error the code detects ends
// here. The report logs the text, saves a crash screenshot, leaves full screen, shows the
// text in a box titled "Error", logs "Forced exit.", copies the log to the crash log and ends
// the process with exit status 255 without running any destructor (nothing is saved from a
// program in an unknown state). While the engine lives it is the installed FatalHandler.
#pragma once

#include <cstdint>

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/WString.h"
#include "object/RuntimeClass.h"

// "crash.RaxVesperil.jpg" and "crash.RaxVesperil.mdmp", and their paths in the user-data folder.
WString getCrashScreenshotFileName();
WString getCrashScreenshotFilePath();
WString getCrashDumpFileName();
WString getCrashDumpFilePath();

// Installs the process's crash handler with the dump path fixed now (the handler can compute
// nothing). The program entry calls it before anything else.
void installCrashHandler();

class ErrorManager {
public:
    QOV_DECLARE_ROOT_RUNTIME_CLASS();

    // Logs "Starting..." and becomes the fatal handler, unless a handler was installed
    // before the engine (a test's, which turns fatal errors into exceptions): that one
    // stays in charge.
    ErrorManager();
    // Gives the fatal seam back to the handler that was installed before.
    virtual ~ErrorManager();

    ErrorManager(const ErrorManager&) = delete;
    ErrorManager& operator=(const ErrorManager&) = delete;

    // Formats the text ("%s" takes a wide string) and reports it; never returns.
    template <class... Args> [[noreturn]] void error(const WString& format, const Args&... args) {
        WString text;
        formatStringInto(text, format, args...);
        report(text);
    }

    // The report itself. A fatal error raised while a report is under way (the crash
    // screenshot failing, say) only logs its text and ends the process at once.
    [[noreturn]] static void report(const WString& text);

    // The FatalHandler: the five-line text of an assertion or guarded call (with its
    // statement) or the four-line text of any other error, then report().
    [[noreturn]] static void handleFatal(const FatalReport& fatal);
    static WString formatFatalText(const FatalReport& fatal);

    // "S_OK" for any value >= 0; otherwise the code's name and the code, as
    // "D3DERR_DEVICELOST (0x88760868)"; "Unknown" names a code outside the table.
    static WString getHRESULTString(int32_t hr);

private:
    FatalHandler previousHandler_ = nullptr;
    bool installed_ = false;
};
