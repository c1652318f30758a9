#include "MasterServerEndpoint.h"

#include "MasterServer.h"
#include "base/Format.h"
#include "net/QovNetwork.h"
#include "plat/UdpSocket.h"
#include "wire/Packet.h"

namespace {
constexpr int32_t kDatagramCapacity = 65536;
}

MasterServerEndpoint::MasterServerEndpoint() : buffer_(kDatagramCapacity) {}
MasterServerEndpoint::~MasterServerEndpoint() = default;

bool MasterServerEndpoint::open(const NetAddress& bindAddress, WString& errorText) {
    int32_t error = 0;
    socket_ = plat::openUdpSocket(error);
    auto failed = [&](const char16_t* step, int32_t code) {
        errorText = formatString(u"%s failed: %s", step, QovNetwork::getWSAErrorString(code));
        socket_.reset();
        return false;
    };
    if (!socket_) return failed(u"Opening the socket", error);
    if ((error = socket_->setNonBlocking()) != 0) return failed(u"Making the socket non-blocking", error);
    socket_->setReceiveBufferSize(1 << 20); // a larger queue only helps; the system may cap it
    if ((error = socket_->bind(bindAddress.hostAddress(), bindAddress.hostPort())) != 0)
        return failed(formatString(u"Binding to %s", bindAddress.toString()).c_str(), error);
    uint32_t address = 0;
    uint16_t port = 0;
    if ((error = socket_->getLocalAddress(address, port)) != 0) return failed(u"Reading the bound address", error);
    local_ = NetAddress(address, port);
    return true;
}

void MasterServerEndpoint::send(const Packet& datagram, const NetAddress& to) {
    // A lost reply is like a lost datagram: the game asks again.
    if (socket_) socket_->sendTo(datagram.data(), datagram.size(), to.hostAddress(), to.hostPort());
}

int32_t MasterServerEndpoint::pump(MasterServer& server, double now) {
    int32_t taken = 0;
    while (socket_ && taken < kMaxDatagramsPerPump) {
        uint32_t address = 0;
        uint16_t port = 0;
        const int32_t n = socket_->receiveFrom(buffer_.data(), kDatagramCapacity, address, port);
        if (n < 0) {
            if (-n == plat::SocketError::CONNECTION_RESET) { // an earlier reply was refused
                ++taken;
                continue;
            }
            break;
        }
        ++taken;
        server.receive(buffer_.data(), n, NetAddress(address, port), now);
    }
    server.tick(now);
    return taken;
}

void MasterServerEndpoint::waitForDatagram(int32_t timeoutMilliseconds) {
    if (socket_) socket_->waitReadable(timeoutMilliseconds);
}
