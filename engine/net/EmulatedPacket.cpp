#include "net/EmulatedPacket.h"

QOV_RUNTIME_CLASS(EmulatedPacket, QovBase, nullptr)

EmulatedPacket::EmulatedPacket(const uint8_t* data, int32_t n, const NetAddress& from, const NetAddress& to,
                               double time)
    : from(from), to(to), bytes(data, data + (n > 0 ? n : 0)), time(time) {}
