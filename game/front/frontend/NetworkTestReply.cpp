// The connection test's reply and the master-server address it may carry, read apart from the
// page so that the readers can be built and fuzzed on their own.
#include "frontend/ContextNetworkWizard1.h"

#include <cstring>

#include "base/LittleEndian.h"
#include "io/MD5.h"

namespace {

constexpr uint8_t kMagic[4] = {0x04, 0x03, 0x02, 0x01};
constexpr uint32_t kHeaderBytes = 24;

// One decimal number of at most `maxDigits` digits at text[at], scanf-like in that leading
// blanks are skipped. False when no digit is there.
bool scanNumber(const WString& text, size_t& at, uint32_t maxDigits, uint32_t& value) {
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) ++at;
    value = 0;
    uint32_t digits = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        if (++digits > maxDigits) return false;
        value = value * 10 + uint32_t(text[at] - u'0');
        ++at;
    }
    return digits > 0;
}

} // namespace

bool ContextNetworkWizard1::unwrapReply(const MemoryBlock& reply, bool& wrapped, std::string& payload) {
    const uint8_t* bytes = static_cast<const uint8_t*>(reply.data);
    const uint32_t size = reply.size;
    wrapped = size >= 4 && std::memcmp(bytes, kMagic, 4) == 0;
    if (!wrapped) return true;
    if (size < kHeaderBytes || readLittleEndian32(bytes + 4) != size - kHeaderBytes) return false;
    const Md5Digest digest = md5OfBlock(bytes + kHeaderBytes, int32_t(size - kHeaderBytes));
    if (!md5Equals(digest.data(), bytes + 8)) return false;
    payload.assign(reinterpret_cast<const char*>(bytes + kHeaderBytes), size - kHeaderBytes);
    return true;
}

bool ContextNetworkWizard1::scanMasterAddress(const WString& value, NetAddress& address) {
    // Numbers outside an address part's range would make the address a host name to look up.
    uint32_t parts[5];
    size_t at = 0;
    for (int i = 0; i < 5; ++i) {
        if (i > 0) {
            const char16_t separator = i == 4 ? u':' : u'.';
            if (at >= value.size() || value[at] != separator) return false;
            ++at;
        }
        if (!scanNumber(value, at, i == 4 ? 5 : 3, parts[i])) return false;
        if (parts[i] > (i == 4 ? 65535u : 255u)) return false;
    }
    address = NetAddress((parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3], int32_t(parts[4]));
    return true;
}
