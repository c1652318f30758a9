// Reads the input as a planet's level file, as every side of a game reads its own copy. A level
// file is outside input: whatever its bytes, the reader accepts it or refuses it with a reason;
// no crash, no out-of-bounds read, no leak and no fatal error (a fatal error aborts the run
// here, unlike in the targets of the program's own data). A level it accepts is written again,
// and those bytes must read back too.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/Fatal.h"
#include "base/Text.h"
#include "levels/EditorLevel.h"
#include "levels/file/LevelFile.h"
#include "object/ObjectList.h"

namespace {

void abortingFatalHandler(const FatalReport& report) {
    std::fprintf(stderr, "fatal error in %s (%s:%d): %s %s\n", report.function.c_str(), report.file.c_str(),
                 report.line, wstringToUtf8(report.message).c_str(), wstringToUtf8(report.statement).c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setFatalHandler(&abortingFatalHandler);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    ObjectList objects;
    ObjectList::setCurrent(&objects);
    WString why;
    EditorLevel* level = readLevelFile(data, static_cast<int32_t>(size), why);
    if (!level && why.empty()) std::abort(); // a refusal always says why
    if (level) {
        const std::vector<uint8_t> again = writeLevelFile(level);
        delete level;
        EditorLevel* reread = readLevelFile(again.data(), static_cast<int32_t>(again.size()), why);
        if (!reread) {
            std::fprintf(stderr, "a level written again is refused: %s\n", wstringToUtf8(why).c_str());
            std::abort();
        }
        delete reread;
    }
    ObjectList::setCurrent(nullptr);
    return 0;
}
