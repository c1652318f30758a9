// The program's one way of writing a log line under the calling function's name:
//
//     QOV_LOG(u"Using a timer granularity of %d ms.", granularity);
//
// gives "Class::method(): Using a timer granularity of 1 ms." in the engine's log.
#pragma once

#include <string>

#include "base/Format.h"
#include "base/FunctionName.h"
#include "base/WString.h"

// Writes "<function>(): <message>" through the engine's logger; nothing while there is no
// engine or no open log (before the engine exists, after it is gone, after a fatal error).
void logMessage(const std::string& function, const WString& message);

// Writes one line as it is, without a function name (tables of figures under a heading that
// QOV_LOG wrote); nothing while there is no engine or no open log.
void logRawLine(const WString& line);

#define QOV_LOG(...) logMessage(QOV_FUNCTION_NAME, formatString(__VA_ARGS__))
// A line in the name of the function a helper was split out of, so that the helper's lines keep
// their designed text ("Qov::frame(): ...").
#define QOV_LOG_AS(function, ...) logMessage(function, formatString(__VA_ARGS__))
