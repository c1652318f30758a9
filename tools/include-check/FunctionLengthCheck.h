// The length of the program's functions. A function grown past a screen and a half does several
// things at once and hides which of its locals each part uses: split it into helpers that each
// do one. The checker reads the sources of the engine, the game and the platform layer, follows
// their braces and measures each function body (in-class members, lambdas at namespace scope and
// test bodies as well) from the line of its head to its closing brace.
#pragma once

#include <string>
#include <vector>

#include "IncludeCheck.h"

namespace include_check {

constexpr int kMaxFunctionLines = 120;

struct FunctionSpan {
    std::string name; // as its head spells it (Qov::frame), or the macro that opens it (TEST_F)
    int firstLine = 0;
    int lastLine = 0;
    int lines() const { return lastLine - firstLine + 1; }
};

// Every function body of one source at namespace or class scope, in text order.
std::vector<FunctionSpan> functionSpans(const std::string& text);

// Every function of engine/, game/ and platform/ longer than kMaxFunctionLines, at its head's line.
std::vector<Violation> checkFunctionLengths(const std::vector<SourceFile>& files);

} // namespace include_check
