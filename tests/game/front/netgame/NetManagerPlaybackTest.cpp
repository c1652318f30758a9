// The match-making screen's recorded games: with the recording setting on, the player's client
// of a game in this process records it into the crash recording, and a screen of the playback
// game type replays it to the same game and stops with "Playback finished."; a missing,
// foreign or damaged recording stops the screen the same way, never the program. After the
// playback the screen's menu is seen and answers the keys.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "NetManagerFixture.h"
#include "gui/MenuButton.h"
#include "net/NetHost.h"
#include "net/NetRecorder.h"
#include "net/QovNetwork.h"
#include "net/RecordingFormat.h"
#include "netgame/ClientListener.h"

namespace {

class NetManagerPlaybackTest : public NetManagerFixture {
protected:
    std::string recordingPath() const { return env.dataFolder() + "crash.RaxVesperil.net"; }

    // Frames of a playback screen until it leaves play (at most `limit`); the client's dump
    // after the last frame that was still in play.
    std::vector<std::string> playToTheEnd(int limit = 1000) {
        // The game's own fade-out closes the screen stack's wipe, as a lost game does.
        wipe->target = 1.0f;
        std::vector<std::string> lastDump;
        for (int i = 0; i < limit && manager->state == ContextNetManager::PLAY; ++i) {
            frame();
            if (manager->state == ContextNetManager::PLAY) lastDump = dumpRole(*manager->client);
        }
        return lastDump;
    }

    void expectStoppedByThePlaybackEnd() {
        EXPECT_EQ(manager->state, ContextNetManager::STOP);
        EXPECT_EQ(lines(), (std::vector<std::string>{"Play!", "Playback finished.", "Stop."}));
        EXPECT_EQ(manager->client, nullptr);
        // The screen stays, with Try again, until the player leaves it.
        EXPECT_FALSE(manager->closing);
        EXPECT_FALSE(manager->tryAgainButton->bHidden);
    }
};

TEST_F(NetManagerPlaybackTest, ARecordedGamePlaysBackToTheSameGame) {
    std::remove(recordingPath().c_str());
    engine->pQovNetwork->bRecordGames = true;
    open(NetHost::GAME_LOCAL);
    ASSERT_TRUE(runUntilState(ContextNetManager::PLAY, 2.0));
    EXPECT_TRUE(manager->client->netRecorder && manager->client->netRecorder->isOpen());
    EXPECT_TRUE(manager->secondClient == nullptr);
    for (int i = 0; i < 150; ++i) frame();
    const std::vector<std::string> recordedDump = dumpRole(*manager->client);
    ASSERT_EQ(recordedDump, dumpRole(*manager->server));
    ASSERT_GT(recordedDump.size(), 10u);
    manager->client->quitReason = NetRole::QUIT_USER;
    frame();
    ASSERT_TRUE(manager->closing);
    delete manager;
    manager = nullptr;
    const std::string bytes = EngineTestEnvironment::readFile(recordingPath());
    ASSERT_GT(bytes.size(), size_t(recording::kHeaderBytes));
    EXPECT_EQ(bytes.substr(0, 12), std::string("RaxVesperil") + '\0');

    // Played back later in game time, by a screen of the playback game type.
    engine->pQovNetwork->bRecordGames = false;
    env.clock->advanceSeconds(1.0);
    open(NetHost::GAME_PLAYBACK);
    ASSERT_EQ(manager->state, ContextNetManager::PLAY);
    ASSERT_NE(manager->client, nullptr);
    EXPECT_EQ(manager->server, nullptr);
    EXPECT_EQ(manager->client->gameType, NetHost::GAME_PLAYBACK);
    EXPECT_EQ(manager->client->tickInterval, 0.001) << "the recorded client's interval";
    EXPECT_EQ(lines(), std::vector<std::string>{"Play!"});
    frame();
    // The buttons are not read while a recording plays.
    manager->cancelButton->bClicked = true;
    frame();
    EXPECT_FALSE(manager->closing);
    EXPECT_TRUE(manager->client->nodes.empty()) << "a playback never connects";

    EXPECT_EQ(playToTheEnd(), recordedDump);
    expectStoppedByThePlaybackEnd();
    EXPECT_EQ(bytes, EngineTestEnvironment::readFile(recordingPath())) << "a playback does not record";

    // Try again plays it once more.
    manager->tryAgainButton->bClicked = true;
    frame();
    EXPECT_EQ(manager->state, ContextNetManager::PLAY);
    EXPECT_EQ(lines(), std::vector<std::string>{"Play!"});
    EXPECT_EQ(playToTheEnd(), recordedDump);
}

TEST_F(NetManagerPlaybackTest, NoRecordingWithoutTheSettingNorFromTheSecondClient) {
    std::remove(recordingPath().c_str());
    open(NetHost::GAME_LOCAL);
    ASSERT_TRUE(runUntilState(ContextNetManager::PLAY, 2.0));
    EXPECT_EQ(manager->client->netRecorder, nullptr);
    delete manager;
    manager = nullptr;
    EXPECT_TRUE(EngineTestEnvironment::readFile(recordingPath()).empty());

    engine->pQovNetwork->bRecordGames = true;
    open(NetHost::GAME_LOCAL2);
    ASSERT_TRUE(runUntilState(ContextNetManager::PLAY, 2.0));
    EXPECT_NE(manager->client->netRecorder, nullptr);
    EXPECT_EQ(manager->secondClient->netRecorder, nullptr);
}

// A recording's header, valid unless a case changes a field, then `records` as they stand.
std::string recordingBytes(const std::string& name, const std::string& records) {
    std::string bytes(recording::kHeaderBytes, '\0');
    auto* p = reinterpret_cast<uint8_t*>(bytes.data());
    bytes.replace(0, name.size(), name);
    bytes.replace(32, 7, "5.05zvd");
    recording::putU32(p + recording::kHostUidOffset, 0x12345678);
    recording::putF64(p + recording::kIntervalOffset, 0.05);
    recording::putU32(p + recording::kRandomSizeOffset, recording::kRandomSize);
    NetRandom random;
    random.seed(7);
    uint8_t state[NetRandom::STATE_SIZE];
    random.saveState(state);
    bytes.replace(recording::kRandomOffset, sizeof state, reinterpret_cast<const char*>(state), sizeof state);
    return bytes + records;
}

std::string f64(double v) {
    std::string out(8, '\0');
    recording::putF64(reinterpret_cast<uint8_t*>(out.data()), v);
    return out;
}

std::string u32(uint32_t v) {
    std::string out(4, '\0');
    recording::putU32(reinterpret_cast<uint8_t*>(out.data()), v);
    return out;
}

TEST_F(NetManagerPlaybackTest, AMissingOrDamagedRecordingStopsWithTheEndOfPlayback) {
    struct Case {
        const char* what;
        bool present;
        std::string bytes;
    } cases[] = {
        {"missing", false, ""},
        {"empty", true, ""},
        {"cut inside the header", true, recordingBytes("RaxVesperil", "").substr(0, 100)},
        {"header only", true, recordingBytes("RaxVesperil", "")},
        {"another game", true, recordingBytes("OtherGame", f64(0.0) + u32(0))},
        {"a huge length", true, recordingBytes("RaxVesperil", f64(0.0) + u32(0xFFFFFFF0u) + "abc")},
        {"a record cut short", true, recordingBytes("RaxVesperil", f64(0.0) + u32(100) + "only ten b")},
        {"a message the client refuses", true,
         recordingBytes("RaxVesperil", f64(0.0) + u32(8) + std::string(8, '\xFF') + f64(0.05) + u32(0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(recordingPath().c_str());
        if (c.present) EngineTestEnvironment::writeFile(recordingPath(), c.bytes);
        open(NetHost::GAME_PLAYBACK);
        ASSERT_EQ(manager->state, ContextNetManager::PLAY);
        playToTheEnd(40);
        expectStoppedByThePlaybackEnd();
        expectTheMenuAnswersAfterTheGame();
        delete manager;
        manager = nullptr;
    }
}

} // namespace
