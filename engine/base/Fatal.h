// The seam through which every fatal error and failed assertion leaves the program.
// The error manager installs the handler that logs, reports and ends the process; until
// then (and in tools) the default handler prints the text and exits with status 255.
// Tests install a handler that throws, so fatal texts can be asserted.
#pragma once

#include <string>

#include "base/FunctionName.h"
#include "base/WString.h"

struct FatalReport {
    WString message;      // "Assertion failed." for assertions, else the error text
    WString statement;    // the failed statement; empty for plain errors
    std::string function; // "Class::method"
    std::string file;     // the source file's name without folders
    int line = 0;
};

using FatalHandler = void (*)(const FatalReport& report);

// Installs a handler and returns the previous one (null restores the default).
FatalHandler setFatalHandler(FatalHandler handler);

// Hands the report to the installed handler; never returns (a handler that returns
// falls back to the default exit).
[[noreturn]] void raiseFatal(const FatalReport& report);

// Source file name without its folders, at compile time from __FILE__.
constexpr const char* qovFileName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    return name;
}

#define QOV_ERROR(messageText)                                                                                         \
    raiseFatal(FatalReport{(messageText), WString(), QOV_FUNCTION_NAME, qovFileName(__FILE__), __LINE__})

#define QOV_ASSERT(condition)                                                                                          \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            raiseFatal(FatalReport{u"Assertion failed.", u"" #condition, QOV_FUNCTION_NAME, qovFileName(__FILE__),     \
                                   __LINE__});                                                                         \
    } while (0)

// An assertion whose statement text is a designed one (spelled as the error texts spell it,
// whatever the condition in the code looks like). The condition is evaluated once.
#define QOV_ASSERT_TEXT(condition, statementText)                                                                      \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            raiseFatal(FatalReport{u"Assertion failed.", (statementText), QOV_FUNCTION_NAME, qovFileName(__FILE__),    \
                                   __LINE__});                                                                         \
    } while (0)

// A failed call: the failure's text (a result code's name, say) with the call's designed
// statement text.
#define QOV_FAIL_STATEMENT(messageText, statementText)                                                                 \
    raiseFatal(FatalReport{(messageText), (statementText), QOV_FUNCTION_NAME, qovFileName(__FILE__), __LINE__})
