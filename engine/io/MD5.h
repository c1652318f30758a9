// MD5 message digests (RFC 1321), with which saved games, compressed user-data files and
// the network test's reply are checked for damage.
#pragma once

#include <array>
#include <cstdint>

using Md5Digest = std::array<uint8_t, 16>;

// A digest context. Starts in the standard's initial state; feed it with update, take the
// digest with final (which leaves the context in the initial state again).
class MD5 {
public:
    MD5();

    // Adds count bytes; a count of 0 or less adds nothing.
    void update(const void* data, int32_t count);
    // Pads, writes the 16-byte digest and starts over.
    void final(uint8_t digest[16]);
    // Runs the compression function over one 64-byte block (no padding, no counting).
    void transform(const uint8_t block[64]);

private:
    void reset();

    uint64_t bitCount = 0;
    uint32_t state[4] = {};
    uint8_t buffer[64] = {};
};

// MD5 of the block.
Md5Digest md5OfBlock(const void* data, int32_t size);

// MD5 of the value's four bytes, low byte first, followed by the block: a digest that only
// matches when writer and reader mix in the same value.
Md5Digest md5Digest(uint32_t value, const void* data, int32_t size);

// True when the two 16-byte digests are equal. Either may point into a file's bytes.
bool md5Equals(const uint8_t* a, const uint8_t* b);
