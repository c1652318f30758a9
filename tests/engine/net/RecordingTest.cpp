// A client role records the messages it handles; a playback client role fed from the file
// rebuilds the same game at the recorded pace, and a damaged or foreign recording ends the
// playback cleanly instead of crashing, hanging or ending the program.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FatalTrap.h"
#include "LoopbackAddress.h"
#include "NetTestWorld.h"
#include "ReplicaGame.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "base/Text.h"
#include "net/NetPlayback.h"
#include "net/NetRecorder.h"
#include "net/RecordingFormat.h"

namespace {

constexpr double kFrame = 0.01;

// A client that counts the messages it handles and the game time at which it handles them,
// and (when given a path) starts recording once its server has accepted it: the moment it
// knows its host identifier, before the initial state arrives.
class CountingClient : public ReplicaClient {
public:
    explicit CountingClient(int32_t gameType, const WString& recordTo = u"")
        : ReplicaClient(gameType), recordTo_(recordTo) {}
    void onConnect(Node* peer) override {
        ReplicaClient::onConnect(peer);
        if (!recordTo_.empty()) {
            headerUID = hostUID;
            headerRandom = random;
            startRecording(recordTo_);
        }
    }
    void handleMessage(Packet* message) override {
        handledAt.push_back(QovNetwork::currentTime());
        ReplicaClient::handleMessage(message);
    }
    std::vector<double> handledAt;
    uint32_t headerUID = 0;
    NetRandom headerRandom;

private:
    WString recordTo_;
};

// Ticks the roles once per frame of game time until the predicate holds (at most `limit`
// frames); returns the frames ticked.
template <typename Done>
int runFrames(NetTestWorld& world, std::initializer_list<NetRole*> roles, int limit, Done done) {
    int n = 0;
    for (; n < limit && !done(); ++n) {
        world.advance(kFrame);
        for (NetRole* role : roles) role->tick(QovNetwork::currentTime(), kFrame);
    }
    return n;
}

// The bytes of a recording, built field by field so that cases can damage any of them.
struct RecordingBytes {
    std::string name = "RaxVesperil";
    std::string version = "5.05zvd";
    uint32_t hostUID = 0x12345678;
    double interval = 0.05;
    uint32_t randomSize = 2500;
    NetRandom random;
    std::string records;

    RecordingBytes() { random.seed(77); }

    std::string header() const {
        std::string bytes(recording::kHeaderBytes, '\0');
        auto* p = reinterpret_cast<uint8_t*>(bytes.data());
        bytes.replace(0, std::min<size_t>(name.size(), 32), name.substr(0, 32));
        bytes.replace(32, std::min<size_t>(version.size(), 16), version.substr(0, 16));
        recording::putU32(p + recording::kHostUidOffset, hostUID);
        recording::putF64(p + recording::kIntervalOffset, interval);
        recording::putU32(p + recording::kRandomSizeOffset, randomSize);
        uint8_t state[NetRandom::STATE_SIZE];
        random.saveState(state);
        bytes.replace(recording::kRandomOffset, sizeof state, reinterpret_cast<const char*>(state), sizeof state);
        return bytes;
    }
    static std::string f64(double v) {
        std::string out(8, '\0');
        recording::putF64(reinterpret_cast<uint8_t*>(out.data()), v);
        return out;
    }
    static std::string u32(uint32_t v) {
        std::string out(4, '\0');
        recording::putU32(reinterpret_cast<uint8_t*>(out.data()), v);
        return out;
    }
    RecordingBytes& record(double time, const std::string& message) {
        records += f64(time) + u32(static_cast<uint32_t>(message.size())) + message;
        return *this;
    }
    RecordingBytes& raw(const std::string& bytes) {
        records += bytes;
        return *this;
    }
    std::string file() const { return header() + records; }
};

} // namespace

TEST(Recording, AClientSessionPlaysBackToTheSameGame) {
    TempFolder folder;
    const std::string path = folder.file("crash.RaxVesperil.net");
    std::vector<std::string> recordedDump;
    std::vector<double> recordedAt;
    uint32_t recordedUID = 0;
    NetRandom recordedRandom;
    {
        NetTestWorld world;
        ReplicaServer server(NetHost::GAME_LAN, 0.001);
        server.connection = new NetConnection(kLocalhost);
        server.bOwnsConnection = true;
        server.start();
        CountingClient client(NetHost::GAME_LAN, utf8ToWString(path));
        client.connection = new NetConnection(kLocalhost);
        client.bOwnsConnection = true;
        client.random.seed(4242); // so that the header's state is one the playback must take over
        client.start(server.connection->address);
        // Long enough for the server's choices (60 frames) to end and everything to arrive.
        runFrames(world, {&server, &client}, 100, [] { return false; });
        ASSERT_TRUE(client.netRecorder && client.netRecorder->isOpen());
        ASSERT_FALSE(client.bFirstMessage);
        recordedDump = dumpRole(client);
        ASSERT_EQ(recordedDump, dumpRole(server));
        recordedAt = client.handledAt;
        recordedUID = client.headerUID;
        recordedRandom = client.headerRandom;
        EXPECT_NE(recordedUID, 0u);
        ASSERT_GT(recordedDump.size(), 10u);
    }

    const std::string bytes = readFileBytes(path);
    ASSERT_GT(bytes.size(), size_t(recording::kHeaderBytes));
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    EXPECT_EQ(bytes.substr(0, 32), std::string("RaxVesperil") + std::string(21, '\0'));
    EXPECT_EQ(bytes.substr(32, 16), std::string("5.05zvd") + std::string(9, '\0'));
    EXPECT_EQ(recording::getU32(p + 48), recordedUID);
    EXPECT_EQ(recording::getF64(p + 52), 0.001);
    EXPECT_EQ(recording::getU32(p + 60), 2500u);

    // Played back in another session, later in game time, with another tick interval given.
    NetTestWorld world;
    world.advance(1000.0);
    CountingClient playback(NetHost::GAME_PLAYBACK);
    playback.startPlayback(utf8ToWString(path));
    EXPECT_EQ(playback.hostUID, recordedUID);
    EXPECT_EQ(playback.tickInterval, 0.001);
    EXPECT_EQ(std::vector<uint32_t>(std::begin(playback.random.mt), std::end(playback.random.mt)),
              std::vector<uint32_t>(std::begin(recordedRandom.mt), std::end(recordedRandom.mt)));
    EXPECT_EQ(playback.random.mti, recordedRandom.mti);

    const int frames = runFrames(world, {&playback}, 1000, [&] { return playback.quitReason != 0; });
    EXPECT_LT(frames, 1000);
    EXPECT_EQ(playback.quitReason, NetRole::QUIT_PLAYBACK_FINISHED);
    EXPECT_EQ(testUtf8(playback.getQuitReasonText()), "Playback finished.");
    EXPECT_TRUE(playback.nodes.empty()) << "a playback never connects";
    EXPECT_EQ(dumpRole(playback), recordedDump);
    // Every recorded message was handled again, none before its recorded distance from the first.
    ASSERT_EQ(playback.handledAt.size(), recordedAt.size());
    for (size_t i = 1; i < recordedAt.size(); ++i)
        EXPECT_GE(playback.handledAt[i] - playback.handledAt[0], recordedAt[i] - recordedAt[0] - 1e-9) << i;
}

// Held, the fast-forward key plays a recorded game back to the same game in a fraction of the
// frames it took: the playback's role runs several ticks a frame, each taking its message.
TEST(Recording, FastForwardReplaysTheSameGameInAFractionOfItsTime) {
    TempFolder folder;
    const std::string path = folder.file("crash.RaxVesperil.net");
    std::vector<std::string> recordedDump;
    int recordedFrames = 0;
    {
        NetTestWorld world;
        ReplicaServer server(NetHost::GAME_LAN, 0.001);
        server.connection = new NetConnection(kLocalhost);
        server.bOwnsConnection = true;
        server.start();
        CountingClient client(NetHost::GAME_LAN, utf8ToWString(path));
        client.connection = new NetConnection(kLocalhost);
        client.bOwnsConnection = true;
        client.start(server.connection->address);
        recordedFrames = runFrames(world, {&server, &client}, 200, [] { return false; });
        recordedDump = dumpRole(client);
        ASSERT_EQ(recordedDump, dumpRole(server));
    }
    static bool fastForward = false;
    NetPlayback::setFastForwardKeySource([] { return fastForward; });
    const auto playBack = [&](bool held, std::vector<std::string>& dump) {
        fastForward = held;
        NetTestWorld world;
        CountingClient playback(NetHost::GAME_PLAYBACK);
        playback.startPlayback(utf8ToWString(path));
        const int frames = runFrames(world, {&playback}, 1000, [&] { return playback.quitReason != 0; });
        EXPECT_EQ(playback.quitReason, NetRole::QUIT_PLAYBACK_FINISHED);
        dump = dumpRole(playback);
        return frames;
    };
    std::vector<std::string> normalDump, fastDump;
    const int normal = playBack(false, normalDump);
    const int fast = playBack(true, fastDump);
    NetPlayback::setFastForwardKeySource(nullptr);
    EXPECT_EQ(normalDump, recordedDump);
    EXPECT_EQ(fastDump, recordedDump);
    EXPECT_LE(normal, recordedFrames);
    EXPECT_LE(fast * 3, normal) << "fast forward: " << fast << " frames, at its pace " << normal;
}

// Messages come at their recorded spacing, one per call however close their times are, and
// while the fast-forward key is held the next one is due at once.
TEST(Recording, MessagesComeAtTheirRecordedSpacing) {
    TempFolder folder;
    const std::string path = folder.file("paced.net");
    writeFileBytes(path, RecordingBytes()
                             .record(100.0, "a")
                             .record(100.5, "b")
                             .record(101.0, "c")
                             .record(101.5, "d")
                             .record(101.5, "e")
                             .file());
    NetTestWorld world;
    world.advance(7.0);
    NetPlayback playback(utf8ToWString(path));
    uint32_t uid = 0;
    double interval = 0.0;
    NetRandom random;
    ASSERT_TRUE(playback.playbackHeader(uid, interval, random));
    const auto next = [&]() -> std::string {
        std::unique_ptr<Packet> packet = playback.nextPacket();
        return packet ? std::string(reinterpret_cast<const char*>(packet->data()), size_t(packet->size())) : "-";
    };
    EXPECT_EQ(next(), "a") << "the first message is due at once";
    EXPECT_EQ(next(), "-");
    world.advance(0.49);
    EXPECT_EQ(next(), "-");
    world.advance(0.01);
    EXPECT_EQ(next(), "b");
    world.advance(0.5);
    static bool fastForward = false;
    NetPlayback::setFastForwardKeySource([] { return fastForward; });
    fastForward = true;
    EXPECT_EQ(next(), "c");
    EXPECT_EQ(next(), "d") << "held fast forward: due at once";
    fastForward = false;
    EXPECT_EQ(next(), "e") << "recorded at the same time as the one before";
    NetPlayback::setFastForwardKeySource(nullptr);
    EXPECT_EQ(next(), "-");
    EXPECT_TRUE(playback.isFinished());
}

// Each damaged or foreign recording is played through a playback client: it ends with
// "Playback finished." after the messages that were whole, and a header that fails any check
// leaves the role as it was.
TEST(Recording, DamagedRecordingsEndThePlaybackCleanly) {
    static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    static constexpr double inf = std::numeric_limits<double>::infinity();
    const auto with = [](auto change) {
        RecordingBytes bytes;
        change(bytes);
        return bytes.file();
    };
    const auto header = [](auto change) {
        RecordingBytes bytes;
        change(bytes);
        return bytes.record(5.0, "").file();
    };
    const std::string good = RecordingBytes().record(5.0, "").record(5.1, "").file();
    std::string noZero = header([](RecordingBytes&) {});
    noZero.replace(11, 21, std::string(21, 'x'));
    std::string badIndex = good;
    RecordingBytes::u32(626).copy(&badIndex[recording::kRandomOffset + 624 * 4], 4);
    std::string negativeIndex = good;
    RecordingBytes::u32(0x80000000u).copy(&negativeIndex[recording::kRandomOffset + 624 * 4], 4);

    struct Case {
        const char* name;
        std::optional<std::string> bytes; // none: no file at all
        bool headerTaken;
        size_t messages;
    };
    const Case cases[] = {
        {"no file", std::nullopt, false, 0},
        {"empty file", "", false, 0},
        {"header cut short", good.substr(0, 2000), false, 0},
        {"header only", RecordingBytes().file(), true, 0},
        {"first time, no length", RecordingBytes().raw(RecordingBytes::f64(5.0)).file(), true, 0},
        {"first time cut short", RecordingBytes().raw("\0\0\0").file(), true, 0},
        {"a whole session", good, true, 2},
        {"name with garbage after its zero byte",
         header([](RecordingBytes& b) { b.name = std::string("RaxVesperil\0garbage", 19); }), true, 1},
        {"another game", header([](RecordingBytes& b) { b.name = "OtherGame"; }), false, 0},
        {"name without a zero byte", noZero, false, 0},
        {"another version", header([](RecordingBytes& b) { b.version = "5.04zvd"; }), false, 0},
        {"random state of another size", header([](RecordingBytes& b) { b.randomSize = 2496; }), false, 0},
        {"random index past 625", badIndex, false, 0},
        {"negative random index", negativeIndex, false, 0},
        {"zero interval", header([](RecordingBytes& b) { b.interval = 0.0; }), false, 0},
        {"negative interval", header([](RecordingBytes& b) { b.interval = -0.05; }), false, 0},
        {"NaN interval", header([](RecordingBytes& b) { b.interval = nan; }), false, 0},
        {"infinite interval", header([](RecordingBytes& b) { b.interval = inf; }), false, 0},
        {"interval lost in the clock's rounding", header([](RecordingBytes& b) { b.interval = 1e-300; }), false, 0},
        {"huge length", with([](RecordingBytes& b) { b.raw(RecordingBytes::f64(5.0) + RecordingBytes::u32(~0u)); }),
         true, 0},
        {"length over 2^31",
         with([](RecordingBytes& b) { b.raw(RecordingBytes::f64(5.0) + RecordingBytes::u32(0x80000010u) + "abc"); }),
         true, 0},
        {"record cut inside its bytes", with([](RecordingBytes& b) {
             b.record(5.0, "").raw(RecordingBytes::f64(5.1) + RecordingBytes::u32(100) + "0123");
         }),
         true, 1},
        {"record without the next time", with([](RecordingBytes& b) { b.record(5.0, "").record(5.1, ""); }), true, 2},
        {"next time cut short", with([](RecordingBytes& b) { b.record(5.0, "").raw("\1\2\3"); }), true, 1},
        {"NaN record time", with([](RecordingBytes& b) { b.record(5.0, "").record(nan, "").record(5.2, ""); }), true,
         1},
        {"first record time infinite", with([](RecordingBytes& b) { b.record(inf, ""); }), true, 0},
        {"a finite but huge gap between records",
         with([](RecordingBytes& b) { b.record(5.0, "").record(1e12, "").record(1e12 + 0.1, ""); }), true, 1},
        {"a gap just over the longest silence",
         with([](RecordingBytes& b) { b.record(5.0, "").record(15.01, "").record(15.1, ""); }), true, 1},
        {"message the role refuses", with([](RecordingBytes& b) { b.record(5.0, "\xff\xff").record(5.1, ""); }), true,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.file("crash.RaxVesperil.net");
        if (c.bytes) writeFileBytes(path, *c.bytes);
        NetTestWorld world;
        CountingClient playback(NetHost::GAME_PLAYBACK);
        const uint32_t uidBefore = playback.hostUID;
        playback.startPlayback(utf8ToWString(path));
        EXPECT_EQ(playback.hostUID == 0x12345678u, c.headerTaken);
        if (!c.headerTaken) {
            EXPECT_EQ(playback.hostUID, uidBefore);
            EXPECT_EQ(playback.tickInterval, 0.001);
            EXPECT_EQ(playback.random.mti, NetRandom::UNSEEDED);
        } else {
            EXPECT_EQ(playback.tickInterval, 0.05);
            EXPECT_EQ(playback.random.mt[5], RecordingBytes().random.mt[5]);
        }
        const int frames = runFrames(world, {&playback}, 200, [&] { return playback.quitReason != 0; });
        EXPECT_LT(frames, 200) << "the playback ends by itself";
        EXPECT_EQ(playback.quitReason, NetRole::QUIT_PLAYBACK_FINISHED);
        EXPECT_EQ(playback.handledAt.size(), c.messages);
    }
}

TEST(Recording, ARecorderThatCannotWriteRecordsNothing) {
    NetTestWorld world;
    ReplicaClient client;
    client.startRecording(u"/nonexistent-folder/crash.RaxVesperil.net");
    ASSERT_TRUE(client.netRecorder);
    EXPECT_FALSE(client.netRecorder->isOpen());
    Packet message;
    client.netRecorder->record(message); // ignored

    // A role that plays back does not record (the file could be the one it reads).
    TempFolder folder;
    ReplicaClient playback(NetHost::GAME_PLAYBACK);
    playback.startPlayback(utf8ToWString(folder.file("missing.net")));
    playback.startRecording(utf8ToWString(folder.file("missing.net")));
    EXPECT_FALSE(playback.netRecorder);
    EXPECT_TRUE(readFileBytes(folder.file("missing.net")).empty());
}
