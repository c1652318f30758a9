// Host-name resolution and text forms of addresses.
#include "wire/NetAddress.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Text.h"
#include "plat/UdpSocket.h"

bool NetAddress::setBoth(int32_t hostPort, const WString& host) {
    *this = NetAddress();
    uint32_t resolved = 0;
    if (host == u"localhost") {
        resolved = 0x7F000001;
    } else if (host.empty() || plat::resolveIPv4(wstringToUtf8(host), resolved) != 0) {
        return false;
    }
    setHostAddress(resolved);
    setHostPort(static_cast<uint16_t>(hostPort));
    return true;
}

bool NetAddress::setFromText(const WString& hostAndPort) {
    const size_t colon = hostAndPort.find(u':');
    if (colon == WString::npos) return setBoth(0, hostAndPort);
    // "%d": optional sign and digits, anything after them ignored, nothing readable is 0.
    const WString portText = hostAndPort.substr(colon + 1);
    size_t i = 0;
    while (i < portText.size() && (portText[i] == u' ' || portText[i] == u'\t')) ++i;
    bool negative = false;
    if (i < portText.size() && (portText[i] == u'-' || portText[i] == u'+')) negative = portText[i++] == u'-';
    int64_t port = 0;
    for (; i < portText.size() && portText[i] >= u'0' && portText[i] <= u'9'; ++i)
        port = std::min<int64_t>(port * 10 + (portText[i] - u'0'), 0xFFFFFFFFLL);
    if (negative) port = -port;
    return setBoth(static_cast<int32_t>(port), hostAndPort.substr(0, colon));
}

WString NetAddress::toString() const {
    return formatString(u"%d.%d.%d.%d:%d", address[0], address[1], address[2], address[3], hostPort());
}
