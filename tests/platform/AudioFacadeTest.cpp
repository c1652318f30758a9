// The audio facade on the headless output and the fake clock: handles, channel take-over,
// resampling, gains, slides, pause, streams, global volumes and calls after the device is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "ScopedFakeClock.h"
#include "TempFolder.h"
#include "TestSounds.h"
#include "plat/Audio.h"
#include "plat/AudioHeadless.h"

namespace audio = plat::audio;

namespace {

constexpr uint32_t kFacadeRate = 22050;

class AudioFacade : public ::testing::Test {
protected:
    void SetUp() override {
        audio::selectOutput(audio::OutputKind::Headless);
        audio::HeadlessAudioSetup setup;
        setup.capture = true;
        audio::setHeadlessAudioSetup(setup);
        ASSERT_TRUE(audio::initDevice(-1, kFacadeRate, audio::kDevice3D, nullptr));
        audio::setConfig(audio::kConfigSampleVolume, 10000);
        audio::setConfig(audio::kConfigStreamVolume, 10000);
    }
    void TearDown() override {
        audio::freeDevice();
        audio::setHeadlessAudioSetup({});
    }

    audio::Handle load(const std::string& bytes, uint32_t max = 2, uint32_t flags = audio::kSampleOverPosition) {
        wav_ = bytes;
        return audio::loadSample(wav_.data(), 0, static_cast<uint32_t>(wav_.size()), max, flags);
    }
    // Mixes the given time on the fake clock and returns the captured frames.
    std::vector<int16_t> run(double seconds) {
        clock->advanceSeconds(seconds);
        audio::updateOutput(100);
        return audio::takeCapture();
    }

    ScopedFakeClock clock;
    std::string wav_;
};

TEST_F(AudioFacade, ChannelsOfASampleAreBoundedAndTheLongestPlayingOneIsTakenOver) {
    const audio::Handle sample = load(testsounds::wavBytes(kFacadeRate, 1, 16, testsounds::constant(1000, kFacadeRate)), 2);
    ASSERT_NE(sample, 0u);
    const audio::Handle first = audio::sampleChannel(sample, false);
    ASSERT_TRUE(audio::channelPlay(first, false));
    run(0.2);
    const audio::Handle second = audio::sampleChannel(sample, false);
    ASSERT_TRUE(audio::channelPlay(second, false));
    EXPECT_EQ(audio::sampleChannelCount(sample), 2);
    EXPECT_EQ(audio::sampleChannel(sample, true), 0u);
    EXPECT_EQ(audio::lastError(), audio::kErrorNoChannel);

    // The first channel has played longest: its handle dies, the new one lives in its place.
    const audio::Handle third = audio::sampleChannel(sample, false);
    ASSERT_NE(third, 0u);
    EXPECT_NE(third, first);
    EXPECT_EQ(audio::channelState(first), audio::kStopped);
    EXPECT_EQ(audio::lastError(), audio::kErrorHandle);
    EXPECT_EQ(audio::channelState(second), audio::kPlaying);
    EXPECT_EQ(audio::sampleChannelCount(sample), 2);

    // A stopped sample channel is gone; a stale handle never names the slot's next user.
    EXPECT_TRUE(audio::channelStop(second));
    EXPECT_EQ(audio::sampleChannelCount(sample), 1);
    EXPECT_FALSE(audio::channelPlay(second, false));
    EXPECT_TRUE(audio::freeSample(sample));
    EXPECT_FALSE(audio::channelPlay(third, false));
    EXPECT_EQ(audio::sampleChannelCount(sample), -1);
}

TEST_F(AudioFacade, FrequencyResamplesVolumeAndPanScaleEachSide) {
    const audio::Handle tone = load(testsounds::wavBytes(kFacadeRate, 1, 16, testsounds::sine(440, kFacadeRate, kFacadeRate)));
    const audio::Handle channel = audio::sampleChannel(tone, false);
    audio::channelSetAttribute(channel, audio::kAttribFreq, 2.0f * kFacadeRate);
    audio::channelPlay(channel, false);
    const std::vector<int16_t> fast = run(0.25);
    EXPECT_NEAR(testsounds::measureHz(fast, kFacadeRate), 880.0, 5.0);
    audio::channelStop(channel);

    struct Case {
        float volume, pan;
        int expectedLeft, expectedRight;
    } cases[] = {
        {1.0f, 0.0f, 8000, 8000}, {0.5f, 0.0f, 4000, 4000}, {1.0f, -1.0f, 8000, 0},
        {1.0f, 1.0f, 0, 8000},    {1.0f, 0.5f, 4000, 8000}, {0.0f, 0.0f, 0, 0},
    };
    const audio::Handle level = load(testsounds::wavBytes(kFacadeRate, 1, 16, testsounds::constant(8000, kFacadeRate)));
    for (const Case& c : cases) {
        const audio::Handle ch = audio::sampleChannel(level, false);
        audio::channelSetAttribute(ch, audio::kAttribVol, c.volume);
        audio::channelSetAttribute(ch, audio::kAttribPan, c.pan);
        audio::channelPlay(ch, false);
        const std::vector<int16_t> out = run(0.01);
        ASSERT_GE(out.size(), 4u);
        EXPECT_EQ(out[2], c.expectedLeft) << c.volume << " " << c.pan;
        EXPECT_EQ(out[3], c.expectedRight) << c.volume << " " << c.pan;
        audio::channelStop(ch);
    }
}

// A sample of another rate is resampled once on loading: at its own rate it must sound exactly
// as interpolated frame by frame, any other frequency must still be exact, and a loop whose
// length is no whole number of output frames must go on seamlessly.
TEST_F(AudioFacade, ASampleOfAnotherRateSoundsAsInterpolatedAndKeepsItsFrequencyControl) {
    constexpr uint32_t kSourceRate = 8000;
    std::vector<int16_t> ramp(1000);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<int16_t>(int(i * 37 % 2001) * 13 - 13000);
    const audio::Handle sample = load(testsounds::wavBytes(kSourceRate, 1, 16, ramp));
    audio::channelPlay(audio::sampleChannel(sample, false), false);
    const std::vector<int16_t> played = run(0.2);
    const double step = double(kSourceRate) / kFacadeRate;
    size_t checked = 0;
    for (size_t k = 0; k * step < double(ramp.size()) && 2 * k + 1 < played.size(); ++k, ++checked) {
        const double position = double(k) * step;
        const auto at = static_cast<size_t>(position);
        const size_t next = at + 1 < ramp.size() ? at + 1 : at;
        const float frac = float(position - double(at));
        const float expected = float(ramp[at]) + float(ramp[next] - ramp[at]) * frac;
        ASSERT_NEAR(played[2 * k], expected, 1.0) << "frame " << k;
        ASSERT_EQ(played[2 * k], played[2 * k + 1]) << "frame " << k;
    }
    EXPECT_GT(checked, 2700u);

    // Half as fast again: the pitch follows the frequency set, not the converted frames.
    const audio::Handle tone =
        load(testsounds::wavBytes(kSourceRate, 1, 16, testsounds::sine(440, kSourceRate, kSourceRate)));
    const audio::Handle faster = audio::sampleChannel(tone, false);
    audio::channelSetAttribute(faster, audio::kAttribFreq, 1.5f * kSourceRate);
    audio::channelPlay(faster, false);
    EXPECT_NEAR(testsounds::measureHz(run(0.25), kFacadeRate), 660.0, 5.0);
    audio::channelStop(faster);

    // 1,001 source frames last 2,759.1 output frames: every loop starts off the converted grid.
    const audio::Handle level = load(testsounds::wavBytes(kSourceRate, 1, 16, testsounds::constant(6000, 1001)), 2,
                                     audio::kSampleOverPosition | audio::kSampleLoop);
    const audio::Handle looping = audio::sampleChannel(level, false);
    audio::channelPlay(looping, false);
    const std::vector<int16_t> loops = run(1.0);
    ASSERT_GE(loops.size(), size_t(kFacadeRate) * 2 - 2);
    for (size_t i = 0; i < loops.size(); ++i) ASSERT_EQ(loops[i], 6000) << "value " << i;
    EXPECT_EQ(audio::channelState(looping), audio::kPlaying);
}

TEST_F(AudioFacade, AFadeToANegativeVolumeEndsEvenALoopingChannelAndAQuietOneKeepsPlaying) {
    const audio::Handle loop = load(testsounds::wavBytes(kFacadeRate, 1, 16, testsounds::constant(8000, 1000)), 2,
                                    audio::kSampleLoop | audio::kSampleOverPosition);
    const audio::Handle faded = audio::sampleChannel(loop, false);
    const audio::Handle silenced = audio::sampleChannel(loop, false);
    audio::channelPlay(faded, false);
    audio::channelPlay(silenced, false);
    audio::channelSetAttribute(silenced, audio::kAttribVol, 0.0f);
    ASSERT_TRUE(audio::channelSlideAttribute(faded, audio::kAttribVol, -0.001f, 500));
    run(0.25);
    float volume = 0.0f;
    ASSERT_TRUE(audio::channelGetAttribute(faded, audio::kAttribVol, volume));
    EXPECT_NEAR(volume, 0.5f, 0.01f);
    EXPECT_TRUE(audio::channelIsSliding(faded, audio::kAttribVol));
    run(0.3);
    EXPECT_EQ(audio::channelState(faded), audio::kStopped);
    EXPECT_EQ(audio::channelState(silenced), audio::kPlaying);
    EXPECT_EQ(audio::sampleChannelCount(loop), 1);
}

TEST_F(AudioFacade, PausedOutputHoldsChannelsWhichStillCountAsActive) {
    const audio::Handle sample = load(testsounds::wavBytes(kFacadeRate, 1, 16, testsounds::constant(100, kFacadeRate)));
    const audio::Handle channel = audio::sampleChannel(sample, false);
    audio::channelPlay(channel, false);
    run(0.5);
    ASSERT_TRUE(audio::pauseOutput());
    EXPECT_EQ(audio::channelState(channel), audio::kPaused);
    const int64_t held = audio::channelPosition(channel, audio::kPosByte);
    EXPECT_TRUE(run(2.0).empty());
    EXPECT_EQ(audio::channelPosition(channel, audio::kPosByte), held);
    ASSERT_TRUE(audio::startOutput());
    run(0.25);
    EXPECT_EQ(audio::channelState(channel), audio::kPlaying);
    EXPECT_NEAR(static_cast<double>(audio::channelPosition(channel, audio::kPosByte)), 0.75 * kFacadeRate * 2, 4.0);
}

TEST_F(AudioFacade, StreamsCountBytesSeekAndStayAfterTheirEnd) {
    const std::string bytes = testsounds::wavBytes(kFacadeRate, 2, 16, std::vector<int16_t>(2 * kFacadeRate, 500));
    const audio::Handle stream = audio::createStream(bytes.data(), 0, static_cast<uint32_t>(bytes.size()), 0);
    ASSERT_NE(stream, 0u);
    EXPECT_EQ(audio::channelLength(stream, audio::kPosByte), kFacadeRate * 4);
    ASSERT_TRUE(audio::channelPlay(stream, true));
    ASSERT_TRUE(audio::channelSetPosition(stream, kFacadeRate * 2, audio::kPosByte));
    run(0.25);
    EXPECT_NEAR(static_cast<double>(audio::channelPosition(stream, audio::kPosByte)), kFacadeRate * 3, 8.0);
    EXPECT_FALSE(audio::channelSetPosition(stream, kFacadeRate * 4 + 4, audio::kPosByte));
    EXPECT_EQ(audio::lastError(), audio::kErrorPosition);
    run(0.5);
    EXPECT_EQ(audio::channelState(stream), audio::kStopped);
    EXPECT_TRUE(audio::channelPlay(stream, true)); // a stream outlives its end
    EXPECT_TRUE(audio::freeStream(stream));
    EXPECT_FALSE(audio::channelPlay(stream, true));
}

TEST_F(AudioFacade, AnOggStreamDecodesWhilePlayingAndSeeksInBytes) {
    TempFolder folder;
    const std::string wav = folder.file("tone.wav");
    const std::string ogg = folder.file("tone.ogg");
    writeFileBytes(wav, testsounds::wavBytes(kFacadeRate, 1, 16, testsounds::sine(440, kFacadeRate, 4 * kFacadeRate)));
    const std::string command = "sox -q '" + wav + "' '" + ogg + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "sox (a test dependency) could not encode Ogg Vorbis";
    const std::string bytes = readFileBytes(ogg);
    const audio::Handle stream =
        audio::createStream(bytes.data(), 0, static_cast<uint32_t>(bytes.size()), audio::kSampleLoop);
    ASSERT_NE(stream, 0u) << audio::lastError();
    EXPECT_EQ(audio::channelLength(stream, audio::kPosByte), 4 * kFacadeRate * 2);
    audio::channelPlay(stream, true);
    ASSERT_TRUE(audio::channelSetPosition(stream, 3 * kFacadeRate * 2, audio::kPosByte));
    // Across the loop point and on: the tone stays a tone.
    const std::vector<int16_t> out = run(2.0);
    EXPECT_NEAR(testsounds::measureHz(out, kFacadeRate), 440.0, 3.0);
    EXPECT_EQ(audio::channelState(stream), audio::kPlaying);
    EXPECT_NEAR(static_cast<double>(audio::channelPosition(stream, audio::kPosByte)), kFacadeRate * 2, 8.0);
}

TEST_F(AudioFacade, AStreamStartedFromItsFirstBlockMixesWhatOneSeekedToItsStartMixes) {
    // createStream decodes the first block as it opens the file; a start from the beginning
    // plays that block, where a seek to 0 decodes it again.
    TempFolder folder;
    const std::string wav = folder.file("tone.wav");
    const std::string ogg = folder.file("tone.ogg");
    writeFileBytes(wav, testsounds::wavBytes(kFacadeRate, 1, 16, testsounds::sine(440, kFacadeRate, kFacadeRate)));
    const std::string command = "sox -q '" + wav + "' '" + ogg + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "sox (a test dependency) could not encode Ogg Vorbis";
    const std::string bytes = readFileBytes(ogg);
    std::vector<int16_t> mixed[2];
    for (int seeked = 0; seeked < 2; ++seeked) {
        const audio::Handle stream = audio::createStream(bytes.data(), 0, static_cast<uint32_t>(bytes.size()), 0);
        ASSERT_NE(stream, 0u) << audio::lastError();
        audio::channelPlay(stream, true);
        if (seeked) audio::channelSetPosition(stream, 0, audio::kPosByte);
        mixed[seeked] = run(0.5);
        audio::freeStream(stream);
    }
    ASSERT_FALSE(mixed[0].empty());
    EXPECT_EQ(mixed[0], mixed[1]);
    EXPECT_NEAR(testsounds::measureHz(mixed[0], kFacadeRate), 440.0, 3.0);
}

namespace {

// Ogg's page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, starting at 0.
uint32_t oggPageCrc(const std::string& page) {
    uint32_t crc = 0;
    for (unsigned char byte : page) {
        crc ^= static_cast<uint32_t>(byte) << 24;
        for (int i = 0; i < 8; ++i) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Sets the granule position (the frame count so far) of the file's last page, with its checksum.
void setLastGranule(std::string& ogg, uint64_t granule) {
    const size_t at = ogg.rfind("OggS");
    ASSERT_NE(at, std::string::npos);
    for (int i = 0; i < 8; ++i) ogg[at + 6 + i] = static_cast<char>(granule >> (8 * i));
    const size_t segments = static_cast<unsigned char>(ogg[at + 26]);
    size_t length = 27 + segments;
    for (size_t i = 0; i < segments; ++i) length += static_cast<unsigned char>(ogg[at + 27 + i]);
    std::string page = ogg.substr(at, length);
    page.replace(22, 4, 4, '\0');
    const uint32_t crc = oggPageCrc(page);
    for (int i = 0; i < 4; ++i) ogg[at + 22 + i] = static_cast<char>(crc >> (8 * i));
}

} // namespace

TEST_F(AudioFacade, AnOggFileClaimingAnAbsurdLengthIsRefusedNotAllocated) {
    // A stereo file of several pages whose last page claims 2^62 + 1000 frames: its byte size (frames x 4)
    // wraps to 4000 in 64 bits, so only a check that cannot wrap refuses it.
    TempFolder folder;
    const std::string wav = folder.file("tone.wav");
    const std::string ogg = folder.file("tone.ogg");
    writeFileBytes(wav, testsounds::wavBytes(kFacadeRate, 2, 16, testsounds::sine(440, kFacadeRate, 8 * kFacadeRate)));
    const std::string command = "sox -q '" + wav + "' '" + ogg + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << "sox (a test dependency) could not encode Ogg Vorbis";
    std::string bytes = readFileBytes(ogg);
    ASSERT_NE(load(bytes), 0u) << audio::lastError();
    setLastGranule(bytes, (uint64_t(1) << 62) + 1000);
    EXPECT_EQ(load(bytes), 0u);
    EXPECT_EQ(audio::lastError(), audio::kErrorMem);
}

TEST_F(AudioFacade, GlobalVolumesScaleSamplesAndStreamsSeparately) {
    const audio::Handle sample = load(testsounds::wavBytes(kFacadeRate, 1, 16, testsounds::constant(8000, kFacadeRate)));
    const std::string bytes = testsounds::wavBytes(kFacadeRate, 1, 16, testsounds::constant(4000, kFacadeRate));
    const audio::Handle stream = audio::createStream(bytes.data(), 0, static_cast<uint32_t>(bytes.size()), 0);
    audio::setConfig(audio::kConfigSampleVolume, 5000);
    audio::setConfig(audio::kConfigStreamVolume, 0);
    audio::channelPlay(audio::sampleChannel(sample, false), false);
    audio::channelPlay(stream, true);
    const std::vector<int16_t> out = run(0.01);
    ASSERT_GE(out.size(), 4u);
    EXPECT_EQ(out[2], 4000);
}

TEST_F(AudioFacade, EveryCallAfterTheDeviceIsFreedFailsAndTouchesNothing) {
    const audio::Handle sample = load(testsounds::wavBytes(kFacadeRate, 1, 16, testsounds::constant(8000, kFacadeRate)));
    const audio::Handle channel = audio::sampleChannel(sample, false);
    audio::channelPlay(channel, false);
    const std::string bytes = testsounds::wavBytes(kFacadeRate, 1, 16, testsounds::constant(8000, kFacadeRate));
    const audio::Handle stream = audio::createStream(bytes.data(), 0, static_cast<uint32_t>(bytes.size()), 0);
    ASSERT_TRUE(audio::freeDevice());

    audio::SampleInfo info;
    float value = 0.0f;
    EXPECT_FALSE(audio::channelPlay(channel, false));
    EXPECT_EQ(audio::lastError(), audio::kErrorInit);
    EXPECT_FALSE(audio::channelStop(stream));
    EXPECT_FALSE(audio::freeStream(stream));
    EXPECT_FALSE(audio::freeSample(sample));
    EXPECT_FALSE(audio::sampleInfo(sample, info));
    EXPECT_EQ(audio::sampleChannelCount(sample), -1);
    EXPECT_EQ(audio::sampleChannel(sample, false), 0u);
    EXPECT_EQ(audio::channelState(channel), audio::kStopped);
    EXPECT_FALSE(audio::channelSetAttribute(channel, audio::kAttribVol, 1.0f));
    EXPECT_FALSE(audio::channelGetAttribute(channel, audio::kAttribVol, value));
    EXPECT_EQ(audio::channelLength(stream, audio::kPosByte), -1);
    EXPECT_FALSE(audio::pauseOutput());
    EXPECT_FALSE(audio::freeDevice());
    EXPECT_EQ(audio::lastError(), audio::kErrorInit);

    // A new device starts with an empty table: the old handles stay dead.
    ASSERT_TRUE(audio::initDevice(0, kFacadeRate, 0, nullptr));
    EXPECT_FALSE(audio::channelPlay(channel, false));
    EXPECT_EQ(audio::lastError(), audio::kErrorHandle);
}

TEST_F(AudioFacade, DevicesListTheSilentOneFirstAndInitialisationFollowsTheSetup) {
    audio::freeDevice();
    audio::HeadlessAudioSetup setup;
    setup.devices = {{"Speakers", "headless", audio::kDeviceEnabled}, {"Phones", "", audio::kDeviceEnabled}};
    setup.initErrors = {{-1, audio::kErrorDriver}, {2, audio::kErrorDevice}};
    audio::setHeadlessAudioSetup(setup);
    audio::DeviceInfo info;
    ASSERT_TRUE(audio::deviceInfo(0, info));
    EXPECT_EQ(info.name, "No sound");
    ASSERT_TRUE(audio::deviceInfo(2, info));
    EXPECT_EQ(info.name, "Phones");
    EXPECT_FALSE(audio::deviceInfo(3, info));

    EXPECT_FALSE(audio::initDevice(-1, kFacadeRate, 0, nullptr));
    EXPECT_EQ(audio::lastError(), audio::kErrorDriver);
    EXPECT_FALSE(audio::initDevice(2, kFacadeRate, 0, nullptr));
    EXPECT_EQ(audio::lastError(), audio::kErrorDevice);
    EXPECT_FALSE(audio::initDevice(3, kFacadeRate, 0, nullptr));
    EXPECT_EQ(audio::lastError(), audio::kErrorDevice);
    ASSERT_TRUE(audio::initDevice(1, kFacadeRate, 0, nullptr));
    ASSERT_TRUE(audio::deviceInfo(1, info));
    EXPECT_EQ(info.flags, audio::kDeviceEnabled | audio::kDeviceInitialised);
    EXPECT_FALSE(audio::initDevice(1, kFacadeRate, 0, nullptr));
    EXPECT_EQ(audio::lastError(), audio::kErrorAlready);
}

} // namespace
