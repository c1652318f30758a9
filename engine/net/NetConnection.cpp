#include "net/NetConnection.h"

#include <algorithm>

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/SharedRandom.h"
#include "font/FontQuad.h"
#include "net/QovNetwork.h"
#include "plat/UdpSocket.h"
#include "render/DrawFunctions.h"
#include "render/VertexBuffer.h"

QOV_RUNTIME_CLASS(NetConnection, QovBase, nullptr)

namespace {

constexpr uint32_t kLocalhost = 0x7F000001;

double drawFraction() { return sharedRandomUnit(); }

} // namespace

NetConnection::NetConnection(const NetAddress& localAddress) : NetConnection(localAddress, nullptr) {}

int32_t NetConnection::probeBind(const NetAddress& address) {
    int32_t error = 0;
    std::unique_ptr<plat::UdpSocket> socket = plat::openUdpSocket(error);
    if (socket) error = socket->bind(address.hostAddress(), address.hostPort());
    return error;
}

NetConnection* NetConnection::open(const NetAddress& localAddress, WString& failure, int32_t* error) {
    failure.clear();
    auto* connection = new NetConnection(localAddress, &failure);
    if (error) *error = connection->setUpError_;
    if (connection->bEmulated || connection->socket) return connection;
    delete connection;
    return nullptr;
}

NetConnection::NetConnection(const NetAddress& localAddress, WString* failure)
    : address(localAddress), receivePacket(0, 0), network_(QovNetwork::instance()) {
    bEmulated = address.hostAddress() == kLocalhost && network_ && network_->bEmulateLocalhost;
    if (bEmulated) {
        scratch_.resize(static_cast<size_t>(kReceiveCapacity));
        address.setHostPort(network_->nextEmulatedPort++);
        QOV_LOG(u"Creating emulated localhost connection: %s.", address.toString());
        QOV_LOG(u"Done.");
        return;
    }
    // A failed step: fatal for callers that cannot go on, otherwise reported to the caller.
    const std::string function = QOV_FUNCTION_NAME;
    auto failed = [&](int32_t error, const char16_t* statement, const char16_t* step) {
        if (error == 0) return false;
        if (!failure)
            raiseFatal(FatalReport{QovNetwork::getWSAErrorString(error), statement, function, qovFileName(__FILE__),
                                   __LINE__});
        *failure = formatString(u"%s %s failed (%s).", WString(step), localAddress.toString(),
                                QovNetwork::getWSAErrorString(error));
        setUpError_ = error;
        QOV_LOG(u"WARNING: %s", *failure);
        socket.reset();
        return true;
    };
    int32_t error = 0;
    socket = plat::openUdpSocket(error);
    if (failed(socket ? 0 : error, u"SOCKET_ERROR", u"Opening a socket for")) return;
    if (failed(socket->setNonBlocking(), u"ioctlsocket(wsaSocket, FIONBIO, &nonBlocking)", u"Setting up")) return;
    if (failed(socket->setReceiveBufferSize(kReceiveCapacity),
               u"setsockopt(wsaSocket, SOL_SOCKET, SO_RCVBUF, (char*) &receiveBufferSize, sizeof(int))", u"Setting up"))
        return;
    if (failed(socket->setBroadcast(true),
               u"setsockopt(wsaSocket, SOL_SOCKET, SO_BROADCAST, (char*) &allowBroadcasting, sizeof(int))",
               u"Setting up"))
        return;
    QOV_LOG(u"Binding to address: %s.", address.toString());
    if (failed(socket->bind(address.hostAddress(), address.hostPort()),
               u"bind(wsaSocket,address.getSockAddr(),sizeofSockAddr)", u"Binding to"))
        return;
    uint32_t boundAddress = 0;
    uint16_t boundPort = 0;
    if (socket->getLocalAddress(boundAddress, boundPort) == 0) {
        address.setHostAddress(boundAddress);
        address.setHostPort(boundPort);
    }
    QOV_LOG(u"Bound to address: %s.", address.toString());
    QOV_LOG(u"Done.");
    scratch_.resize(static_cast<size_t>(kReceiveSlots) * kSlotBytes);
    received_.resize(kReceiveSlots);
    for (int32_t i = 0; i < kReceiveSlots; ++i) {
        received_[size_t(i)].buffer = scratch_.data() + size_t(i) * kSlotBytes;
        received_[size_t(i)].capacity = kSlotBytes;
    }
}

QovNetwork* NetConnection::liveNetwork() const {
    return network_ && QovNetwork::instance() == network_ ? network_ : nullptr;
}

NetConnection::~NetConnection() {
    // Queued datagrams belong to their senders, who flush before returning: none is left.
    queuedSends_.clear();
    if (bEmulated && liveNetwork()) network_->flushEmulatedPackets(address);
    socket.reset();
}

void NetConnection::sendRaw(Packet& packet, const NetAddress& to) {
    const double now = QovNetwork::currentTime();
    packet.timeStamp = now;
    const int32_t length = packet.size();
    if (bEmulated) {
        if (liveNetwork()) network_->pushEmulatedPacket(packet.data(), length, address, to);
    } else {
        const int32_t result = socket->sendTo(packet.data(), length, to.hostAddress(), to.hostPort());
        if (result < 0) QOV_LOG(u"WARNING: sendto() failed with error %s.", QovNetwork::getWSAErrorString(-result));
    }
    StatsBucket& stats = getStatsBucket(now);
    ++stats.packetsOut;
    stats.bytesOut += static_cast<uint32_t>(length + kIpUdpHeaderBytes);
    stats.payloadBytesOut += static_cast<uint32_t>(length);
}

void NetConnection::queueRaw(Packet& packet, const NetAddress& to, double now) {
    packet.timeStamp = now;
    const int32_t length = packet.size();
    if (bEmulated) {
        if (liveNetwork()) network_->pushEmulatedPacket(packet.data(), length, address, to);
    } else {
        queuedSends_.push_back({packet.data(), length, to.hostAddress(), to.hostPort()});
        if (queuedSends_.size() >= kMaxQueuedSends) flushSends();
    }
    StatsBucket& stats = getStatsBucket(now);
    ++stats.packetsOut;
    stats.bytesOut += static_cast<uint32_t>(length + kIpUdpHeaderBytes);
    stats.payloadBytesOut += static_cast<uint32_t>(length);
}

void NetConnection::flushSends() {
    if (!heldBack_.empty()) {
        std::vector<plat::UdpSocket::OutDatagram> all;
        all.reserve(heldBack_.size() + queuedSends_.size());
        for (const HeldBackSend& held : heldBack_)
            all.push_back({held.bytes.data(), static_cast<int32_t>(held.bytes.size()), held.hostAddress, held.port});
        all.insert(all.end(), queuedSends_.begin(), queuedSends_.end());
        queuedSends_.swap(all);
    }
    const auto count = static_cast<int32_t>(queuedSends_.size());
    int32_t done = 0;
    while (done < count) {
        int32_t error = 0;
        done += socket->sendBatch(queuedSends_.data() + done, count - done, error);
        if (error == 0 || error == plat::SocketError::WOULD_BLOCK) break;
        // As one sendto per datagram would: the failure is logged and the next one goes on.
        QOV_LOG(u"WARNING: sendto() failed with error %s.", QovNetwork::getWSAErrorString(error));
        ++done;
    }
    // What the full socket did not take waits for the next flush, copied: the packets it
    // came from may be gone by then (acknowledged by a resend, or their peer removed).
    if (done < count) {
        std::deque<HeldBackSend> waiting;
        for (int32_t i = done; i < count && waiting.size() < kMaxHeldBackSends; ++i) {
            const plat::UdpSocket::OutDatagram& d = queuedSends_[size_t(i)];
            const auto* bytes = static_cast<const uint8_t*>(d.bytes);
            waiting.push_back({std::vector<uint8_t>(bytes, bytes + d.length), d.hostAddress, d.port});
        }
        if (count - done > static_cast<int32_t>(waiting.size()))
            QOV_LOG(u"WARNING: sendto() failed with error %s.",
                    QovNetwork::getWSAErrorString(plat::SocketError::WOULD_BLOCK));
        heldBack_.swap(waiting);
    } else {
        heldBack_.clear();
    }
    queuedSends_.clear();
}

bool NetConnection::receiveBatch() {
    receivedNext_ = receivedCount_ = 0;
    const int32_t got = socket->receiveBatch(received_.data(), kReceiveSlots);
    if (got < 0) {
        const int32_t error = -got;
        if (error != plat::SocketError::WOULD_BLOCK && error != plat::SocketError::CONNECTION_RESET)
            QOV_LOG(u"WARNING: recvfrom() failed with error %s.", QovNetwork::getWSAErrorString(error));
        return false;
    }
    receivedCount_ = got;
    receivedTime_ = QovNetwork::currentTime();
    return true;
}

void NetConnection::countReceived(int32_t length, double now) {
    receivePacket.peer = nullptr;
    receivePacket.sequence = -1;
    receivePacket.bMoreFragments = false;
    receivePacket.timeStamp = now;
    StatsBucket& stats = getStatsBucket(now);
    ++stats.packetsIn;
    stats.bytesIn += static_cast<uint32_t>(length + kIpUdpHeaderBytes);
    stats.payloadBytesIn += static_cast<uint32_t>(length);
}

Packet* NetConnection::receiveRaw() {
    if (bEmulated) {
        NetAddress from;
        int32_t length = 0;
        if (!liveNetwork() || !network_->popEmulatedPacket(from, scratch_.data(), kReceiveCapacity, length, address))
            return nullptr;
        // Only the datagram's own bytes are readable: nothing of an earlier, longer one remains.
        receivePacket.loadForReading(scratch_.data(), length);
        receivePacket.address = from;
        countReceived(length, QovNetwork::currentTime());
        return &receivePacket;
    }
    if (receivedNext_ == receivedCount_ && !receiveBatch()) return nullptr;
    const plat::UdpSocket::InDatagram& in = received_[size_t(receivedNext_++)];
    receivePacket.loadForReading(in.buffer, in.length);
    receivePacket.address = NetAddress(in.hostAddress, in.port);
    countReceived(in.length, receivedTime_);
    return &receivePacket;
}

Packet* NetConnection::receive(std::unique_ptr<Packet>& owned) {
    owned.reset();
    for (Packet* d = receiveRaw(); d; d = receiveRaw()) {
        if (loss > drawFraction()) {
            ++getStatsBucket().packetsLost;
            return nullptr;
        }
        if (latency == 0.0 && jitter == 0.0) return d;
        std::unique_ptr<Packet> copy = d->extractSubPacket(d->getLength());
        copy->timeStamp += latency + drawFraction() * jitter;
        inQsimulated.push_back(std::move(copy));
    }
    const double now = QovNetwork::currentTime();
    for (auto it = inQsimulated.begin(); it != inQsimulated.end(); ++it) {
        if ((*it)->timeStamp <= now) {
            owned = std::move(*it);
            inQsimulated.erase(it);
            return owned.get();
        }
    }
    return nullptr;
}

bool NetConnection::receivedAllWaiting() const {
    return !bEmulated && receivedNext_ == receivedCount_ && receivedCount_ < kReceiveSlots && inQsimulated.empty();
}

StatsBucket& NetConnection::getStatsBucket() { return getStatsBucket(QovNetwork::currentTime()); }

StatsBucket& NetConnection::getStatsBucket(double now) {
    if (statsRecords.empty()) {
        statsRecords.push_back(std::make_unique<StatsBucket>(now));
        return *statsRecords.back();
    }
    StatsBucket& last = *statsRecords.back();
    if (last.end < now) {
        statsTotal.add(last);
        const double start = last.end;
        statsRecords.push_back(std::make_unique<StatsBucket>(start));
        if (statsRecords.front()->start < statsRecords.back()->end - history) statsRecords.pop_front();
        return *statsRecords.back();
    }
    return last;
}

float NetConnection::graphLargest(uint32_t StatsBucket::*counter) const {
    float largest = 0.001f;
    for (const auto& record : statsRecords) largest = std::max(largest, float((*record).*counter));
    return largest;
}

void NetConnection::renderStats(FontQuad* font, uint32_t StatsBucket::*counter, float x0, float y0, float x1, float y1,
                                const WString& title) {
    const size_t n = statsRecords.size();
    if (n < 2) return;
    constexpr uint32_t kYellow = 0xFFFFFF00u;
    constexpr uint32_t kWhite = 0xFFFFFFFFu;
    constexpr uint32_t kBelowLeft = 0x03;               // the largest value hangs below the graph's top
    constexpr uint32_t kAboveLeft = TEXT_BOTTOM | 0x02; // the title stands on the zero line
    const float largest = graphLargest(counter);
    const float top = largest * 1.25f;
    drawRectOutline(DrawRect{x0, y0, x1, y1}, kYellow);
    std::vector<Vertex> strip(n);
    for (size_t i = 0; i < n; ++i) {
        const float value = float((*statsRecords[i]).*counter);
        strip[i] =
            Vertex{x0 + (x1 - x0) * float(i) / float(n - 1), y1 + (y0 - y1) * value / top, 0.0f, kYellow, 0.0f, 0.0f};
    }
    drawUntextured(strip.data(), int32_t(n), PRIMITIVE_LINESTRIP);
    if (!font) return;
    const Vertex& lastSecond = strip[n - 2];
    font->drawTextAt(lastSecond.x, lastSecond.y, 0.0f, kWhite, TEXT_BOTTOM | TEXT_RIGHT,
                     formatString(u"%d", int32_t((*statsRecords[n - 2]).*counter)));
    font->drawTextAt(x0, y0, 0.0f, kWhite, kBelowLeft, formatString(u"%d", int32_t(largest)));
    font->drawTextAt(x0, y1, 0.0f, kWhite, kAboveLeft, title);
}
