// IPv4 datagram sockets on POSIX calls. System error numbers are translated to the Windows
// Sockets numbers the contract speaks; the translation is a table so that a name the engine
// prints always means the same condition.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/udp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "plat/UdpSocket.h"

namespace plat {

namespace {

int32_t socketErrorFromErrno(int e) {
    struct Pair {
        int posix;
        int32_t code;
    };
    static const Pair table[] = {
        {EINTR, 10004},         {EBADF, 10009},        {EACCES, 10013},          {EFAULT, 10014},
        {EINVAL, 10022},        {EMFILE, 10024},       {EAGAIN, 10035},          {EINPROGRESS, 10036},
        {EALREADY, 10037},      {ENOTSOCK, 10038},     {EDESTADDRREQ, 10039},    {EMSGSIZE, 10040},
        {EPROTOTYPE, 10041},    {ENOPROTOOPT, 10042},  {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044},
        {EOPNOTSUPP, 10045},    {EPFNOSUPPORT, 10046}, {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},
        {EADDRNOTAVAIL, 10049}, {ENETDOWN, 10050},     {ENETUNREACH, 10051},     {ENETRESET, 10052},
        {ECONNABORTED, 10053},  {ECONNRESET, 10054},   {ENOBUFS, 10055},         {EISCONN, 10056},
        {ENOTCONN, 10057},      {ESHUTDOWN, 10058},    {ETOOMANYREFS, 10059},    {ETIMEDOUT, 10060},
        {ECONNREFUSED, 10061},  {ELOOP, 10062},        {ENAMETOOLONG, 10063},    {EHOSTDOWN, 10064},
        {EHOSTUNREACH, 10065},  {ENOTEMPTY, 10066},    {EUSERS, 10068},          {EDQUOT, 10069},
        {ESTALE, 10070},        {EREMOTE, 10071},
    };
    if (e == EWOULDBLOCK) return SocketError::WOULD_BLOCK;
    for (const Pair& p : table)
        if (p.posix == e) return p.code;
    return SocketError::SYSCALL_FAILURE;
}

sockaddr_in toSockAddr(uint32_t hostAddress, uint16_t port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(hostAddress);
    return a;
}

class PosixUdpSocket final : public UdpSocket {
public:
    explicit PosixUdpSocket(int fd) : fd_(fd) {}
    ~PosixUdpSocket() override { ::close(fd_); }

    int32_t setNonBlocking() override {
        const int flags = ::fcntl(fd_, F_GETFL, 0);
        if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0) return socketErrorFromErrno(errno);
        return 0;
    }
    int32_t setReceiveBufferSize(int32_t bytes) override { return setIntOption(SO_RCVBUF, bytes); }
    int32_t setBroadcast(bool allow) override { return setIntOption(SO_BROADCAST, allow ? 1 : 0); }

    int32_t bind(uint32_t hostAddress, uint16_t port) override {
        const sockaddr_in a = toSockAddr(hostAddress, port);
        if (::bind(fd_, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return socketErrorFromErrno(errno);
        return 0;
    }

    int32_t getLocalAddress(uint32_t& hostAddress, uint16_t& port) override {
        sockaddr_in a{};
        socklen_t size = sizeof a;
        if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &size) != 0) return socketErrorFromErrno(errno);
        hostAddress = ntohl(a.sin_addr.s_addr);
        port = ntohs(a.sin_port);
        return 0;
    }

    int32_t sendTo(const void* bytes, int32_t n, uint32_t hostAddress, uint16_t port) override {
        const sockaddr_in a = toSockAddr(hostAddress, port);
        const ssize_t sent = ::sendto(fd_, bytes, static_cast<size_t>(n < 0 ? 0 : n), MSG_NOSIGNAL,
                                      reinterpret_cast<const sockaddr*>(&a), sizeof a);
        if (sent < 0) return -socketErrorFromErrno(errno);
        return static_cast<int32_t>(sent);
    }

    int32_t receiveFrom(void* buffer, int32_t capacity, uint32_t& hostAddress, uint16_t& port) override {
        if (coalescing_) {
            InDatagram one{buffer, capacity, 0, 0, 0};
            const int32_t got = receiveCoalesced(&one, 1, 0);
            if (got < 0) return got;
            hostAddress = one.hostAddress;
            port = one.port;
            return one.length;
        }
        sockaddr_in a{};
        socklen_t size = sizeof a;
        const ssize_t got = ::recvfrom(fd_, buffer, static_cast<size_t>(capacity < 0 ? 0 : capacity), 0,
                                       reinterpret_cast<sockaddr*>(&a), &size);
        if (got < 0) {
            // A datagram socket learns of a refused earlier datagram as ECONNREFUSED here;
            // the contract reports that as a reset, as the engine expects of datagram sockets.
            if (errno == ECONNREFUSED) return -SocketError::CONNECTION_RESET;
            return -socketErrorFromErrno(errno);
        }
        hostAddress = ntohl(a.sin_addr.s_addr);
        port = ntohs(a.sin_port);
        return static_cast<int32_t>(got);
    }

    int32_t waitReadable(int32_t timeoutMilliseconds) override {
        if (waitingNext_ < waiting_.size()) return 1;
        pollfd entry{fd_, POLLIN, 0};
        const int ready = ::poll(&entry, 1, timeoutMilliseconds < 0 ? 0 : timeoutMilliseconds);
        if (ready < 0) return errno == EINTR ? 0 : -socketErrorFromErrno(errno);
        return ready > 0 ? 1 : 0;
    }

    int32_t sendBatch(const OutDatagram* datagrams, int32_t count, int32_t& error) override {
        error = 0;
        int32_t done = 0;
        while (done < count) {
            // Each system message is one datagram, or a run of datagrams to one target that the
            // system cuts apart itself (segmentation offload): every one of the run as long as
            // the first, the last no longer. The datagrams on the wire are the same either way.
            mmsghdr headers[kBatchLimit];
            iovec pieces[kBatchLimit];
            sockaddr_in targets[kBatchLimit];
            SegmentControl controls[kBatchLimit];
            int32_t runs[kBatchLimit];
            int32_t messages = 0;
            int32_t taken = 0;
            while (messages < kBatchLimit && done + taken < count && taken < kBatchLimit) {
                const OutDatagram& first = datagrams[done + taken];
                const int32_t run =
                    segmentable_ ? runLength(datagrams + done + taken, count - done - taken, kBatchLimit - taken) : 1;
                targets[messages] = toSockAddr(first.hostAddress, first.port);
                headers[messages] = mmsghdr{};
                msghdr& message = headers[messages].msg_hdr;
                message.msg_name = &targets[messages];
                message.msg_namelen = sizeof targets[messages];
                message.msg_iov = &pieces[taken];
                message.msg_iovlen = static_cast<size_t>(run);
                for (int32_t i = 0; i < run; ++i) {
                    const OutDatagram& d = datagrams[done + taken + i];
                    pieces[taken + i].iov_base = const_cast<void*>(d.bytes);
                    pieces[taken + i].iov_len = static_cast<size_t>(d.length < 0 ? 0 : d.length);
                }
                if (run > 1) {
                    controls[messages].set(static_cast<uint16_t>(first.length));
                    message.msg_control = controls[messages].buffer;
                    message.msg_controllen = sizeof controls[messages].buffer;
                }
                runs[messages++] = run;
                taken += run;
            }
            const int sent = ::sendmmsg(fd_, headers, static_cast<unsigned>(messages), MSG_NOSIGNAL);
            const int failedErrno = errno;
            const int32_t messagesSent = sent < 0 ? 0 : sent;
            for (int32_t i = 0; i < messagesSent; ++i) done += runs[i];
            if (messagesSent == messages) continue;
            // The message after the last one sent failed (or the call did, before any). A run
            // the system refused to cut is sent datagram by datagram from now on; a single
            // datagram is sent alone again for its error, as sendTo would report it.
            if (runs[messagesSent] > 1 && sent <= 0 && isSegmentationRefusal(failedErrno)) {
                segmentable_ = false;
                continue;
            }
            const OutDatagram& d = datagrams[done];
            const int32_t result = sendTo(d.bytes, d.length, d.hostAddress, d.port);
            if (result < 0) {
                error = -result;
                return done;
            }
            ++done;
        }
        return done;
    }

    int32_t receiveBatch(InDatagram* datagrams, int32_t count) override {
        // A socket read in batches takes trains of datagrams from one sender in one piece
        // where the system can join them (they are cut apart again here). A socket read one
        // datagram at a time is left as it is: it would pay for the copy and gain nothing.
        if (!coalescingAsked_) {
            coalescingAsked_ = true;
            const int on = 1;
            coalescing_ = ::setsockopt(fd_, IPPROTO_UDP, UDP_GRO, &on, sizeof on) == 0;
        }
        if (coalescing_) return receiveCoalesced(datagrams, count, MSG_DONTWAIT);
        const int32_t n = std::min(count, kBatchLimit);
        if (n <= 0) return -SocketError::WOULD_BLOCK;
        mmsghdr headers[kBatchLimit];
        iovec pieces[kBatchLimit];
        sockaddr_in sources[kBatchLimit];
        for (int32_t i = 0; i < n; ++i) {
            pieces[i].iov_base = datagrams[i].buffer;
            pieces[i].iov_len = static_cast<size_t>(datagrams[i].capacity < 0 ? 0 : datagrams[i].capacity);
            headers[i] = mmsghdr{};
            headers[i].msg_hdr.msg_name = &sources[i];
            headers[i].msg_hdr.msg_namelen = sizeof sources[i];
            headers[i].msg_hdr.msg_iov = &pieces[i];
            headers[i].msg_hdr.msg_iovlen = 1;
        }
        const int got = ::recvmmsg(fd_, headers, static_cast<unsigned>(n), MSG_DONTWAIT, nullptr);
        if (got < 0) {
            if (errno == ECONNREFUSED) return -SocketError::CONNECTION_RESET;
            return -socketErrorFromErrno(errno);
        }
        for (int i = 0; i < got; ++i) {
            // A datagram longer than its room arrives cut to it, as with receiveFrom.
            datagrams[i].length = static_cast<int32_t>(std::min<size_t>(headers[i].msg_len, pieces[i].iov_len));
            datagrams[i].hostAddress = ntohl(sources[i].sin_addr.s_addr);
            datagrams[i].port = ntohs(sources[i].sin_port);
        }
        return got;
    }

private:
    // The most datagrams one system call takes here (the stack arrays' size), and so the
    // most in one segmented run (every system that cuts runs takes this many).
    static constexpr int32_t kBatchLimit = 64;
    // The most bytes of one segmented run: one IPv4 datagram's payload.
    static constexpr int32_t kMaxRunBytes = 65507;

    // Room for a joined message: the largest IPv4 datagram.
    static constexpr int32_t kTrainSlotBytes = 65536;
    static constexpr int32_t kTrainSlots = 16;

    // The control message that asks the system to cut a message into datagrams of one size
    // (or, received, says the size of the datagrams it joined).
    struct SegmentControl {
        alignas(cmsghdr) unsigned char buffer[CMSG_SPACE(sizeof(int))];
        void set(uint16_t segmentBytes) {
            std::memset(buffer, 0, sizeof buffer);
            auto* header = reinterpret_cast<cmsghdr*>(buffer);
            header->cmsg_level = SOL_UDP;
            header->cmsg_type = UDP_SEGMENT;
            header->cmsg_len = CMSG_LEN(sizeof(uint16_t));
            std::memcpy(CMSG_DATA(header), &segmentBytes, sizeof segmentBytes);
        }
    };

    // How many datagrams from the first can leave as one segmented run (at most `limit`):
    // the same target, each as long as the first except a shorter last one, none empty.
    static int32_t runLength(const OutDatagram* datagrams, int32_t count, int32_t limit) {
        const OutDatagram& first = datagrams[0];
        if (first.length <= 0) return 1;
        int32_t run = 1;
        int64_t bytes = first.length;
        while (run < count && run < limit) {
            const OutDatagram& next = datagrams[run];
            if (next.hostAddress != first.hostAddress || next.port != first.port || next.length <= 0 ||
                next.length > first.length || bytes + next.length > kMaxRunBytes)
                break;
            bytes += next.length;
            ++run;
            if (next.length < first.length) break; // a shorter one ends the run
        }
        return run;
    }

    // The errors with which a system without segmentation (or a route whose device cannot
    // take it) refuses a segmented message.
    static bool isSegmentationRefusal(int e) { return e == EIO || e == EINVAL || e == ENOPROTOOPT || e == EOPNOTSUPP; }

    // Datagrams where the system joins trains: each system message lands in room of this
    // socket's own, is cut into its datagrams (the system says the size of each but the
    // last), and they are handed out in order, those that did not fit waiting for the next
    // call. The system is asked again only when none waits. `flags` 0 lets a blocking socket
    // wait, as recvfrom would.
    int32_t receiveCoalesced(InDatagram* datagrams, int32_t count, int flags) {
        if (count <= 0) return -SocketError::WOULD_BLOCK;
        int32_t handed = handWaiting(datagrams, count);
        if (handed == count) return handed;
        if (!trainRoom_) trainRoom_.reset(new uint8_t[size_t(kTrainSlots) * kTrainSlotBytes]);
        // A blocking socket waits for one message, not for a full batch.
        const int32_t n = flags == 0 ? 1 : std::min(count - handed, kTrainSlots);
        mmsghdr headers[kTrainSlots];
        iovec pieces[kTrainSlots];
        sockaddr_in sources[kTrainSlots];
        SegmentControl controls[kTrainSlots];
        for (int32_t i = 0; i < n; ++i) {
            pieces[i].iov_base = trainRoom_.get() + size_t(i) * kTrainSlotBytes;
            pieces[i].iov_len = kTrainSlotBytes;
            headers[i] = mmsghdr{};
            headers[i].msg_hdr.msg_name = &sources[i];
            headers[i].msg_hdr.msg_namelen = sizeof sources[i];
            headers[i].msg_hdr.msg_iov = &pieces[i];
            headers[i].msg_hdr.msg_iovlen = 1;
            headers[i].msg_hdr.msg_control = controls[i].buffer;
            headers[i].msg_hdr.msg_controllen = sizeof controls[i].buffer;
        }
        const int got = ::recvmmsg(fd_, headers, static_cast<unsigned>(n), flags, nullptr);
        if (got < 0) {
            if (handed > 0) return handed;
            if (errno == ECONNREFUSED) return -SocketError::CONNECTION_RESET;
            return -socketErrorFromErrno(errno);
        }
        waiting_.clear();
        waitingNext_ = 0;
        for (int i = 0; i < got; ++i) {
            const auto* bytes = static_cast<const uint8_t*>(pieces[i].iov_base);
            const int32_t length = static_cast<int32_t>(std::min<size_t>(headers[i].msg_len, kTrainSlotBytes));
            const int32_t segment = segmentSize(headers[i].msg_hdr);
            const uint32_t host = ntohl(sources[i].sin_addr.s_addr);
            const uint16_t port = ntohs(sources[i].sin_port);
            if (segment <= 0 || segment >= length) {
                waiting_.push_back({bytes, length, host, port});
                continue;
            }
            for (int32_t offset = 0; offset < length; offset += segment)
                waiting_.push_back({bytes + offset, std::min(segment, length - offset), host, port});
        }
        return handed + handWaiting(datagrams + handed, count - handed);
    }

    // Copies waiting datagrams into the slots (each cut to its slot); how many.
    int32_t handWaiting(InDatagram* datagrams, int32_t count) {
        int32_t handed = 0;
        for (; handed < count && waitingNext_ < waiting_.size(); ++handed) {
            const Waiting& w = waiting_[waitingNext_++];
            InDatagram& d = datagrams[handed];
            d.length = std::min(w.length, d.capacity < 0 ? 0 : d.capacity);
            if (d.length > 0) std::memcpy(d.buffer, w.bytes, size_t(d.length));
            d.hostAddress = w.hostAddress;
            d.port = w.port;
        }
        return handed;
    }

    // The size of the datagrams a joined message holds, from its control message; 0 for a
    // single datagram.
    static int32_t segmentSize(msghdr& message) {
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            if (c->cmsg_level != SOL_UDP || c->cmsg_type != UDP_GRO) continue;
            int size = 0;
            std::memcpy(&size, CMSG_DATA(c), sizeof size);
            return size;
        }
        return 0;
    }

    int32_t setIntOption(int option, int value) {
        if (::setsockopt(fd_, SOL_SOCKET, option, &value, sizeof value) != 0) return socketErrorFromErrno(errno);
        return 0;
    }

    struct Waiting {
        const uint8_t* bytes;
        int32_t length;
        uint32_t hostAddress;
        uint16_t port;
    };

    int fd_;
    bool segmentable_ = true;              // false once the system refused a segmented run
    bool coalescingAsked_ = false;         // at the first batch receive
    bool coalescing_ = false;              // the system joins received trains
    std::unique_ptr<uint8_t[]> trainRoom_; // kTrainSlots x kTrainSlotBytes, made at the first receive
    std::vector<Waiting> waiting_;         // datagrams of the last messages, in order
    size_t waitingNext_ = 0;               // the first not handed out yet
};

} // namespace

std::unique_ptr<UdpSocket> openUdpSocket(int32_t& error) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = socketErrorFromErrno(errno);
        return nullptr;
    }
    error = 0;
    return std::make_unique<PosixUdpSocket>(fd);
}

int32_t resolveIPv4(const std::string& utf8Host, uint32_t& hostAddress) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    const int result = ::getaddrinfo(utf8Host.c_str(), nullptr, &hints, &found);
    if (result != 0 || !found) {
        if (found) ::freeaddrinfo(found);
        switch (result) {
        case EAI_AGAIN:
            return SocketError::RESOLVER_TRY_AGAIN;
        case EAI_FAIL:
            return SocketError::RESOLVER_NO_RECOVERY;
#ifdef EAI_NODATA
        case EAI_NODATA:
            return SocketError::RESOLVER_NO_DATA;
#endif
        default:
            return SocketError::RESOLVER_HOST_NOT_FOUND;
        }
    }
    const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    hostAddress = ntohl(in->sin_addr.s_addr);
    ::freeaddrinfo(found);
    return 0;
}

} // namespace plat
