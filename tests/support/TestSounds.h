// Sounds made by the tests themselves: sine tones and noise encoded as RIFF WAV bytes, and
// files of them in a test folder. No sound data comes from anywhere else.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestFiles.h"

namespace testsounds {

inline void putLe16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
inline void putLe32(std::string& out, uint32_t v) {
    putLe16(out, v & 0xFFFF);
    putLe16(out, v >> 16);
}

// A PCM WAV file of the given interleaved 16-bit values (8-bit files take the upper byte).
inline std::string wavBytes(uint32_t rate, uint32_t channels, uint32_t bits, const std::vector<int16_t>& values) {
    std::string data;
    for (int16_t v : values) {
        if (bits == 8)
            data += static_cast<char>((v >> 8) + 128);
        else
            putLe16(data, static_cast<uint16_t>(v));
    }
    std::string out = "RIFF";
    putLe32(out, static_cast<uint32_t>(4 + 8 + 16 + 8 + data.size()));
    out += "WAVEfmt ";
    putLe32(out, 16);
    putLe16(out, 1);
    putLe16(out, channels);
    putLe32(out, rate);
    putLe32(out, rate * channels * bits / 8);
    putLe16(out, channels * bits / 8);
    putLe16(out, bits);
    out += "data";
    putLe32(out, static_cast<uint32_t>(data.size()));
    return out + data;
}

// A mono sine tone of whole frames.
inline std::vector<int16_t> sine(double hz, uint32_t rate, uint32_t frames, double amplitude = 16000.0) {
    std::vector<int16_t> values(frames);
    for (uint32_t i = 0; i < frames; ++i)
        values[i] = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * hz * i / rate)));
    return values;
}

// A constant level, for measuring gains exactly.
inline std::vector<int16_t> constant(int16_t value, uint32_t frames) { return std::vector<int16_t>(frames, value); }

// Frequency of one channel of interleaved stereo values by counting rising zero crossings.
inline double measureHz(const std::vector<int16_t>& stereo, uint32_t rate, int channel = 0) {
    int crossings = 0;
    size_t first = 0, last = 0;
    for (size_t i = 2 + channel; i < stereo.size(); i += 2) {
        if (stereo[i - 2] < 0 && stereo[i] >= 0) {
            if (crossings == 0) first = i / 2;
            last = i / 2;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    return (crossings - 1) * static_cast<double>(rate) / static_cast<double>(last - first);
}

} // namespace testsounds
