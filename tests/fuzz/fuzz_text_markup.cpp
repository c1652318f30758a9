// Feeds arbitrary bytes, as UTF-16 text, to the colour markup (splitting must stay inside the
// text and account for every unit; sanitised text must hold no marker or control character
// and be sanitised already), and, as a file, to the code-point table reader (never a read past
// the end; a table it takes holds exactly the entries its count names).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "base/TextMarkup.h"
#include "font/CodepointTable.h"

namespace {

void check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "fuzz_text_markup: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size heap copy, so that a read past the input is caught.
    auto* exact = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(exact, data, size);

    WString text(size / 2, u'\0');
    if (!text.empty()) std::memcpy(text.data(), exact, text.size() * 2);

    size_t units = 0, markers = 0;
    for (const TextMarkup::Item& item : TextMarkup::split(text)) {
        units += item.text.size();
        if (item.bCode) {
            ++markers;
            check(item.text.size() <= 8, "a code longer than eight units");
            uint32_t colour = 0;
            if (TextMarkup::parseCode(item.text, colour))
                check(colour == 1 || colour >> 24 == 0xFF, "a parsed colour is neither the owner's nor opaque");
        }
    }
    check(units + markers == text.size(), "splitting lost or invented units");

    const WString clean = TextMarkup::sanitize(text);
    for (char16_t c : clean) check(c >= 0x20, "a control character or marker survived sanitising");
    check(TextMarkup::sanitize(clean) == clean, "sanitising twice changed the text");

    std::vector<uint16_t> entries;
    if (CodepointTable::parse(exact, uint32_t(size), entries)) {
        uint32_t count = 0;
        std::memcpy(&count, exact + 4, 4);
        check(entries.size() == count, "a table with another number of entries than its count");
    }
    std::free(exact);
    return 0;
}
