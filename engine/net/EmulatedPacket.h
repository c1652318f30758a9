// One datagram in flight between two emulated localhost connections.
#pragma once

#include <cstdint>
#include <vector>

#include "object/QovBase.h"
#include "wire/NetAddress.h"

class EmulatedPacket : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    EmulatedPacket(const uint8_t* data, int32_t n, const NetAddress& from, const NetAddress& to, double time);

    NetAddress from;
    NetAddress to;
    std::vector<uint8_t> bytes;
    double time = 0.0; // game time at which it was queued
};
