// The byte layout of a network recording, shared by its writer (NetRecorder) and its reader
// (NetPlayback); written up in NETWORK_FORMAT.md ("Recordings"). All numbers little-endian.
#pragma once

#include <cstdint>
#include <cstring>

#include "wire/NetRandom.h"

namespace recording {

constexpr int32_t kNameField = 32;    // the product tag, UTF-8, zero-terminated
constexpr int32_t kVersionField = 16; // the version tag, UTF-8, zero-terminated
constexpr int32_t kHostUidOffset = kNameField + kVersionField;
constexpr int32_t kIntervalOffset = kHostUidOffset + 4;
constexpr int32_t kRandomSizeOffset = kIntervalOffset + 8;
constexpr int32_t kRandomOffset = kRandomSizeOffset + 4;
constexpr uint32_t kRandomSize = static_cast<uint32_t>(NetRandom::STATE_SIZE);
constexpr int32_t kHeaderBytes = kRandomOffset + static_cast<int32_t>(kRandomSize);
// Before each message: the time it arrived (f64) and its length (u32).
constexpr int32_t kRecordTimeBytes = 8;
constexpr int32_t kRecordLengthBytes = 4;

static_assert(kHeaderBytes == 2564, "the header's size is part of the file format");

inline void putU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

inline uint32_t getU32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

inline void putF64(uint8_t* p, double v) {
    uint64_t bits = 0;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) p[i] = static_cast<uint8_t>(bits >> (8 * i));
}

inline double getF64(const uint8_t* p) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= uint64_t(p[i]) << (8 * i);
    double v = 0.0;
    std::memcpy(&v, &bits, 8);
    return v;
}

} // namespace recording
