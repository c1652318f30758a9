#include <gtest/gtest.h>

#include "FatalTrap.h"
#include "wire/NetAddress.h"

TEST(NetAddress, ReadsHostAndPortFromText) {
    const struct {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u"10.0.0.7:2300", u"10.0.0.7:2300"},     {u"10.0.0.7", u"10.0.0.7:0"},      {u"localhost:5", u"127.0.0.1:5"},
        {u"127.0.0.1:23016", u"127.0.0.1:23016"}, {u"1.2.3.4:80abc", u"1.2.3.4:80"},
    };
    for (const auto& c : cases) {
        NetAddress address;
        EXPECT_TRUE(address.setFromText(c.text)) << testUtf8(c.text);
        EXPECT_EQ(testUtf8(address.toString()), testUtf8(c.expected));
        EXPECT_EQ(testUtf8(NetAddress(WString(c.text)).toString()), testUtf8(c.expected));
    }
}

TEST(NetAddress, AHostThatDoesNotResolveIsReportedNotReplaced) {
    NetAddress address(0x0A000007, 99);
    EXPECT_FALSE(address.setFromText(u"no-such-host.invalid:5"));
    EXPECT_EQ(testUtf8(address.toString()), "0.0.0.0:0");
    EXPECT_FALSE(address.setBoth(5, u""));
    EXPECT_EQ(testUtf8(NetAddress(u"no-such-host.invalid", 7).toString()), "0.0.0.0:0");
}

TEST(NetAddress, ComparesAddressAndPortAndKnowsBroadcasts) {
    const NetAddress a(0x7F000001, 1), samePort(0x7F000001, 1), otherPort(0x7F000001, 2);
    EXPECT_TRUE(a == samePort);
    EXPECT_FALSE(a == otherPort);
    EXPECT_TRUE(a.sameHost(otherPort));
    EXPECT_TRUE(NetAddress(0xFFFFFFFF, 23016).isBroadcast());
    EXPECT_TRUE(NetAddress(0xC0A801FF, 23016).isBroadcast());
    EXPECT_FALSE(a.isBroadcast());
}
