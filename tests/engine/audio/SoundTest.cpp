// Sounds, channels and groups on the headless output: the replay rule, speed, volume and pan,
// fades, decoding off the game thread, freeing and reloading samples, and the group's picks
// and interval.
#include <gtest/gtest.h>

#include <set>

#include "AudioEngineFixture.h"
#include "FatalTrap.h"
#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "audio/SoundDecoder.h"
#include "audio/SoundGroup.h"
#include "base/ResidentBytes.h"
#include "base/SharedRandom.h"
#include "object/EngineMode.h"
#include "plat/Audio.h"
#include "plat/AudioHeadless.h"

namespace audio = plat::audio;

namespace {

constexpr uint32_t kToneRate = 22050;

class SoundTest : public AudioEngineFixture {
protected:
    void SetUp() override {
        AudioEngineFixture::SetUp();
        setup.capture = true;
        start();
        tone = soundFile("level.wav", testsounds::wavBytes(kToneRate, 1, 16, testsounds::constant(8000, kToneRate)));
    }
    float attribute(const SoundChannel& channel, uint32_t which) {
        float value = -99.0f;
        audio::channelGetAttribute(channel.pChannel, which, value);
        return value;
    }
    // The left sample of the last frame mixed up to now.
    int lastLeft() {
        audio::updateOutput(100);
        const std::vector<int16_t> out = audio::takeCapture();
        return out.size() >= 2 ? out[out.size() - 2] : -1;
    }

    WString tone;
};

TEST_F(SoundTest, AReplayInsideTheIntervalStartsNothingAndLeavesThePlayingInstanceAlone) {
    Sound sound(0, 1, tone);
    decoded(sound);
    sound.minReplayInterval = 0.1;
    advance(1.0);
    sound.play();
    const double firstStart = sound.lastStartTime;
    EXPECT_EQ(audio::sampleChannelCount(sound.pSample), 1);
    advance(0.05);
    EXPECT_EQ(lastLeft(), 8000);
    const uint32_t seed = sharedRandomState();
    sound.play();
    EXPECT_NE(sharedRandomState(), seed); // the random speed is drawn all the same
    EXPECT_EQ(sound.lastStartTime, firstStart);
    advance(0.05);
    // With one playback the refused replay used to take the playing channel over and stop it.
    EXPECT_EQ(lastLeft(), 8000);
    EXPECT_EQ(audio::sampleChannelCount(sound.pSample), 1);
    advance(0.01);
    sound.play(); // the interval has passed: a new start takes the channel over
    EXPECT_GT(sound.lastStartTime, firstStart);
}

TEST_F(SoundTest, SpeedVolumeAndPanFollowTheirTables) {
    Sound sound(0, 5, tone);
    decoded(sound);
    SoundChannel channel(&sound);
    struct SpeedCase {
        float speed, frequency;
    } speeds[] = {{1.0f, 22050.0f}, {2.0f, 44100.0f}, {100.0f, 2205000.0f}, {100.5f, 100.5f}, {-2.0f, 0.0f}};
    for (const SpeedCase& c : speeds) {
        channel.setSpeed(c.speed, 0.0);
        EXPECT_FLOAT_EQ(attribute(channel, audio::kAttribFreq), c.frequency) << c.speed;
    }
    struct LevelCase {
        float value, expected;
    } volumes[] = {{0.5f, 0.5f}, {1.7f, 1.0f}, {-0.3f, 0.0f}, {0.0f, 0.0f}};
    for (const LevelCase& c : volumes) {
        channel.setVolume(c.value, 0.0);
        EXPECT_FLOAT_EQ(attribute(channel, audio::kAttribVol), c.expected) << c.value;
    }
    LevelCase pans[] = {{-0.25f, -0.25f}, {3.0f, 1.0f}, {-7.0f, -1.0f}};
    for (const LevelCase& c : pans) {
        channel.setPan(c.value, 0.0);
        EXPECT_FLOAT_EQ(attribute(channel, audio::kAttribPan), c.expected) << c.value;
    }
    // Screen-centred x on the 800-unit screen.
    LevelCase screen[] = {{0.0f, 0.0f}, {-400.0f, -1.0f}, {200.0f, 0.5f}, {1600.0f, 1.0f}, {-5000.0f, -1.0f}};
    for (const LevelCase& c : screen) {
        channel.setPanFromScreenX(V3{c.value, 7.0f, 3.0f});
        EXPECT_FLOAT_EQ(attribute(channel, audio::kAttribPan), c.expected) << c.value;
    }
    // Slides reach their target over their time.
    channel.setSpeed(2.0f, 0.2);
    channel.setPan(1.0f, 0.2); // from the -1 of the last case
    channel.play();
    advance(0.1);
    audio::updateOutput(100);
    EXPECT_NEAR(attribute(channel, audio::kAttribPan), 0.0f, 0.05f);
    advance(0.15);
    audio::updateOutput(100);
    EXPECT_FLOAT_EQ(attribute(channel, audio::kAttribFreq), 44100.0f);
    EXPECT_FLOAT_EQ(attribute(channel, audio::kAttribPan), 1.0f);
}

TEST_F(SoundTest, AFadeToZeroEndsALoopingChannelWhileZeroAtOnceOnlySilencesIt) {
    Sound sound(1, 2, tone);
    decoded(sound);
    SoundChannel faded(&sound);
    SoundChannel silenced(&sound);
    faded.play();
    silenced.play();
    silenced.setVolume(0.0f, 0.0);
    faded.setVolume(0.0f, 0.5);
    advance(0.45);
    EXPECT_EQ(audio::channelState(faded.pChannel), audio::kPlaying);
    advance(0.1);
    EXPECT_EQ(audio::channelState(faded.pChannel), audio::kStopped);
    advance(2.0); // the loop keeps the silenced channel alive past the sample's length
    EXPECT_EQ(audio::channelState(silenced.pChannel), audio::kPlaying);
    EXPECT_EQ(lastLeft(), 0);
}

// The first use hands the file to the decoder and finds no sample: that instance is silent,
// exactly as with muted audio (no channel; the shared draw and the replay time as when it
// sounds), whatever the channel kind; a use after the decode takes the sample and is heard.
TEST_F(SoundTest, AUseBeforeTheDecodeEndsIsSilentOnceAndALaterUsePlays) {
    const int32_t before = residentSoundBytes;
    decoder().hold(); // the decode stays under way until finish(), however slow this thread is
    Sound sound(0, 2, tone);
    EXPECT_EQ(sound.pSample, 0u); // loading waits for the first use
    advance(1.0);
    seedSharedRandom(777);
    nextSharedRandom();
    const uint32_t oneDraw = sharedRandomState();
    seedSharedRandom(777);
    sound.play();
    EXPECT_EQ(sharedRandomState(), oneDraw);
    EXPECT_EQ(sound.pSample, 0u);
    EXPECT_GT(sound.lastStartTime, 0.0);
    {
        // A kept channel and a play at a speed while the decode is under way.
        SoundChannel channel(&sound);
        EXPECT_EQ(channel.pChannel, 0u);
        channel.setSpeed(2.0f, 0.0);
        channel.setVolume(0.5f, 0.5);
        channel.play();
        sound.playAtSpeed(1.5f);
    }
    EXPECT_EQ(residentSoundBytes, before);
    advance(0.05);
    EXPECT_EQ(lastLeft(), 0);

    decoder().finish();
    advance(1.0);
    seedSharedRandom(777);
    sound.play();
    EXPECT_EQ(sharedRandomState(), oneDraw);
    ASSERT_NE(sound.pSample, 0u);
    EXPECT_EQ(sound.info.freq, kToneRate);
    EXPECT_EQ(audio::sampleChannelCount(sound.pSample), 1);
    EXPECT_EQ(residentSoundBytes, before + static_cast<int32_t>(kToneRate * 2));
    advance(0.05);
    EXPECT_EQ(lastLeft(), 8000);
}

TEST_F(SoundTest, AFreezeFreesTheSampleAndTheNextUseLoadsItAgain) {
    const int32_t before = residentSoundBytes;
    Sound sound(0, 2, tone);
    decoded(sound);
    EXPECT_EQ(sound.info.freq, kToneRate);
    EXPECT_EQ(sound.info.length, kToneRate * 2);
    EXPECT_EQ(residentSoundBytes, before + static_cast<int32_t>(kToneRate * 2));

    modeStep(3, 2);
    EXPECT_NE(sound.pSample, 0u);
    modeStep(2, 1);
    EXPECT_EQ(sound.pSample, 0u);
    EXPECT_EQ(residentSoundBytes, before);
    modeStep(1, 2);
    modeStep(2, 3);
    sound.playAtSpeed(1.0f);
    decoder().finish();
    sound.playAtSpeed(1.0f);
    EXPECT_NE(sound.pSample, 0u);
    EXPECT_EQ(residentSoundBytes, before + static_cast<int32_t>(kToneRate * 2));

    // Purging keeps a sample while one of its channels exists.
    sound.purge();
    EXPECT_NE(sound.pSample, 0u);
    advance(1.1);
    audio::updateOutput(100);
    sound.purge();
    EXPECT_EQ(sound.pSample, 0u);
    EXPECT_EQ(residentSoundBytes, before);
}

// However far its decode has come (waiting, under way, finished but not taken), a sample that
// its sound gives up - by a freeze, a purge, its own end, or a request abandoned - is freed,
// and one that was taken stays.
TEST_F(SoundTest, EveryDecodeGivenUpFreesItsSample) {
    const uint32_t samplesBefore = audio::liveSampleCount();
    // Long enough that the worker is still at it while the game thread gives decodes up.
    const WString longTone =
        soundFile("long.wav", testsounds::wavBytes(kToneRate, 2, 16, testsounds::constant(100, kToneRate * 8)));
    std::vector<std::unique_ptr<Sound>> sounds;
    for (int i = 0; i < 24; ++i) {
        sounds.push_back(std::make_unique<Sound>(0, 1, longTone));
        sounds.back()->play();
    }
    for (int i = 0; i < 8; ++i) sounds[i]->onQOVmodeChange(EngineMode::MODE_PAUSED, EngineMode::MODE_FROZEN);
    for (int i = 8; i < 16; ++i) sounds[i]->purge();
    sounds.resize(20); // four go with their decodes
    decoder().finish();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(sounds[i]->pSample, 0u) << i;
    for (int i = 16; i < 20; ++i) sounds[i]->play();
    EXPECT_EQ(audio::liveSampleCount(), samplesBefore + 4);

    // Requests of the decoder itself, given up before and after their decode ended.
    const std::string bytes = testsounds::wavBytes(kToneRate, 1, 16, testsounds::constant(100, kToneRate));
    std::vector<std::shared_ptr<SoundDecoder::Request>> requests;
    for (int i = 0; i < 12; ++i)
        requests.push_back(decoder().decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), 1, 0));
    for (int i = 0; i < 6; ++i) requests[i]->abandon();
    decoder().finish();
    for (int i = 6; i < 12; ++i) requests[i]->abandon();
    uint32_t sample = 0;
    int32_t error = 0;
    EXPECT_TRUE(requests[11]->take(sample, error));
    EXPECT_EQ(sample, 0u) << "an abandoned request hands out nothing";
    sounds.clear();
    EXPECT_EQ(audio::liveSampleCount(), samplesBefore);
}

// The engine ends while files wait for the worker and one is being decoded: the decode under
// way ends, the waiting ones end undecoded, nothing hangs or leaks.
TEST_F(SoundTest, AnEngineEndingWithDecodesWaitingEndsThemCleanly) {
    // Half the device's rate: each decode also resamples, so most are still waiting at the end.
    const std::string bytes =
        testsounds::wavBytes(kToneRate / 2, 2, 16, testsounds::constant(100, kToneRate * 8));
    std::vector<std::shared_ptr<SoundDecoder::Request>> requests;
    for (int i = 0; i < 16; ++i)
        requests.push_back(decoder().decode(std::vector<uint8_t>(bytes.begin(), bytes.end()), 1, 0));
    engine.reset();
    for (const auto& request : requests) {
        uint32_t sample = 0;
        int32_t error = 0;
        ASSERT_TRUE(request->take(sample, error));
        if (sample == 0) {
            EXPECT_EQ(error, audio::kErrorInit);
        }
    }
    EXPECT_EQ(audio::liveSampleCount(), 0u) << "the device took the decoded ones with it";
}

TEST_F(SoundTest, ANullSoundAndAnEmptyGroupAreFatalAssertions) {
    EXPECT_FATAL(SoundChannel channel(nullptr), u"Assertion failed.");
    SoundGroup group;
    EXPECT_FATAL(group.pick(), u"Assertion failed.");
}

TEST_F(SoundTest, GroupsPickWithoutDirectRepeatsAboveTwoMembers) {
    std::vector<std::unique_ptr<Sound>> sounds;
    for (int i = 0; i < 3; ++i) sounds.push_back(std::make_unique<Sound>(0, 2, tone));

    SoundGroup single;
    single.addSound(sounds[0].get());
    const uint32_t seed = sharedRandomState();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(single.pick(), sounds[0].get());
    EXPECT_EQ(sharedRandomState(), seed);

    SoundGroup pair;
    pair.addSound(sounds[0].get());
    pair.addSound(sounds[1].get());
    SoundGroup trio;
    for (auto& sound : sounds) trio.addSound(sound.get());
    seedSharedRandom(12345);
    bool pairRepeated = false;
    std::set<Sound*> trioSeen;
    Sound* lastPair = nullptr;
    Sound* lastTrio = nullptr;
    for (int i = 0; i < 200; ++i) {
        Sound* p = pair.pick();
        pairRepeated = pairRepeated || p == lastPair;
        lastPair = p;
        Sound* t = trio.pick();
        EXPECT_NE(t, lastTrio);
        lastTrio = t;
        trioSeen.insert(t);
    }
    EXPECT_TRUE(pairRepeated);
    EXPECT_EQ(trioSeen.size(), 3u);
}

TEST_F(SoundTest, WithinTheGroupIntervalThePickedSoundIsRefusedByItsReplayRule) {
    Sound first(0, 2, tone);
    Sound second(0, 2, tone);
    SoundGroup group;
    group.minInterval = 0.25;
    group.addSound(&first);
    group.minInterval = 0.5; // reaches only sounds added from now on
    group.addSound(&second);
    EXPECT_EQ(first.minReplayInterval, 0.25);
    EXPECT_EQ(second.minReplayInterval, 0.5);
    group.minInterval = 0.25;

    advance(1.0);
    Sound* picked = group.pick();
    const double pickTime = group.lastPickTime;
    EXPECT_GT(pickTime, 0.0);
    picked->play();
    EXPECT_EQ(picked->lastStartTime, pickTime);
    advance(0.1);
    Sound* again = group.pick();
    EXPECT_EQ(group.lastPickTime, pickTime);
    EXPECT_EQ(again->lastStartTime, pickTime);
    const double before = again->lastStartTime;
    again->play();
    EXPECT_EQ(again->lastStartTime, before); // refused
    advance(0.2);
    group.pick();
    EXPECT_GT(group.lastPickTime, pickTime);
}

} // namespace
