#include <gtest/gtest.h>

#include <string>

#include "EngineTestEnvironment.h"
#include "FatalTrap.h"
#include "NetTestWorld.h"
#include "core/Qov.h"
#include "net/QovNetwork.h"

namespace {

std::vector<uint8_t> bytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::string popText(QovNetwork& network, const NetAddress& own, NetAddress* from = nullptr) {
    uint8_t buffer[64];
    int32_t size = 0;
    NetAddress sender;
    if (!network.popEmulatedPacket(sender, buffer, sizeof buffer, size, own)) return "<none>";
    if (from) *from = sender;
    return std::string(buffer, buffer + size);
}

void push(QovNetwork& network, const std::string& text, const NetAddress& from, const NetAddress& to) {
    const std::vector<uint8_t> bytes = bytesOf(text);
    network.pushEmulatedPacket(bytes.data(), static_cast<int32_t>(bytes.size()), from, to);
}

} // namespace

TEST(QovNetwork, NamesSocketErrors) {
    EXPECT_EQ(testUtf8(QovNetwork::getWSAErrorString(10035)), "WSAEWOULDBLOCK");
    EXPECT_EQ(testUtf8(QovNetwork::getWSAErrorString(10004)), "WSAEINTR");
    EXPECT_EQ(testUtf8(QovNetwork::getWSAErrorString(10112)), "WSAEREFUSED");
    EXPECT_EQ(testUtf8(QovNetwork::getWSAErrorString(11001)), "WSAHOST_NOT_FOUND");
    EXPECT_EQ(testUtf8(QovNetwork::getWSAErrorString(11024)), "WSA_QOS_EUNKOWNPSOBJ");
    EXPECT_EQ(testUtf8(QovNetwork::getWSAErrorString(11031)), "WSA_QOS_RESERVED_PETYPE");
    for (int32_t unknown : {0, 10000, 10072, 11000, 11032, 12345})
        EXPECT_EQ(QovNetwork::getWSAErrorString(unknown), u"");
}

TEST(QovNetwork, EngineAddsItsSettingsAndLogsUnknownErrorCodes) {
    EngineTestEnvironment env;
    env.writeStaticConfig();
    {
        Qov engine(nullptr, nullptr);
        ASSERT_TRUE(engine.pQovNetwork);
        EXPECT_TRUE(engine.pQovNetwork->bEmulateLocalhost);
        EXPECT_TRUE(engine.pConfig->getBool(u"QovNetwork", u"bEmulateLocalhost"));
        EXPECT_FALSE(engine.pQovNetwork->bRecordGames);
        EXPECT_TRUE(engine.pConfig->hasKey(u"QovNetwork", u"bRecordGames"));
        EXPECT_FALSE(engine.pConfig->getBool(u"QovNetwork", u"bRecordGames"));
        EXPECT_EQ(QovNetwork::instance(), engine.pQovNetwork.get());
        QovNetwork::getWSAErrorString(12345);
    }
    bool logged = false;
    for (const std::string& line : env.logLines())
        logged |=
            EngineTestEnvironment::unstamped(line) == "QovNetwork::getWSAErrorString(): Unknown WSA error: 00003039";
    EXPECT_TRUE(logged);
    EXPECT_EQ(QovNetwork::instance(), nullptr);
}

TEST(QovNetwork, PopsByExactDestinationInPushOrder) {
    NetTestWorld world;
    QovNetwork& network = *world.network;
    const NetAddress a(0x7F000001, 1), b(0x7F000001, 2), c(0x7F000001, 3), otherHost(0x7F000002, 1);
    push(network, "first", a, b);
    push(network, "for c", a, c);
    push(network, "second", c, b);
    push(network, "other host", a, otherHost);

    NetAddress from;
    EXPECT_EQ(popText(network, b, &from), "first");
    EXPECT_EQ(from, a);
    EXPECT_EQ(popText(network, b, &from), "second");
    EXPECT_EQ(from, c);
    EXPECT_EQ(popText(network, b), "<none>");
    EXPECT_EQ(network.emulatedQueue.size(), 2u); // the ones for c and the other host stay
    network.flushEmulatedPackets(c);
    EXPECT_EQ(popText(network, c), "<none>");
    EXPECT_EQ(popText(network, otherHost), "other host");
}

TEST(QovNetwork, EmulatedDatagramsExpireAfterOneSecond) {
    NetTestWorld world;
    QovNetwork& network = *world.network;
    const NetAddress a(0x7F000001, 1), b(0x7F000001, 2);
    push(network, "old", a, b);
    world.advance(0.5);
    push(network, "younger", a, b);
    world.advance(1.0); // "old" is now 1.5 s old, "younger" 1.0 s
    EXPECT_EQ(popText(network, b), "younger");
    EXPECT_TRUE(network.emulatedQueue.empty());
}
