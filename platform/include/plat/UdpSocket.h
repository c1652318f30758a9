// IPv4 datagram sockets and host-name lookup, the only way the engine reaches the network.
// Addresses cross this contract as host numbers (a.b.c.d = a*2^24 + b*2^16 + c*2^8 + d) and
// host-order ports; the byte order of the system's socket structures stays inside.
//
// Errors are returned as the numbers of the Windows Sockets error codes (10035 "would
// block", 10054 "connection reset", ...), so the engine's messages name them the same way on
// every system; 0 is success. Every call here is main-thread only and never blocks, except
// resolveIPv4, which waits for the system's resolver.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace plat {

namespace SocketError {
constexpr int32_t WOULD_BLOCK = 10035;
constexpr int32_t MESSAGE_TOO_BIG = 10040;
constexpr int32_t ADDRESS_IN_USE = 10048;
constexpr int32_t CONNECTION_RESET = 10054;
constexpr int32_t RESOLVER_HOST_NOT_FOUND = 11001;
constexpr int32_t RESOLVER_TRY_AGAIN = 11002;
constexpr int32_t RESOLVER_NO_RECOVERY = 11003;
constexpr int32_t RESOLVER_NO_DATA = 11004;
// A system error with no Windows Sockets counterpart.
constexpr int32_t SYSCALL_FAILURE = 10107;
} // namespace SocketError

class UdpSocket {
public:
    // Closes the socket.
    virtual ~UdpSocket() = default;

    // Each set-up step returns 0 or the error code; the socket stays open either way.
    virtual int32_t setNonBlocking() = 0;
    virtual int32_t setReceiveBufferSize(int32_t bytes) = 0;
    virtual int32_t setBroadcast(bool allow) = 0;
    virtual int32_t bind(uint32_t hostAddress, uint16_t port) = 0;
    // The bound address (port 0 asked for becomes the port the system chose).
    virtual int32_t getLocalAddress(uint32_t& hostAddress, uint16_t& port) = 0;

    // Sends one datagram of n bytes. Returns the bytes sent (>= 0) or minus the error code.
    virtual int32_t sendTo(const void* bytes, int32_t n, uint32_t hostAddress, uint16_t port) = 0;
    // Takes the next waiting datagram into the buffer (a longer one is cut to the capacity).
    // Returns its length (>= 0) and its source, or minus the error code: -WOULD_BLOCK when
    // nothing waits, -CONNECTION_RESET when a previous datagram was refused by its target.
    virtual int32_t receiveFrom(void* buffer, int32_t capacity, uint32_t& hostAddress, uint16_t& port) = 0;
    // Waits at most timeoutMilliseconds (0: not at all) until a datagram or an error waits to be
    // taken. Returns 1 when one does, 0 when the time ran out or a signal arrived, or minus the
    // error code. For a program whose only work comes through this socket.
    virtual int32_t waitReadable(int32_t timeoutMilliseconds) = 0;

    // Batches of datagrams, for hosts that send or take many in one tick (one system call
    // for the batch where the system has one). Where the system can, a run of equal datagrams
    // to one target leaves as one message it cuts apart, and a socket read in batches takes
    // a train of one sender's datagrams as one message: datagrams of it that one call had no
    // room for wait in the socket for the next receive (waitReadable counts them). What goes
    // on the wire and what the receiver is handed are the datagrams either way.
    struct OutDatagram {
        const void* bytes = nullptr;
        int32_t length = 0;
        uint32_t hostAddress = 0;
        uint16_t port = 0;
    };
    struct InDatagram {
        void* buffer = nullptr; // room for `capacity` bytes; a longer datagram is cut
        int32_t capacity = 0;
        int32_t length = 0; // set for each datagram received
        uint32_t hostAddress = 0;
        uint16_t port = 0;
    };
    // Sends the datagrams in order, as that many sendTo calls would. Returns how many were
    // sent before the first that failed (count when none failed); `error` is then that
    // one's error code, otherwise 0. Datagrams after a failed one are not sent.
    virtual int32_t sendBatch(const OutDatagram* datagrams, int32_t count, int32_t& error) = 0;
    // Takes up to count waiting datagrams in the order receiveFrom would. Returns how many
    // (>= 1), or minus the error code when none was taken: -WOULD_BLOCK when nothing waits,
    // -CONNECTION_RESET as receiveFrom reports it.
    virtual int32_t receiveBatch(InDatagram* datagrams, int32_t count) = 0;
};

// Opens an unbound IPv4 datagram socket; null with `error` set when the system refuses.
std::unique_ptr<UdpSocket> openUdpSocket(int32_t& error);

// Looks up a host name or dotted address, IPv4 only. Returns 0 and the first address found,
// or the error code (one of the RESOLVER_ codes).
int32_t resolveIPv4(const std::string& utf8Host, uint32_t& hostAddress);

} // namespace plat
