#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "io/MD5.h"

namespace {

std::string hex(const Md5Digest& digest) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t byte : digest) {
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

Md5Digest md5OfText(const std::string& text) { return md5OfBlock(text.data(), static_cast<int32_t>(text.size())); }

} // namespace

TEST(Md5, Rfc1321TestSuite) {
    const struct {
        const char* message;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(hex(md5OfText(c.message)), c.digest) << c.message;
}

TEST(Md5, PiecewiseUpdatesMatchOneBlock) {
    std::string message;
    for (int i = 0; i < 1000; ++i) message += static_cast<char>(i * 7);
    Md5Digest whole = md5OfText(message);

    for (size_t step : {size_t(1), size_t(55), size_t(63), size_t(64), size_t(65)}) {
        MD5 context;
        for (size_t at = 0; at < message.size(); at += step) {
            context.update(message.data() + at, static_cast<int32_t>(std::min(step, message.size() - at)));
            context.update(message.data(), 0);
            context.update(message.data(), -5);
        }
        Md5Digest digest;
        context.final(digest.data());
        EXPECT_EQ(hex(digest), hex(whole)) << step;

        // final starts the context over.
        context.update("abc", 3);
        context.final(digest.data());
        EXPECT_EQ(hex(digest), "900150983cd24fb0d6963f7d28e17f72");
    }
}

TEST(Md5, DigestMixesInTheValueLowByteFirst) {
    const uint8_t zeros[4] = {};
    EXPECT_EQ(hex(md5Digest(0, nullptr, 0)), hex(md5OfBlock(zeros, 4)));
    EXPECT_EQ(hex(md5Digest(0, nullptr, 0)), "f1d3ff8443297732862df21dc4e57262");

    EXPECT_EQ(hex(md5Digest(1, "abc", 3)), hex(md5OfText(std::string("\x01\x00\x00\x00", 4) + "abc")));
    EXPECT_EQ(hex(md5Digest(0x04030201, "data", 4)), hex(md5OfText("\x01\x02\x03\x04"
                                                                   "data")));
}

TEST(Md5, EqualsComparesAllSixteenBytes) {
    Md5Digest a = md5OfText("abc");
    Md5Digest b = a;
    EXPECT_TRUE(md5Equals(a.data(), b.data()));
    b[15] ^= 1;
    EXPECT_FALSE(md5Equals(a.data(), b.data()));
    b = a;
    b[0] ^= 0x80;
    EXPECT_FALSE(md5Equals(a.data(), b.data()));
}
