#include "net/StatsBucket.h"

QOV_RUNTIME_CLASS(StatsBucket, QovBase, nullptr)

StatsBucket::StatsBucket(double startTime) {
    clear();
    start = startTime;
    end = startTime + 1.0;
    duration = 1.0;
}

void StatsBucket::clear() {
    packetsOut = packetsIn = bytesOut = bytesIn = payloadBytesOut = payloadBytesIn = 0;
    resendRequests = resends = packetsLost = outOfOrder = 0;
    for (uint32_t& c : commandCounters) c = 0;
}

void StatsBucket::add(const StatsBucket& other) {
    packetsOut += other.packetsOut;
    packetsIn += other.packetsIn;
    bytesOut += other.bytesOut;
    bytesIn += other.bytesIn;
    payloadBytesOut += other.payloadBytesOut;
    payloadBytesIn += other.payloadBytesIn;
    resendRequests += other.resendRequests;
    resends += other.resends;
    packetsLost += other.packetsLost;
    outOfOrder += other.outOfOrder;
    for (int i = 0; i < kCommandCounters; ++i) commandCounters[i] += other.commandCounters[i];
}
