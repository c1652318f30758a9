// Fuzzes the precompiled skin description reader: any block is either refused fatally (too
// short for its count) or read whole without touching a byte past its end, and what is read
// writes back to the same leading bytes.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "render/SkinDescription.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    // An exact-size copy, so the sanitizer sees any read past the end.
    std::vector<uint8_t> block(data, data + size);
    try {
        const SkinDescription d =
            SkinDescription::fromPreload(block.empty() ? nullptr : block.data(), uint32_t(size), u"fuzz.ini.preload");
        const std::vector<uint8_t> written = d.toBytes();
        if (written.size() > size) std::abort();
        // Everything but the three unread bytes after the alpha flag comes back.
        for (size_t i = 0; i < written.size(); ++i)
            if (!(i >= 13 && i < 16) && written[i] != block[i]) std::abort();
    } catch (const FuzzFatal&) {}
    return 0;
}
