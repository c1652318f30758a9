// Feeds arbitrary bytes to the UTF-8 decoders (both must stay inside the input and decode
// their own output back to the same units), to the number readers (checked against the C
// library's scan function), and to the formatter as a format (must never exceed the limit).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/Text.h"

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_utf8: %s\n", what);
        std::abort();
    }
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size heap copy, so that a read past the input is caught.
    char* exact = static_cast<char*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(exact, data, size);
    const std::string bytes(exact, size);
    std::free(exact);

    const WString units = utf8ToWString(bytes);
    check(units.size() <= bytes.size(), "per-unit decoding made more units than bytes");
    check(utf8ToWString(wstringToUtf8(units)) == units, "per-unit round trip differs");

    const WString name = fileNameToWString(bytes);
    check(name.size() <= bytes.size(), "file name decoding made more units than bytes");
    check(fileNameToWString(wstringToFileName(name)) == name, "file name round trip differs");
    (void)fileNameToWString(wstringToFileName(units));

    // The readers against sscanf, on texts the narrow scan reads the same way.
    bool ascii = true;
    for (const char c : bytes) ascii = ascii && c != '\0' && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        double scanned = 0.0;
        if (std::sscanf(bytes.c_str(), "%lf", &scanned) != 1) scanned = 0.0;
        check(sameBits(parseDouble(units), scanned), "parseDouble differs from sscanf");
        int scannedInt = 0;
        if (std::sscanf(bytes.c_str(), "%d", &scannedInt) != 1) scannedInt = 0;
        check(parseInt(units) == scannedInt, "parseInt differs from sscanf");
    }

    const WString text = u"text";
    const WString results[] = {
        formatString(units, 42, -7LL, 0xBEEFu, u'c', 255),
        formatString(units, 3.5, -1e300, 0.1f),
        formatString(units, text, u"wide", text),
        formatString(units, 5, text, 2.5, 12, u"x", -3),
        formatString(units),
    };
    for (const WString& result : results) check(result.size() <= kMaxFormattedUnits, "formatted text too long");
    return 0;
}
