// The master server's UDP socket: binds it, feeds every waiting datagram to a MasterServer
// and sends its replies. Main thread only; only waitForDatagram blocks.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/WString.h"
#include "wire/NetAddress.h"

namespace plat {
class UdpSocket;
}
class MasterServer;
class Packet;

class MasterServerEndpoint {
public:
    // Datagrams taken per pump before the server ticks, so a flood cannot starve matching
    // and expiry.
    static constexpr int32_t kMaxDatagramsPerPump = 4096;

    MasterServerEndpoint();
    ~MasterServerEndpoint();

    // Opens a non-blocking socket bound to the address (port 0: one the system chooses).
    // False with a message naming the failed step when it cannot.
    bool open(const NetAddress& bindAddress, WString& errorText);
    // The bound address and port.
    const NetAddress& localAddress() const { return local_; }

    void send(const Packet& datagram, const NetAddress& to);
    // Hands every waiting datagram (up to the limit above) to the server, then ticks it.
    // Returns how many datagrams were taken.
    int32_t pump(MasterServer& server, double now);
    // Sleeps until a datagram arrives, at most timeoutMilliseconds (a signal ends it early).
    void waitForDatagram(int32_t timeoutMilliseconds);

private:
    std::unique_ptr<plat::UdpSocket> socket_;
    NetAddress local_;
    std::vector<uint8_t> buffer_;
};
