// The engine's network service: the [QovNetwork] settings bEmulateLocalhost and bRecordGames, the running
// network role, the in-memory transport through which a server and a client in one process
// talk over 127.0.0.1 without sockets, the clock of every network time stamp, and the names
// of socket error codes for messages.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "base/WString.h"
#include "net/EmulatedPacket.h"
#include "object/RuntimeClass.h"
#include "wire/NetAddress.h"

class MemoryIniFile;
class NetRole;
class TimeKeeper;

class QovNetwork {
public:
    QOV_DECLARE_ROOT_RUNTIME_CLASS();

    // Emulated datagrams that nobody took within this many seconds are lost.
    static constexpr double kEmulatedLifetime = 1.0;

    // Reads [QovNetwork] bEmulateLocalhost and bRecordGames from the configuration (added as
    // true and false when missing). Game time comes from the time keeper; without one (tests, tools) from the
    // platform clock. Becomes the service that network objects reach through instance().
    QovNetwork(MemoryIniFile& config, TimeKeeper* timeKeeper);
    virtual ~QovNetwork();
    QovNetwork(const QovNetwork&) = delete;
    QovNetwork& operator=(const QovNetwork&) = delete;

    // The live service, null while none exists.
    static QovNetwork* instance();

    // Game time is read from *seconds from now on (a clock that its owner steps, such as a
    // session with a fixed frame time); null: from the time keeper again. The owner keeps the
    // value alive while it is installed.
    void setTimeSource(const double* seconds) { timeSource_ = seconds; }

    // Game time in seconds: physical time minus time spent paused.
    double getTime() const;
    // The live service's game time; without a service, the platform clock's seconds.
    static double currentTime();

    // Queues a copy of a datagram from one emulated address to another.
    void pushEmulatedPacket(const uint8_t* bytes, int32_t size, const NetAddress& from, const NetAddress& to);
    // Drops expired datagrams, then takes the oldest one addressed to `own` (address and
    // port): its sender, its bytes (cut to `capacity`) and its size. False when none waits.
    bool popEmulatedPacket(NetAddress& from, uint8_t* buffer, int32_t capacity, int32_t& size, const NetAddress& own);
    // Drops every queued datagram addressed to `address` (its connection is going away).
    void flushEmulatedPackets(const NetAddress& address);

    // Writes a network console line: to the console when the engine installed one, else to
    // the log.
    void printToConsole(const WString& line);

    // The symbolic name of a socket error code ("WSAEWOULDBLOCK" for 10035); an unknown code
    // is logged and gives an empty text.
    static WString getWSAErrorString(int32_t code);

    bool bEmulateLocalhost = true;
    // Whether the game records the network game its player's client takes part in, for a
    // playback (off unless the configuration asks for it).
    bool bRecordGames = false;
    NetRole* THEROLE = nullptr;
    uint16_t nextEmulatedPort = 1;
    std::deque<std::unique_ptr<EmulatedPacket>> emulatedQueue; // oldest first
    // Where console lines go; set by the engine once its console exists.
    void (*consoleSink)(const WString& line) = nullptr;

private:
    TimeKeeper* timeKeeper_;
    const double* timeSource_ = nullptr;
    QovNetwork* previous_;
};
