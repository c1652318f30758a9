// One second of a connection's traffic counters (and the network role's command counters),
// kept for the statistics display.
#pragma once

#include <cstdint>

#include "object/QovBase.h"

class StatsBucket : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int kCommandCounters = 16;

    StatsBucket() { clear(); }
    // A window of one second from `startTime`, every counter 0.
    explicit StatsBucket(double startTime);

    void clear();
    // Adds every counter of `other` (traffic and commands).
    void add(const StatsBucket& other);

    uint32_t packetsOut = 0;
    uint32_t packetsIn = 0;
    uint32_t bytesOut = 0; // datagram length + 28 (IPv4 and UDP headers)
    uint32_t bytesIn = 0;
    uint32_t payloadBytesOut = 0;
    uint32_t payloadBytesIn = 0;
    uint32_t resendRequests = 0;
    uint32_t resends = 0;
    uint32_t packetsLost = 0; // dropped by the simulated loss
    uint32_t outOfOrder = 0;
    double start = 0.0;
    double end = 0.0;
    double duration = 0.0;
    uint32_t commandCounters[kCommandCounters];
};
