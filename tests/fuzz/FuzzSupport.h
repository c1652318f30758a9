// Shared by the fuzz targets: fatal errors (the designed reaction to damaged program data)
// become an exception that the target catches, so only real faults (sanitizer reports,
// crashes, leaks) end a fuzzing run.
#pragma once

#include "base/Fatal.h"

struct FuzzFatal {};

inline void throwingFuzzHandler(const FatalReport&) { throw FuzzFatal{}; }

// Defined here, once per target: each target is a single source file.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setFatalHandler(&throwingFuzzHandler);
    return 0;
}
