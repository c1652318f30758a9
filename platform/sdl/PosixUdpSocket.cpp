// IPv4 datagram sockets on POSIX calls. System error numbers are translated to the Windows
// Sockets numbers the contract speaks; the translation is a table so that a name the engine
// prints always means the same condition.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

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
        pollfd entry{fd_, POLLIN, 0};
        const int ready = ::poll(&entry, 1, timeoutMilliseconds < 0 ? 0 : timeoutMilliseconds);
        if (ready < 0) return errno == EINTR ? 0 : -socketErrorFromErrno(errno);
        return ready > 0 ? 1 : 0;
    }

    int32_t sendBatch(const OutDatagram* datagrams, int32_t count, int32_t& error) override {
        error = 0;
        int32_t done = 0;
        while (done < count) {
            const int32_t n = std::min(count - done, kBatchLimit);
            mmsghdr headers[kBatchLimit];
            iovec pieces[kBatchLimit];
            sockaddr_in targets[kBatchLimit];
            for (int32_t i = 0; i < n; ++i) {
                const OutDatagram& d = datagrams[done + i];
                targets[i] = toSockAddr(d.hostAddress, d.port);
                pieces[i].iov_base = const_cast<void*>(d.bytes);
                pieces[i].iov_len = static_cast<size_t>(d.length < 0 ? 0 : d.length);
                headers[i] = mmsghdr{};
                headers[i].msg_hdr.msg_name = &targets[i];
                headers[i].msg_hdr.msg_namelen = sizeof targets[i];
                headers[i].msg_hdr.msg_iov = &pieces[i];
                headers[i].msg_hdr.msg_iovlen = 1;
            }
            const int sent = ::sendmmsg(fd_, headers, static_cast<unsigned>(n), MSG_NOSIGNAL);
            if (sent < 0) {
                error = socketErrorFromErrno(errno);
                return done;
            }
            done += sent;
            // A short batch stopped at a datagram the system refused: send it alone for its error.
            if (sent < n) {
                const OutDatagram& d = datagrams[done];
                const int32_t result = sendTo(d.bytes, d.length, d.hostAddress, d.port);
                if (result < 0) {
                    error = -result;
                    return done;
                }
                ++done;
            }
        }
        return done;
    }

    int32_t receiveBatch(InDatagram* datagrams, int32_t count) override {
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
    // The most datagrams one system call takes here (the stack arrays' size).
    static constexpr int32_t kBatchLimit = 64;

    int32_t setIntOption(int option, int value) {
        if (::setsockopt(fd_, SOL_SOCKET, option, &value, sizeof value) != 0) return socketErrorFromErrno(errno);
        return 0;
    }

    int fd_;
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
