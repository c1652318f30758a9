#include "net/NetIdSource.h"

#include "plat/SecureRandom.h"

namespace {
NetIdSource installed = nullptr;
constexpr uint32_t kMarker = 0xFEFDFCFB;
} // namespace

uint32_t drawNetId() {
    for (;;) {
        const uint32_t value = installed ? installed() : plat::secureRandom32();
        if (value != 0 && value != kMarker) return value;
    }
}

NetIdSource setNetIdSource(NetIdSource source) {
    const NetIdSource previous = installed;
    installed = source;
    return previous;
}
