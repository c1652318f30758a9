// Byte layouts of the packet's field operations, round trips, housekeeping and the reading
// of hostile input (which must set the error, never abort and never read past the data).
#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "FatalTrap.h"
#include "wire/Crc32.h"
#include "wire/Packet.h"

namespace {
using Bytes = std::vector<uint8_t>;

Bytes contents(const Packet& p) { return Bytes(p.data(), p.data() + p.size()); }

std::string packetHex(const Bytes& b) {
    std::string s;
    char part[4];
    for (uint8_t v : b) {
        std::snprintf(part, sizeof part, s.empty() ? "%02X" : " %02X", v);
        s += part;
    }
    return s;
}

// Makes the packet read exactly these bytes.
void load(Packet& p, const Bytes& b) { p.loadForReading(b.data(), static_cast<int32_t>(b.size())); }
} // namespace

TEST(Packet, WrittenBytesMatchTheFormat) {
    struct Case {
        const char* what;
        std::function<void(Packet&)> write;
        Bytes expected;
    };
    auto u = [](uint32_t v) { return [v](Packet& p) mutable { p.doUInt(v); }; };
    auto i = [](int32_t v) { return [v](Packet& p) mutable { p.doInt(v); }; };
    auto h = [](float v) { return [v](Packet& p) mutable { p.doHalf(v); }; };
    const Case cases[] = {
        {"uint 0", u(0), {0x00}},
        {"uint 127", u(127), {0x7F}},
        {"uint 128", u(128), {0x80, 0x01}},
        {"uint 300", u(300), {0xAC, 0x02}},
        {"uint 2^31-1", u(0x7FFFFFFF), {0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        {"int 0", i(0), {0x00}},
        {"int -1", i(-1), {0x41}},
        {"int 63", i(63), {0x3F}},
        {"int 64", i(64), {0x80, 0x01}},
        {"int -64", i(-64), {0xC0, 0x01}},
        {"int 2^31-1", i(INT32_MAX), {0xBF, 0xFF, 0xFF, 0xFF, 0x0F}},
        {"half 0", h(0.0f), {0x00, 0x00}},
        {"half -0", h(-0.0f), {0x00, 0x00}},
        {"half 1e-6", h(1e-6f), {0x10, 0x00}},
        {"half -1e-6", h(-1e-6f), {0x10, 0x80}},
        {"half 3.1e-5", h(3.1e-5f), {0x10, 0x00}},
        {"half 200000", h(200000.0f), {0xEF, 0x7F}},
        {"half -200000", h(-200000.0f), {0xEF, 0xFF}},
        {"half 1", h(1.0f), {0x00, 0x3C}},
        {"half 0.5", h(0.5f), {0x00, 0x38}},
        {"half 65536", h(65536.0f), {0x00, 0x7C}},
        {"half 0.1", h(0.1f), {0x66, 0x2E}},
        {"half +inf", h(INFINITY), {0xEF, 0x7F}},
        {"raw u32",
         [](Packet& p) {
             uint32_t v = 0x11223344;
             p.doRawU32(v);
         },
         {0x44, 0x33, 0x22, 0x11}},
        {"bit, uint 300, bit",
         [](Packet& p) {
             uint8_t a = 1, b = 1;
             uint32_t v = 300;
             p.doBit(a, 0);
             p.doUInt(v);
             p.doBit(b, 0);
         },
         {0x03, 0xAC, 0x02}},
        {"nine bits",
         [](Packet& p) {
             for (int n = 0; n < 9; ++n) {
                 uint8_t bit = 1;
                 p.doBit(bit, 0);
             }
         },
         {0xFF, 0x01}},
        {"bits of a byte",
         [](Packet& p) {
             uint8_t v = 0xB5;
             p.doBits(v, 5);
         },
         {0x15}},
        {"bit number 3 of a value",
         [](Packet& p) {
             uint8_t v = 0x08;
             p.doBit(v, 3);
         },
         {0x01}},
        {"empty string",
         [](Packet& p) {
             WString s;
             p.doUString(s);
         },
         {0x00}},
        {"string",
         [](Packet& p) {
             WString s = u"A\u00e9";
             p.doUString(s);
         },
         {0x03, 'A' ^ Packet::STRING_SCRAMBLE, 0xC3 ^ Packet::STRING_SCRAMBLE, 0xA9 ^ Packet::STRING_SCRAMBLE}},
        {"string cut to maxLength",
         [](Packet& p) {
             WString s = u"abcdef";
             p.doUString(s, 2);
         },
         {0x02, 'a' ^ Packet::STRING_SCRAMBLE, 'b' ^ Packet::STRING_SCRAMBLE}},
        {"address 1.2.3.4:80",
         [](Packet& p) {
             NetAddress a(0x01020304, 80);
             p.doAddress(a);
         },
         {0x04, 0x03, 0x02, 0x01, 0x50, 0x00}},
        {"unresolved pointer slot",
         [](Packet& p) {
             QovBase* any = reinterpret_cast<QovBase*>(uintptr_t(0x12345678));
             p.doUnresolvedPointer(any);
         },
         {0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        Packet p(0, 4); // small on purpose: every writer must grow the buffer
        c.write(p);
        EXPECT_EQ(packetHex(contents(p)), packetHex(c.expected)) << c.what;
        EXPECT_FALSE(p.hasError()) << c.what;
    }
}

TEST(Packet, ValuesRoundTrip) {
    const uint32_t uints[] = {0, 1, 127, 128, 16383, 16384, 0x7FFFFFFF, 0xFFFFFFFF};
    const int32_t ints[] = {0, 1, -1, 63, -63, 64, -64, 8191, -8192, INT32_MAX, -INT32_MAX};
    const float halves[] = {1.0f, -1.0f, 0.5f, 65536.0f, -2.0f, 1024.0f, 3.0f / 8};
    Packet p(0, 0);
    for (uint32_t v : uints) p.doUInt(v);
    for (int32_t v : ints) p.doInt(v);
    for (float v : halves) p.doHalf(v);
    float f = -1234.5678f;
    p.doFloat(f);
    uint8_t bits = 0x5A;
    p.doBits(bits, 7);
    bool flag = true;
    p.doBool(flag);
    WString text = u"Spieler \u00fc\u4e2d\U0001F600";
    p.doUString(text, 32);
    uint8_t raw[3] = {9, 8, 7};
    p.doBytes(raw, 3);
    p.rewindToRead();

    for (uint32_t expected : uints) {
        uint32_t v = 12345;
        p.doUInt(v);
        EXPECT_EQ(v, expected);
    }
    for (int32_t expected : ints) {
        int32_t v = 12345;
        p.doInt(v);
        EXPECT_EQ(v, expected);
    }
    for (float expected : halves) {
        float v = 99;
        p.doHalf(v);
        EXPECT_EQ(v, expected);
    }
    float fr = 0;
    p.doFloat(fr);
    EXPECT_EQ(fr, f);
    uint8_t br = 0x80; // bits outside the transferred ones stay as they were
    p.doBits(br, 7);
    EXPECT_EQ(br, 0x80 | 0x5A);
    bool fl = false;
    p.doBool(fl);
    EXPECT_TRUE(fl);
    WString tr;
    p.doUString(tr, 32);
    EXPECT_TRUE(tr == text);
    uint8_t rr[3] = {};
    p.doBytes(rr, 3);
    EXPECT_EQ(std::memcmp(rr, raw, 3), 0);
    EXPECT_FALSE(p.hasError());
    EXPECT_FALSE(p.hasBytesLeft(1));
}

TEST(Packet, HalvesReadBackToTheirTruncatedValues) {
    const struct {
        Bytes bytes;
        float expected;
    } cases[] = {
        {{0xEF, 0x7F}, 129984.0f},
        {{0x66, 0x2E}, 0.0999755859375f},
        {{0x10, 0x00}, 3.0994415283203125e-5f},
        {{0x00, 0x00}, 0.0f},
        {{0x00, 0x80}, -std::ldexp(1.0f, -15)}, // a negative zero pattern is an ordinary
                                                // value
        {{0xFF, 0xFF}, -131008.0f},             // the top exponent is no infinity
    };
    for (const auto& c : cases) {
        Packet p(0, 0);
        load(p, c.bytes);
        float v = 7;
        p.doHalf(v);
        EXPECT_EQ(v, c.expected) << packetHex(c.bytes);
    }
}

// A message from a peer takes finite numbers only: a float or double that is not a number or
// an infinity sets the error and reads as 0, also in a part taken out of it; our own stored
// data keeps what it holds. Every half pattern is a finite number, so no half is refused.
TEST(Packet, AMessageFromAPeerRefusesANumberThatIsNotFinite) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::function<float(Packet&)> reads[] = {
        [](Packet& p) {
            float v = 7;
            p.doFloat(v);
            return v;
        },
        [](Packet& p) {
            double v = 7;
            p.doDouble(v);
            return static_cast<float>(v);
        },
    };
    for (const float bad : {std::nanf(""), inf, -inf}) {
        for (size_t r = 0; r < std::size(reads); ++r) {
            for (const bool fromPeer : {true, false}) {
                Packet written;
                float w = bad;
                written.doFloat(w);
                written.doFloat(w);
                written.rewindToRead();
                written.bFiniteNumbersOnly = fromPeer;
                auto part = written.extractSubPacket(4);
                const float first = reads[r](written);
                const float second = reads[r](*part);
                for (const float read : {first, second}) {
                    if (fromPeer)
                        EXPECT_EQ(read, 0.0f) << bad << " read " << r;
                    else
                        EXPECT_TRUE(std::isnan(bad) ? std::isnan(read) : read == bad) << bad << " read " << r;
                }
                EXPECT_EQ(written.hasError(), fromPeer) << bad << " read " << r;
                EXPECT_EQ(part->hasError(), fromPeer) << bad << " read " << r;
            }
        }
    }
    for (uint32_t h = 0; h <= 0xFFFF; ++h) {
        Packet p(0, 0);
        load(p, {uint8_t(h), uint8_t(h >> 8)});
        p.bFiniteNumbersOnly = true;
        float v = 7;
        p.doHalf(v);
        ASSERT_FALSE(p.hasError()) << h;
        ASSERT_TRUE(std::isfinite(v)) << h;
    }
}

TEST(Packet, DoubleTravelsAsFloatAndTheWriterKeepsTheRoundedValue) {
    Packet p;
    double d = 0.1;
    p.doDouble(d);
    EXPECT_EQ(d, double(0.1f));
    p.rewindToRead();
    double r = 0;
    p.doDouble(r);
    EXPECT_EQ(r, d);
}

TEST(Packet, ReadingSetsOnlyTheBitAskedFor) {
    Packet p(0, 0);
    load(p, {0x06});
    uint8_t v = 0xF0;
    p.doBit(v, 7); // stream bit 0 = 0
    EXPECT_EQ(v, 0x70);
    p.doBit(v, 0); // stream bit 1 = 1
    EXPECT_EQ(v, 0x71);
    bool b = false;
    p.doBool(b); // stream bit 2 = 1
    EXPECT_TRUE(b);
}

TEST(Packet, SignedZeroWithSignBitReadsAsZero) {
    Packet p(0, 0);
    load(p, {0x40});
    int32_t v = 5;
    p.doInt(v);
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(p.hasError());
}

TEST(Packet, StringOf1023BytesIsAcceptedAnd1024IsALocalBug) {
    Packet p;
    WString ok(1023, u'x');
    p.doUString(ok);
    WString tooLong(1024, u'x');
    try {
        p.doUString(tooLong);
        ADD_FAILURE() << "no fatal error";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.message), "Assertion failed.");
        EXPECT_EQ(testUtf8(fatal.report.statement), "length<BUFFERSIZE");
    }
    WString wide(342, u'\u4e2d'); // 3 UTF-8 bytes each: 1026 bytes, but cut to 341 units first
    p.doUString(wide, 341);
    p.rewindToRead();
    WString r;
    p.doUString(r);
    EXPECT_TRUE(r == ok);
    p.doUString(r, 341);
    EXPECT_EQ(r.size(), 341u);
    EXPECT_FALSE(p.hasError());
}

TEST(Packet, StringEndsAtItsFirstZeroByte) {
    const uint8_t s = Packet::STRING_SCRAMBLE;
    Packet p(0, 0);
    load(p, {0x03, uint8_t('a' ^ s), uint8_t(0 ^ s), uint8_t('b' ^ s), 0x01});
    WString r;
    p.doUString(r);
    EXPECT_TRUE(r == u"a");
    uint32_t after = 0;
    p.doUInt(after); // the whole counted string was consumed
    EXPECT_EQ(after, 1u);
}

TEST(Packet, RewindingNothingGivesAnEmptyReadingPacket) {
    Packet p;
    p.rewindToRead();
    EXPECT_EQ(p.getLength(), 0);
    EXPECT_EQ(p.size(), 0);
    EXPECT_FALSE(p.isWriting());
    EXPECT_FATAL(p.rewindToRead(), u"Assertion failed.");
}

TEST(Packet, WriterGrowsInsteadOfOverrunning) {
    Packet p(0, 3);
    for (uint32_t v = 0; v < 10000; ++v) p.doUInt(v);
    EXPECT_GE(p.getCapacity(), p.size());
    p.rewindToRead();
    for (uint32_t expected = 0; expected < 10000; ++expected) {
        uint32_t v = 0;
        p.doUInt(v);
        ASSERT_EQ(v, expected);
    }
    EXPECT_FALSE(p.hasError());
}

TEST(Packet, WriterBugsAreFatal) {
    Packet p;
    int32_t minimum = INT32_MIN;
    EXPECT_FATAL(p.doInt(minimum), u"Assertion failed.");
}

TEST(Packet, Crc32IsTheZlibChecksum) {
    EXPECT_EQ(computeCrc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(computeCrc32("", 0), 0u);
    Packet p;
    uint8_t bytes[11] = {'x', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'y'};
    p.doBytes(bytes, 11);
    EXPECT_EQ(p.crc32(1, 9), 0xCBF43926u);
    EXPECT_EQ(p.crc32(-5, -1), computeCrc32(bytes, 11)); // negative count: the whole contents
    EXPECT_EQ(p.crc32(0, 0), 0u);
    EXPECT_FALSE(p.hasError());
    EXPECT_EQ(p.crc32(5, 7), 0u); // past the contents
    EXPECT_TRUE(p.hasError());
}

// Long inputs take a folding path of their own on processors that can: its value must be
// zlib's for every length (whole blocks, the tail after them, the shortest folded input) and
// wherever the bytes start.
TEST(Packet, Crc32OfEveryLengthAndAlignmentIsZlibs) {
    Bytes bytes(1200);
    uint32_t state = 12345;
    for (uint8_t& b : bytes) {
        state = state * 1103515245u + 12345u;
        b = static_cast<uint8_t>(state >> 24);
    }
    for (size_t offset = 0; offset < 16; ++offset)
        for (size_t n = 0; n + offset <= bytes.size(); n += (n < 160 ? 1 : 7)) {
            const uint32_t expected = static_cast<uint32_t>(crc32_z(0, bytes.data() + offset, n));
            ASSERT_EQ(computeCrc32(bytes.data() + offset, n), expected) << "offset " << offset << ", length " << n;
        }
    const Bytes ones(4096, 0xFF);
    EXPECT_EQ(computeCrc32(ones.data(), ones.size()), static_cast<uint32_t>(crc32_z(0, ones.data(), ones.size())));
}

TEST(Packet, SubPacketsRangesAndAppend) {
    Packet src(Packet::FLAG_COMMANDS);
    uint8_t body[6] = {1, 2, 3, 4, 5, 6};
    src.doBytes(body, 6);
    src.sequence = 42;
    src.bMoreFragments = true;
    src.rewindToRead();

    auto sub = src.extractSubPacket(4);
    EXPECT_EQ(packetHex(contents(*sub)), "01 02 03 04");
    EXPECT_FALSE(sub->isWriting());
    EXPECT_EQ(sub->sequence, 42);
    EXPECT_TRUE(sub->bMoreFragments);
    EXPECT_EQ(sub->flags, Packet::FLAG_COMMANDS);
    EXPECT_EQ(src.getPosition(), 4);
    EXPECT_FALSE(src.hasError());

    auto tooMuch = src.extractSubPacket(3); // only 2 left
    EXPECT_TRUE(tooMuch->hasError());
    EXPECT_EQ(tooMuch->size(), 0);
    EXPECT_TRUE(src.hasError());

    auto joined = std::make_unique<Packet>(Packet::FLAG_COMMANDS, 16);
    uint32_t word = 0xAABBCCDD;
    joined->doRawU32(word);
    joined->writeRange(*sub, 1, 2);
    EXPECT_EQ(joined->getPosition(), 6);
    EXPECT_FALSE(joined->hasError());
    EXPECT_EQ(packetHex(contents(*joined)), "DD CC BB AA 02 03");
    Packet outside(0, 16);
    outside.doRawU32(word);
    outside.writeRange(*sub, 3, 2);
    EXPECT_TRUE(outside.hasError());
    EXPECT_EQ(outside.size(), 4);

    // Into a packet used before: its bytes, header and lookups are the new ones alone.
    Packet reused(0, 64);
    reused.doRawU32(word);
    reused.sequence = 9;
    reused.bReferencePointers = true;
    reused.bFiniteNumbersOnly = true;
    reused.resetForReuse();
    EXPECT_TRUE(reused.isWriting());
    EXPECT_EQ(reused.size(), 0);
    EXPECT_EQ(reused.sequence, -1);
    EXPECT_FALSE(reused.bReferencePointers);
    EXPECT_FALSE(reused.bFiniteNumbersOnly);
    Packet source;
    source.doBytes(body, 6);
    source.sequence = 42;
    source.rewindToRead();
    source.extractSubPacket(2, reused);
    source.extractSubPacket(3, reused);
    EXPECT_EQ(packetHex(contents(reused)), "03 04 05");
    EXPECT_EQ(reused.getCapacity(), 64);
    EXPECT_EQ(reused.sequence, 42);
    EXPECT_FALSE(reused.hasError());

    Packet target(0, 0);
    target.rewindToRead(); // empty and reading: appending turns it into a writer with the header
    sub->appendTo(target);
    joined->appendTo(target);
    EXPECT_TRUE(target.isWriting());
    EXPECT_EQ(target.sequence, 42); // the first source's header came along
    EXPECT_EQ(packetHex(contents(target)), "01 02 03 04 DD CC BB AA 02 03");
}

TEST(Packet, AppendingJoinsFragments) {
    Packet a, b;
    uint32_t x = 1, y = 2;
    a.doRawU32(x);
    a.sequence = 7;
    b.doRawU32(y);
    Packet message(0, 2);
    a.appendTo(message);
    b.appendTo(message);
    EXPECT_TRUE(message.isWriting());
    EXPECT_EQ(message.sequence, 7);
    EXPECT_EQ(packetHex(contents(message)), "01 00 00 00 02 00 00 00");
}

TEST(Packet, HostileInputSetsTheErrorAndNeverAborts) {
    const uint8_t s = Packet::STRING_SCRAMBLE;
    struct Case {
        const char* what;
        Bytes bytes;
        std::function<void(Packet&)> read;
    };
    auto readUInt = [](Packet& p) {
        uint32_t v = 1;
        p.doUInt(v);
        EXPECT_EQ(v, 0u);
    };
    auto readInt = [](Packet& p) {
        int32_t v = 1;
        p.doInt(v);
        EXPECT_EQ(v, 0);
    };
    auto readString = [](Packet& p) {
        WString v = u"old";
        p.doUString(v);
        EXPECT_TRUE(v.empty());
    };
    const Case cases[] = {
        {"uint from nothing", {}, readUInt},
        {"truncated uint", {0x80, 0x80}, readUInt},
        {"uint of 6 bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, readUInt},
        {"uint above 32 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x10}, readUInt},
        {"truncated int", {0xC0}, readInt},
        {"int of 6 bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, readInt},
        {"int magnitude 2^31", {0x80, 0x80, 0x80, 0x80, 0x10}, readInt},
        {"half from one byte",
         {0x3C},
         [](Packet& p) {
             float v = 1;
             p.doHalf(v);
             EXPECT_EQ(v, 0.0f);
         }},
        {"raw word from 3 bytes",
         {1, 2, 3},
         [](Packet& p) {
             uint32_t v = 1;
             p.doRawU32(v);
             EXPECT_EQ(v, 0u);
         }},
        {"double from 2 bytes",
         {1, 2},
         [](Packet& p) {
             double v = 1;
             p.doDouble(v);
             EXPECT_EQ(v, 0.0);
         }},
        {"bytes past the end",
         {1, 2},
         [](Packet& p) {
             uint8_t v[3] = {7, 7, 7};
             p.doBytes(v, 3);
             EXPECT_EQ(v[0] + v[1] + v[2], 0);
         }},
        {"address from 5 bytes",
         {1, 2, 3, 4, 5},
         [](Packet& p) {
             NetAddress a;
             p.doAddress(a);
         }},
        {"bit from nothing",
         {},
         [](Packet& p) {
             uint8_t v = 0xFF;
             p.doBit(v, 0);
             EXPECT_EQ(v, 0xFE);
         }},
        {"string of 1024 bytes", {0x80, 0x08}, readString},
        {"string of 2^31 bytes", {0x80, 0x80, 0x80, 0x80, 0x08}, readString},
        {"string longer than the data", {0x05, uint8_t('a' ^ s), uint8_t('b' ^ s)}, readString},
        // 400 malformed bytes decode to 400 U+FFFD, 1200 bytes when written: a text that
        // could not be sent on again (a relayed name or message would end the program).
        {"string that could not be written again",
         [] {
             Bytes b{0x90, 0x03};
             b.insert(b.end(), 400, uint8_t(0xFF ^ s));
             return b;
         }(),
         readString},
        {"string over maxLength",
         {0x03, uint8_t('a' ^ s), uint8_t('b' ^ s), uint8_t('c' ^ s)},
         [](Packet& p) {
             WString v;
             p.doUString(v, 2);
             EXPECT_TRUE(v.empty());
         }},
        {"sub-packet longer than the data", {1, 2}, [](Packet& p) { EXPECT_TRUE(p.extractSubPacket(3)->hasError()); }},
        {"negative sub-packet", {1, 2}, [](Packet& p) { EXPECT_TRUE(p.extractSubPacket(-1)->hasError()); }},
    };
    for (const Case& c : cases) {
        Packet p(0, 0);
        load(p, c.bytes);
        c.read(p);
        EXPECT_TRUE(p.hasError()) << c.what;
        // The error is sticky: later reads yield nothing, even where bytes would fit.
        uint32_t later = 9;
        p.doUInt(later);
        EXPECT_EQ(later, 0u) << c.what;
        EXPECT_TRUE(p.hasError()) << c.what;
    }
}

// Integers are decoded straight from the buffer when five bytes are left and byte by byte
// otherwise: both ways read the same value, consume the same bytes and refuse the same input.
TEST(Packet, IntegersReadTheSameNearTheEndAndFarFromIt) {
    const Bytes encodings[] = {{0x00}, {0x7F}, {0x80, 0x01}, {0xFF, 0xFF, 0x03}, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F},
                               {0xC1, 0x80, 0x01}, {0xBF, 0xFF, 0xFF, 0xFF, 0x0F}, {0x80, 0x80, 0x80, 0x80, 0x1F}};
    for (const Bytes& encoding : encodings) {
        for (bool asInt : {false, true}) {
            uint32_t values[2] = {};
            int32_t positions[2] = {};
            bool errors[2] = {};
            for (int padded = 0; padded < 2; ++padded) {
                Bytes bytes = encoding;
                if (padded) bytes.insert(bytes.end(), 5, uint8_t(0x55));
                Packet p(0, 0);
                load(p, bytes);
                if (asInt) {
                    int32_t v = 0;
                    p.doInt(v);
                    values[padded] = uint32_t(v);
                } else {
                    p.doUInt(values[padded]);
                }
                positions[padded] = p.getPosition();
                errors[padded] = p.hasError();
            }
            const std::string what = packetHex(encoding) + (asInt ? " int" : " uint");
            EXPECT_EQ(values[0], values[1]) << what;
            EXPECT_EQ(positions[0], positions[1]) << what;
            EXPECT_EQ(errors[0], errors[1]) << what;
        }
    }
}

TEST(Packet, BytesLeftAndReuse) {
    Packet p(0, 0);
    load(p, {1, 2, 3});
    EXPECT_TRUE(p.hasBytesLeft(3));
    EXPECT_FALSE(p.hasBytesLeft(4));
    EXPECT_FALSE(p.hasBytesLeft(-1));
    uint8_t v[3];
    p.doBytes(v, 3);
    EXPECT_TRUE(p.hasBytesLeft(0));
    EXPECT_FALSE(p.hasBytesLeft(1));
    p.doBytes(v, 1);
    EXPECT_TRUE(p.hasError());
    p.resetToWrite();
    EXPECT_FALSE(p.hasError());
    EXPECT_TRUE(p.isWriting());
    EXPECT_EQ(p.size(), 0);
}
