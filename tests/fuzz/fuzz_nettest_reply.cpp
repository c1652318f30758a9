// Fuzzes the connection test's reading of the test page's reply: the wrapped form's size and
// digest checks, then the master server address of its payload. No reply may end the program
// or read outside the block, and an address is only ever taken from five numbers in range.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "base/Text.h"
#include "config/MemoryIniFile.h"
#include "files/MemoryBlock.h"
#include "frontend/ContextNetworkWizard1.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    MemoryBlock block;
    block.allocate(static_cast<uint32_t>(size));
    std::copy(data, data + size, block.data);
    bool wrapped = false;
    std::string payload;
    const bool ok = ContextNetworkWizard1::unwrapReply(block, wrapped, payload);
    if (ok && wrapped && payload.size() + 24 != size) std::abort();
    const std::string text = ok && wrapped ? payload : std::string(reinterpret_cast<const char*>(data), size);
    MemoryIniFile ini((MemoryBlock()));
    ini.parse(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()));
    NetAddress address(0x01020304, 5);
    if (ini.hasKey(u"", u"masterServer") &&
        ContextNetworkWizard1::scanMasterAddress(ini.getString(u"", u"masterServer"), address)) {
        // What was taken is an address that reads back as itself.
        NetAddress again;
        if (!ContextNetworkWizard1::scanMasterAddress(address.toString(), again) || again != address) std::abort();
    }
    NetAddress direct;
    (void)ContextNetworkWizard1::scanMasterAddress(utf8ToWString(text), direct);
    return 0;
}
