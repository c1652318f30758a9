// The engine state that files, archives, images and the resource registry read. The engine
// object owns one, fills it from its static configuration and debug lock, and hands it to
// the file manager; tools and tests fill their own.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Log.h"
#include "base/WString.h"

// Receives one log line: the "Class::method" it comes from and its text. A null sink sends
// the line to the engine's log (logMessage), which is where the engine wants it; tests and
// tools install a sink of their own to see or drop the lines.
using LogSink = std::function<void(const std::string& function, const WString& text)>;

struct FileEngineState {
    // The art scale from the static configuration ([Graphics] hq2x, 1 or 2); only 2 turns
    // on the override folder and the ".hq2x" archive names.
    int32_t hq2x = 1;
    // Resources constructed as deferrable only verify their file while this is set. On from
    // the engine's construction; the archive-building mode clears it.
    bool bDeferLoading = true;
    // Set while the engine's debug features are unlocked: mounting then logs every entry.
    bool bDebugUnlocked = false;
    LogSink log;
};

inline void logLine(const LogSink& sink, const std::string& function, const WString& text) {
    if (sink)
        sink(function, text);
    else
        logMessage(function, text);
}
inline void logLine(const FileEngineState& state, const std::string& function, const WString& text) {
    logLine(state.log, function, text);
}
