// The fatal error report and the names of the result codes that error texts show.
#include "core/ErrorManager.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "base/Log.h"
#include "base/ResultName.h"
#include "base/Text.h"
#include "core/Logger.h"
#include "core/Qov.h"
#include "graphics/QovGraphics.h"
#include "plat/CrashHandler.h"
#include "plat/ExitHooks.h"
#include "plat/MessageBox.h"
#include "util/SystemPaths.h"
#include "util/Version.h"

QOV_RUNTIME_CLASS_ROOT(ErrorManager, nullptr)

WString getCrashScreenshotFileName() { return u"crash." + WString(PRODUCT_TAG) + u".jpg"; }
WString getCrashScreenshotFilePath() { return getAppDataFolder() + getCrashScreenshotFileName(); }
WString getCrashDumpFileName() { return u"crash." + WString(PRODUCT_TAG) + u".mdmp"; }
WString getCrashDumpFilePath() { return getAppDataFolder() + getCrashDumpFileName(); }

void installCrashHandler() { plat::installCrashHandler(wstringToFileName(getCrashDumpFilePath())); }

namespace {

// Process-wide: a second fatal error inside the report must not start a second report.
std::atomic<bool> reportInProgress{false};

void logUnderError(const WString& text) {
    if (qov && qov->pLogger) qov->pLogger->print(u"%s(): %s", WString(u"ErrorManager::error"), text);
}

} // namespace

ErrorManager::ErrorManager() {
    QOV_LOG(u"Starting...");
    previousHandler_ = setFatalHandler(&ErrorManager::handleFatal);
    if (previousHandler_) {
        setFatalHandler(previousHandler_);
    } else {
        installed_ = true;
    }
}

ErrorManager::~ErrorManager() {
    if (installed_) setFatalHandler(previousHandler_);
}

WString ErrorManager::formatFatalText(const FatalReport& fatal) {
    const WString function = utf8ToWString(fatal.function);
    const WString file = utf8ToWString(fatal.file);
    if (!fatal.statement.empty())
        return formatString(u"Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d", fatal.message,
                            fatal.statement, function, file, fatal.line);
    return formatString(u"Error: %s\n Function: %s()\n File: %s\n Line: %d", fatal.message, function, file, fatal.line);
}

void ErrorManager::handleFatal(const FatalReport& fatal) { report(formatFatalText(fatal)); }

void ErrorManager::report(const WString& text) {
    if (reportInProgress.exchange(true)) {
        logUnderError(text);
        std::_Exit(255);
    }
    logUnderError(text);
    if (qov) {
        qov->bShuttingDown = true;
        // The picture of the moment is taken before full screen is left.
        if (QovGraphics* graphics = qov->pQovGraphics.get()) {
            graphics->saveScreenshot(nullptr, getCrashScreenshotFilePath());
            if (graphics->bFullScreen) {
                graphics->bFullScreen = false;
                graphics->restorePresentation(true);
            }
            graphics->releaseDevice();
        }
    }
    plat::showErrorMessageBox("Error", wstringToFileName(text));
    logUnderError(u"Forced exit.");
    if (qov && qov->pLogger) qov->pLogger->copyToCrashLog();
    // Backend threads (the audio mixer) stop while everything they use still exists.
    plat::runExitHooks();
    // No destructor runs after a fatal error: the program is in an unknown state, the game
    // object would save the player's files from it, and static objects would be torn down
    // in an order nobody planned (objects that outlive the statics they use). The log is
    // flushed line by line; what stdio still buffers goes out here.
    std::fflush(nullptr);
    std::_Exit(255);
}

WString ErrorManager::getHRESULTString(int32_t hr) { return resultCodeName(hr); }
