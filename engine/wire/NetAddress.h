// An IPv4 address with a port, laid out as the 16-byte socket address the socket layer
// takes (family, port and address in network byte order, 8 zero bytes). Host names are
// resolved through the platform (IPv4 only, a blocking lookup); a name that does not resolve
// is reported to the caller and never taken for some other address.
#pragma once

#include <cstdint>

#include "base/WString.h"

struct NetAddress {
    static constexpr uint16_t FAMILY_INET = 2;

    uint16_t family = FAMILY_INET;
    uint8_t port[2] = {0, 0};          // network byte order: most significant byte first
    uint8_t address[4] = {0, 0, 0, 0}; // network byte order: a.b.c.d is {a, b, c, d}
    uint8_t zero[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    NetAddress() = default;
    // The address as a host number (a.b.c.d is a × 2^24 + b × 2^16 + c × 2^8 + d) and a port.
    NetAddress(uint32_t hostAddress, int32_t hostPort) {
        setHostAddress(hostAddress);
        setHostPort(static_cast<uint16_t>(hostPort));
    }

    // "host:port" (split at the first ':', the port read as "%d"; no ':' means port 0).
    // A host that does not resolve leaves 0.0.0.0:0; use setFromText to learn of it.
    explicit NetAddress(const WString& hostAndPort) { setFromText(hostAndPort); }
    // A host that does not resolve leaves 0.0.0.0:0; use setBoth to learn of it.
    NetAddress(const WString& host, int32_t hostPort) { setBoth(hostPort, host); }

    // Clears the address, then: "localhost" is 127.0.0.1, any other host is looked up. Returns
    // false (the address left 0.0.0.0:0) when the host does not resolve.
    bool setBoth(int32_t hostPort, const WString& host);
    // The same from "host:port" text.
    bool setFromText(const WString& hostAndPort);
    // "a.b.c.d:port".
    WString toString() const;

    // Same IPv4 address and port.
    bool operator==(const NetAddress& other) const {
        return hostAddress() == other.hostAddress() && hostPort() == other.hostPort();
    }
    bool operator!=(const NetAddress& other) const { return !(*this == other); }
    bool sameHost(const NetAddress& other) const { return hostAddress() == other.hostAddress(); }
    // The limited broadcast address 255.255.255.255 or a subnet's (last byte 255).
    bool isBroadcast() const { return address[3] == 255; }

    uint32_t hostAddress() const {
        return (uint32_t(address[0]) << 24) | (uint32_t(address[1]) << 16) | (uint32_t(address[2]) << 8) | address[3];
    }
    uint16_t hostPort() const { return static_cast<uint16_t>((port[0] << 8) | port[1]); }

    void setHostAddress(uint32_t a) {
        address[0] = uint8_t(a >> 24);
        address[1] = uint8_t(a >> 16);
        address[2] = uint8_t(a >> 8);
        address[3] = uint8_t(a);
    }
    void setHostPort(uint16_t p) {
        port[0] = uint8_t(p >> 8);
        port[1] = uint8_t(p);
    }

    static constexpr int32_t sizeofSockAddr = 16;
};

static_assert(sizeof(NetAddress) == NetAddress::sizeofSockAddr, "socket calls take the 16-byte layout");
