// The packet's buffer, housekeeping and byte-level field operations. Object, class and
// resource references live in PacketReferences.cpp.
#include "wire/Packet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/Fatal.h"
#include "base/Text.h"
#include "wire/Crc32.h"
#include "wire/HalfFloat.h"

Packet::Packet(uint32_t kindFlags, int32_t initialCapacity) : flags(kindFlags) {
    capacity = initialCapacity < 0 ? DEFAULT_CAPACITY : initialCapacity;
    if (capacity > 0) buffer.assign(static_cast<size_t>(capacity), 0);
    length = capacity;
}

Packet::~Packet() = default;

bool Packet::hasBytesLeft(int32_t n) const {
    if (n < 0) return false;
    const int32_t end = bWriting ? capacity : length;
    return end - cursor >= n;
}

bool Packet::reserveSlow(int32_t n) {
    if (bWriting) {
        const int64_t needed = int64_t(cursor) + n;
        if (needed <= capacity) return true;
        // Growing is always possible up to the ceiling; a writer past it is a runaway loop.
        QOV_ASSERT(needed <= MAX_CAPACITY);
        const int64_t grown = std::max<int64_t>({int64_t(capacity) * 2, needed, 256});
        capacity = static_cast<int32_t>(std::min<int64_t>(grown, MAX_CAPACITY));
        buffer.resize(static_cast<size_t>(capacity), 0);
        length = capacity;
        return true;
    }
    if (bError) return false;
    if (n < 0 || length - cursor < n) {
        bError = true;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Housekeeping

void Packet::rewindToRead() {
    QOV_ASSERT(bWriting);
    length = cursor;
    cursor = 0;
    bitByte = -1;
    bitMask = 0;
    bitIndex = 0;
    bWriting = false;
}

void Packet::resetToWrite() {
    cursor = 0;
    length = capacity;
    bitByte = -1;
    bitMask = 0;
    bitIndex = 0;
    bWriting = true;
    bError = false;
}

void Packet::loadForReading(const void* bytes, int32_t n) {
    QOV_ASSERT(n >= 0);
    if (n > capacity) {
        buffer.resize(static_cast<size_t>(n), 0);
        capacity = n;
    }
    if (n > 0) std::memmove(buffer.data(), bytes, static_cast<size_t>(n));
    length = n;
    cursor = 0;
    bitByte = -1;
    bitMask = 0;
    bitIndex = 0;
    bWriting = false;
    bError = false;
}

std::unique_ptr<Packet> Packet::extractSubPacket(int32_t n) {
    auto sub = std::make_unique<Packet>(flags, 0);
    extractSubPacket(n, *sub);
    return sub;
}

void Packet::extractSubPacket(int32_t n, Packet& sub) {
    const bool fits = !bError && hasBytesLeft(n);
    sub.loadForReading(buffer.data() + cursor, fits ? n : 0);
    if (fits) cursor += n;
    copyHeaderFrom(sub);
    if (!fits) {
        bError = true;
        sub.bError = true;
    }
}

void Packet::resetForReuse() {
    resetToWrite();
    peer = nullptr;
    address = NetAddress();
    timeStamp = 0.0;
    sequence = -1;
    bMoreFragments = false;
    bReferencePointers = false;
    bFiniteNumbersOnly = false;
    objectResolver = nullptr;
    resourceResolver = nullptr;
    classManager = nullptr;
    classFilter = nullptr;
}

void Packet::writeRange(const Packet& other, int32_t offset, int32_t n) {
    QOV_ASSERT(bWriting);
    if (n < 0 || offset < 0 || int64_t(offset) + n > other.size()) {
        bError = true;
        return;
    }
    if (n == 0) return;
    reserve(n);
    std::memcpy(buffer.data() + cursor, other.buffer.data() + offset, static_cast<size_t>(n));
    cursor += n;
}

void Packet::appendTo(Packet& target) const {
    if (target.size() == 0) {
        copyHeaderFrom(target);
        target.resetToWrite();
    }
    const int32_t n = size();
    if (n == 0 || !target.reserve(n)) return;
    std::memcpy(target.buffer.data() + target.cursor, buffer.data(), static_cast<size_t>(n));
    target.cursor += n;
}

void Packet::copyHeaderFrom(Packet& destination) const {
    if (bWriting && !destination.bWriting) destination.length = destination.capacity;
    destination.bWriting = bWriting;
    destination.peer = peer;
    destination.address = address;
    destination.sequence = sequence;
    destination.timeStamp = timeStamp;
    destination.bMoreFragments = bMoreFragments;
    destination.bFiniteNumbersOnly = bFiniteNumbersOnly;
}

uint32_t Packet::crc32(int32_t offset, int32_t n) {
    if (n < 0) {
        offset = 0;
        n = size();
    }
    if (n < 1) return 0;
    if (offset < 0 || int64_t(offset) + n > size()) {
        bError = true;
        return 0;
    }
    return computeCrc32(buffer.data() + offset, static_cast<size_t>(n));
}

// ---------------------------------------------------------------------------------------
// Bits: a bit byte is taken at the cursor when the first bit is asked for; later bits go
// back into it, lowest first, until its 8 bits are used, whatever was transferred between.

void Packet::doBit(uint8_t& v, int bitNumber) {
    QOV_ASSERT(bitNumber >= 0 && bitNumber < 8);
    bitMask = static_cast<uint8_t>(bitMask << 1);
    ++bitIndex;
    if (bitMask == 0) {
        if (!reserve(1)) {
            // Leave no bit byte open, so every later bit fails the same way.
            bitIndex = 0;
            v = static_cast<uint8_t>(v & ~(1u << bitNumber));
            return;
        }
        bitByte = cursor++;
        if (bWriting) buffer[static_cast<size_t>(bitByte)] = 0;
        bitMask = 1;
        bitIndex = 0;
    }
    if (bWriting) {
        buffer[static_cast<size_t>(bitByte)] |= static_cast<uint8_t>(((v >> bitNumber) << bitIndex) & bitMask);
    } else {
        const bool set = !bError && (buffer[static_cast<size_t>(bitByte)] & bitMask) != 0;
        v = static_cast<uint8_t>((v & ~(1u << bitNumber)) | (set ? (1u << bitNumber) : 0u));
    }
}

void Packet::doBits(uint8_t& v, int n) {
    QOV_ASSERT(n <= 8);
    for (int i = 0; i < n; ++i) doBit(v, i);
}

void Packet::doBool(bool& v) {
    uint8_t bit = v ? 1 : 0;
    doBit(bit, 0);
    if (!bWriting) v = (bit & 1) != 0;
}

// ---------------------------------------------------------------------------------------
// Variable-length integers

void Packet::doUInt(uint32_t& v) {
    if (bWriting) {
        reserve(MAX_VARINT_BYTES);
        uint8_t* out = buffer.data() + cursor;
        uint32_t rest = v;
        int n = 0;
        do {
            uint8_t b = rest & 0x7Fu;
            rest >>= 7;
            if (rest) b |= 0x80u;
            out[n++] = b;
        } while (rest);
        cursor += n;
        return;
    }
    if (!bError && length - cursor >= MAX_VARINT_BYTES) {
        readUIntInPlace(v);
        return;
    }
    uint32_t value = 0;
    for (int i = 0; i < MAX_VARINT_BYTES; ++i) {
        uint8_t b;
        if (!getByte(b)) break;
        // The fifth byte holds the top 4 bits; anything above, or a sixth byte, is corrupt.
        if (i == MAX_VARINT_BYTES - 1 && b > 0x0Fu) break;
        value |= uint32_t(b & 0x7Fu) << (7 * i);
        if (!(b & 0x80u)) {
            v = value;
            return;
        }
    }
    bError = true;
    v = 0;
}

// The same bytes consumed and the same verdicts as the byte-wise loop of doUInt.
void Packet::readUIntInPlace(uint32_t& v) {
    const uint8_t* in = buffer.data() + cursor;
    uint32_t value = 0;
    for (int i = 0; i < MAX_VARINT_BYTES; ++i) {
        const uint8_t b = in[i];
        if (i == MAX_VARINT_BYTES - 1 && b > 0x0Fu) {
            cursor += i + 1;
            break;
        }
        value |= uint32_t(b & 0x7Fu) << (7 * i);
        if (!(b & 0x80u)) {
            cursor += i + 1;
            v = value;
            return;
        }
    }
    bError = true;
    v = 0;
}

// The same bytes consumed and the same verdicts as the byte-wise reading of doInt.
void Packet::readIntInPlace(int32_t& v) {
    const uint8_t* in = buffer.data() + cursor;
    uint8_t b = in[0];
    const bool negative = (b & 0x40u) != 0;
    uint64_t m = b & 0x3Fu;
    bool more = (b & 0x80u) != 0;
    int used = 1;
    for (int i = 1; more && i < MAX_VARINT_BYTES; ++i) {
        b = in[i];
        ++used;
        m |= uint64_t(b & 0x7Fu) << (6 + 7 * (i - 1));
        more = (b & 0x80u) != 0;
    }
    cursor += used;
    if (more || m > 0x7FFFFFFFu) {
        bError = true;
        v = 0;
        return;
    }
    v = negative ? -int32_t(m) : int32_t(m);
}

void Packet::doInt(int32_t& v) {
    if (bWriting) {
        // -2^31 has no magnitude in the format; writing it is a caller's bug.
        QOV_ASSERT(v != INT32_MIN);
        reserve(MAX_VARINT_BYTES);
        uint8_t* out = buffer.data() + cursor;
        uint32_t m = v < 0 ? uint32_t(-v) : uint32_t(v);
        uint8_t first = static_cast<uint8_t>((v < 0 ? 0x40u : 0u) | (m & 0x3Fu));
        m >>= 6;
        if (m) first |= 0x80u;
        int n = 0;
        out[n++] = first;
        while (m) {
            uint8_t b = m & 0x7Fu;
            m >>= 7;
            if (m) b |= 0x80u;
            out[n++] = b;
        }
        cursor += n;
        return;
    }
    if (!bError && length - cursor >= MAX_VARINT_BYTES) {
        readIntInPlace(v);
        return;
    }
    uint8_t b;
    if (!getByte(b)) {
        v = 0;
        return;
    }
    const bool negative = (b & 0x40u) != 0;
    uint64_t m = b & 0x3Fu;
    bool more = (b & 0x80u) != 0;
    for (int i = 1; more && i < MAX_VARINT_BYTES; ++i) {
        if (!getByte(b)) {
            v = 0;
            return;
        }
        m |= uint64_t(b & 0x7Fu) << (6 + 7 * (i - 1));
        more = (b & 0x80u) != 0;
    }
    if (more || m > 0x7FFFFFFFu) {
        bError = true;
        v = 0;
        return;
    }
    v = negative ? -int32_t(m) : int32_t(m);
}

// ---------------------------------------------------------------------------------------
// Raw words and floats, least significant byte first

void Packet::doRawU32(uint32_t& v) {
    if (bWriting) {
        reserve(4);
        uint8_t* out = buffer.data() + cursor;
        out[0] = uint8_t(v);
        out[1] = uint8_t(v >> 8);
        out[2] = uint8_t(v >> 16);
        out[3] = uint8_t(v >> 24);
        cursor += 4;
        return;
    }
    if (!reserve(4)) {
        v = 0;
        return;
    }
    const uint8_t* in = buffer.data() + cursor;
    v = uint32_t(in[0]) | (uint32_t(in[1]) << 8) | (uint32_t(in[2]) << 16) | (uint32_t(in[3]) << 24);
    cursor += 4;
}

void Packet::doHalf(float& v) {
    if (bWriting) {
        const uint16_t h = floatToHalf(v);
        reserve(2);
        buffer[static_cast<size_t>(cursor)] = uint8_t(h);
        buffer[static_cast<size_t>(cursor) + 1] = uint8_t(h >> 8);
        cursor += 2;
        return;
    }
    if (!reserve(2)) {
        v = 0.0f;
        return;
    }
    const uint16_t h =
        static_cast<uint16_t>(buffer[static_cast<size_t>(cursor)] | (buffer[static_cast<size_t>(cursor) + 1] << 8));
    cursor += 2;
    v = halfToFloat(h);
    refuseNonFinite(v);
}

void Packet::doHalfVector(float* xyz) {
    doHalf(xyz[0]);
    doHalf(xyz[1]);
    doHalf(xyz[2]);
}

void Packet::doFloat(float& v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    doRawU32(bits);
    if (bWriting) return;
    std::memcpy(&v, &bits, 4);
    refuseNonFinite(v);
}

void Packet::refuseNonFinite(float& v) {
    if (!bFiniteNumbersOnly || std::isfinite(v)) return;
    v = 0.0f;
    bError = true;
}

void Packet::doDouble(double& v) {
    float f = static_cast<float>(v);
    doFloat(f);
    v = f;
}

void Packet::doBytes(void* memory, int32_t n) {
    if (n == 0) return;
    if (bWriting) {
        QOV_ASSERT(n > 0);
        reserve(n);
        std::memcpy(buffer.data() + cursor, memory, static_cast<size_t>(n));
        cursor += n;
        return;
    }
    if (!reserve(n)) {
        if (n > 0) std::memset(memory, 0, static_cast<size_t>(n));
        return;
    }
    std::memcpy(memory, buffer.data() + cursor, static_cast<size_t>(n));
    cursor += n;
}

void Packet::doAddress(NetAddress& a) {
    uint32_t host = a.hostAddress();
    doRawU32(host);
    uint8_t port[2] = {uint8_t(a.hostPort()), uint8_t(a.hostPort() >> 8)};
    doBytes(port, 2);
    if (bWriting) return;
    a = NetAddress(host, uint16_t(port[0] | (port[1] << 8)));
}

// ---------------------------------------------------------------------------------------
// Strings: doUInt byte count, then the scrambled bytes of the system's UTF-8

void Packet::doUString(WString& s, int32_t maxLength) {
    if (bWriting) {
        const bool cut = maxLength >= 0 && s.size() > static_cast<size_t>(maxLength);
        std::string bytes = wstringToUtf8(cut ? s.substr(0, static_cast<size_t>(maxLength)) : s);
        {
            const size_t length = bytes.size();
            // clang-format off
            QOV_ASSERT(length<BUFFERSIZE);
            // clang-format on
        }
        uint32_t n = static_cast<uint32_t>(bytes.size());
        doUInt(n);
        for (char& c : bytes) c = static_cast<char>(static_cast<uint8_t>(c) ^ STRING_SCRAMBLE);
        if (n > 0) doBytes(bytes.data(), static_cast<int32_t>(n));
        return;
    }
    s.clear();
    uint32_t n = 0;
    doUInt(n);
    if (bError) return;
    if (n >= static_cast<uint32_t>(BUFFERSIZE)) {
        bError = true;
        return;
    }
    char bytes[BUFFERSIZE];
    doBytes(bytes, static_cast<int32_t>(n));
    if (bError) return;
    size_t used = 0;
    // The text ends at the first zero byte, as the reader always has.
    while (used < n && (static_cast<uint8_t>(bytes[used]) ^ STRING_SCRAMBLE) != 0) {
        bytes[used] = static_cast<char>(static_cast<uint8_t>(bytes[used]) ^ STRING_SCRAMBLE);
        ++used;
    }
    s = utf8ToWString(std::string(bytes, used));
    // Malformed bytes widen to U+FFFD (3 bytes each): a text whose own UTF-8 would not fit
    // is refused, so that everything read can be written again without a fatal error.
    if ((maxLength >= 0 && s.size() > static_cast<size_t>(maxLength)) || wstringToUtf8(s).size() >= BUFFERSIZE) {
        bError = true;
        s.clear();
    }
}
