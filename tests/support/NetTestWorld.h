// What the network tests stand on: a fake clock, a network service with its own
// configuration, repeatable host and node identifiers, and a host subclass that records
// everything its role would be told.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ScopedFakeClock.h"
#include "config/MemoryIniFile.h"
#include "files/MemoryBlock.h"
#include "language/Language.h"
#include "net/NetConnection.h"
#include "net/NetHost.h"
#include "net/NetIdSource.h"
#include "net/NetTexts.h"
#include "net/QovNetwork.h"

// Identifiers from the shared generator's formula, from a fixed seed, so runs repeat.
inline uint32_t& testIdState() {
    static uint32_t state = 0;
    return state;
}
inline uint32_t repeatableNetId() {
    uint32_t& x = testIdState();
    const uint32_t x1 = x * 214013u + 2531011u;
    const uint32_t x2 = x1 * 214013u + 2531011u;
    x = x2;
    return (x2 & 0xFFFF0000u) | (x1 >> 16);
}

class NetTestWorld {
public:
    explicit NetTestWorld(bool emulateLocalhost = true) {
        testIdState() = 0;
        previousSource_ = setNetIdSource(&repeatableNetId);
        // The texts a host shows and sends: the compiled English ones, as on an English peer.
        previousTexts_ = setNetTextSource(
            [](int32_t id) { return Language::isValidTextId(id) ? Language::compiledSource().rows[0][id] : nullptr; });
        config.setBool(u"QovNetwork", u"bEmulateLocalhost", emulateLocalhost);
        network = std::make_unique<QovNetwork>(config, nullptr);
    }
    ~NetTestWorld() {
        setNetTextSource(previousTexts_);
        setNetIdSource(previousSource_);
    }
    NetTestWorld(const NetTestWorld&) = delete;
    NetTestWorld& operator=(const NetTestWorld&) = delete;

    void advance(double seconds) { clock->advanceSeconds(seconds); }

    ScopedFakeClock clock;
    MemoryIniFile config{MemoryBlock()};
    std::unique_ptr<QovNetwork> network;

private:
    NetIdSource previousSource_;
    NetTextSource previousTexts_;
};

// A host that records connections, refusals and messages; messages whose bytes are the
// keep-alive marker alone are counted but not kept.
class RecordingHost : public NetHost {
public:
    static constexpr uint8_t kKeepAlive = 0xEE;

    RecordingHost(bool server, const NetAddress& local, const WString& game = u"RaxVesperil", double version = 5.05,
                  const WString& player = u"")
        : NetHost(GAME_LAN, server, game, version, player) {
        connection = new NetConnection(local);
        bOwnsConnection = true;
        maxNodes = server ? 4 : 1;
    }

    void onConnect(Node* node) override { connected.push_back(node->name); }
    void onDisconnect(Node* node) override { disconnected.push_back(node->name); }
    void onRefused(const WString& text) override { refusals.push_back(text); }
    void handleMessage(Packet* message) override {
        std::vector<uint8_t> bytes(message->data(), message->data() + message->size());
        if (bytes.size() == 1 && bytes[0] == kKeepAlive) {
            ++keepAlives;
            return;
        }
        if (markNextMessageMalformed) {
            markNextMessageMalformed = false;
            message->setError();
        }
        messages.push_back(std::move(bytes));
    }

    // The packets are sized to what they hold: a default packet clears a large buffer, which
    // tests that send thousands of datagrams would pay for each.
    void sendKeepAlive() {
        Packet ping(0, 1);
        uint8_t marker = kKeepAlive;
        ping.doBytes(&marker, 1);
        sendToAll(ping);
    }
    void send(const std::vector<uint8_t>& bytes, Node* node = nullptr) {
        Packet message(0, static_cast<int32_t>(bytes.size()));
        if (!bytes.empty()) message.doBytes(const_cast<uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
        if (node)
            sendToPeer(message, node);
        else
            sendToAll(message);
    }

    std::vector<WString> connected, disconnected, refusals;
    std::vector<std::vector<uint8_t>> messages;
    int keepAlives = 0;
    bool markNextMessageMalformed = false;
};
