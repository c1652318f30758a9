// The audio device's start-up: configuration, version check, device fall-back order and its
// log, the muted path, error names, mode steps and late calls after the device is gone.
#include <gtest/gtest.h>

#include "AudioEngineFixture.h"
#include "FatalTrap.h"
#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "audio/SoundStream.h"
#include "base/ResidentBytes.h"
#include "base/SharedRandom.h"
#include "plat/Audio.h"

namespace audio = plat::audio;

namespace {

using QovAudioTest = AudioEngineFixture;

::testing::AssertionResult inOrder(const std::vector<std::string>& lines, const std::vector<std::string>& expected) {
    auto at = lines.begin();
    for (const std::string& wanted : expected) {
        at = std::find(at, lines.end(), wanted);
        if (at == lines.end()) return ::testing::AssertionFailure() << "missing (in order): " << wanted;
        ++at;
    }
    return ::testing::AssertionSuccess();
}

TEST_F(QovAudioTest, TriesTheDefaultThenEachListedDeviceAndLogsEveryAttempt) {
    setup.devices = {{"Speakers", "headless", audio::kDeviceEnabled | audio::kDeviceDefault},
                     {"Phones", "", audio::kDeviceEnabled},
                     {"Hdmi", "headless", audio::kDeviceEnabled}};
    // Code 10 is outside the error table: the attempt is logged with its number and the next
    // device is tried instead of ending the program.
    setup.initErrors = {{-1, audio::kErrorDevice}, {1, 10}};
    start();
    EXPECT_FALSE(qov->pQovAudio->bNoAudio);
    EXPECT_EQ(qov->pQovAudio->frequency, 22050);
    const std::string f = "QovAudio::QovAudio(): ";
    EXPECT_TRUE(
        inOrder(logTexts(), {
                                f + "Starting...",
                                f + "Using BASS version 02040a08",
                                f + "Available audio devices: ",
                                f + "-1.  (default device)",
                                f + "0.  No sound (driver=none) flags=ENABLED  ",
                                f + "1.  Speakers (driver=headless) flags=ENABLED DEFAULT ",
                                f + "2.  Phones (driver=none) flags=ENABLED  ",
                                f + "3.  Hdmi (driver=headless) flags=ENABLED  ",
                                f + "Creating audio: 22050 Hz.",
                                f + "Attempting to initialize device -1...",
                                f + "... failed with 'BASS_ERROR_DEVICE'",
                                f + "Attempting to initialize device 1...",
                                f + "... failed with 'BASS_ERROR_10'",
                                f + "Attempting to initialize device 2...",
                                f + "...success!",
                                "\tinfo.flags: DSCAPS_CONTINUOUSRATE DSCAPS_SECONDARYMONO DSCAPS_SECONDARYSTEREO "
                                "DSCAPS_SECONDARY8BIT DSCAPS_SECONDARY16BIT",
                                "\t(unsupported)  DSCAPS_EMULDRIVER DSCAPS_CERTIFIED",
                                "\tinfo.hwsize: 0",
                                "\tinfo.maxrate: 384000",
                                "\tinfo.eax: false",
                                "\tinfo.initflags: 4",
                                "\tinfo.speakers: 2",
                                f + "Started.",
                            }));
    EXPECT_FALSE(logged(f + "Attempting to initialize device 3..."));
    EXPECT_FALSE(logged(f + "Attempting to initialize device 0 (mute)..."));
    audio::DeviceInfo info;
    ASSERT_TRUE(audio::deviceInfo(2, info));
    EXPECT_TRUE(info.flags & audio::kDeviceInitialised);
}

TEST_F(QovAudioTest, WithOnlyTheSilentDeviceAFailedDefaultFallsBackToDeviceZero) {
    setup.devices = {};
    setup.initErrors = {{-1, audio::kErrorDriver}};
    start();
    EXPECT_TRUE(qov->pQovAudio->bNoAudio);
    const std::string f = "QovAudio::QovAudio(): ";
    EXPECT_TRUE(
        inOrder(logTexts(), {f + "Attempting to initialize device -1...", f + "... failed with 'BASS_ERROR_DRIVER'",
                             f + "Attempting to initialize device 0 (mute)...", f + "Started."}));
    EXPECT_FALSE(logged(f + "Attempting to initialize device 1..."));
    engine.reset();
    // Falling back does not change the configuration.
    EXPECT_NE(env.dataFile("RaxVesperil.cfg").find("bNoAudio=No"), std::string::npos);
}

TEST_F(QovAudioTest, MutedByConfigurationOnlyTheSilentDeviceIsInitialisedAndNothingLoads) {
    start("[QovAudio]\r\nbNoAudio=Yes\r\nfrequency=44100\r\n");
    EXPECT_TRUE(qov->pQovAudio->bNoAudio);
    EXPECT_EQ(qov->pQovAudio->frequency, 44100);
    const std::string f = "QovAudio::QovAudio(): ";
    EXPECT_TRUE(inOrder(logTexts(), {f + "Sound has been muted.", f + "Attempting to initialize device 0 (mute)..."}));
    EXPECT_FALSE(logged(f + "Creating audio: 44100 Hz."));
    EXPECT_FALSE(logged(f + "Attempting to initialize device -1..."));

    const WString path = soundFile("beep.wav", testsounds::wavBytes(22050, 1, 16, testsounds::constant(100, 2205)));
    Sound sound(0, 2, path);
    const uint32_t seedBefore = sharedRandomState();
    advance(1.0);
    sound.play();
    EXPECT_EQ(sound.pSample, 0u);
    EXPECT_GT(sound.lastStartTime, 0.0);
    EXPECT_NE(sharedRandomState(), seedBefore);
    SoundChannel channel(&sound);
    EXPECT_EQ(channel.pChannel, 0u);
    channel.setVolume(0.5f, 1.0);
    advance(1.0);
    channel.play();
    EXPECT_TRUE(channel.bStarted);
    SoundStream stream(1, path);
    stream.play(0.5f);
    EXPECT_EQ(stream.pStream, 0u);
    EXPECT_EQ(residentSoundBytes, 0);
    EXPECT_EQ(residentStreamBytes, 0);
}

TEST_F(QovAudioTest, AMissingSectionGainsItsDefaultsAtTheNextSave) {
    start();
    qov->pQovAudio->frequency = 11025; // as the game's sound-quality option sets it
    engine.reset();
    const std::string saved = env.dataFile("RaxVesperil.cfg");
    EXPECT_NE(saved.find("[QovAudio]"), std::string::npos);
    EXPECT_NE(saved.find("bNoAudio=No"), std::string::npos);
    EXPECT_NE(saved.find("frequency=11025"), std::string::npos);
    EXPECT_NE(saved.find("channels=32"), std::string::npos);
}

TEST_F(QovAudioTest, AnInterfaceOlderThanRequiredIsAFatalAssertionAfterItsVersionIsLogged) {
    setup.reportedVersion = 0x02040a07;
    bool raised = false;
    try {
        start();
    } catch (const FatalThrown& fatal) {
        raised = true;
        EXPECT_EQ(testUtf8(fatal.report.message), "Assertion failed.");
        EXPECT_EQ(testUtf8(fatal.report.statement), "BASS_GetVersion()>=0x02040a08");
        EXPECT_EQ(fatal.report.function, "QovAudio::QovAudio");
    }
    EXPECT_TRUE(raised);
    EXPECT_TRUE(logged("QovAudio::QovAudio(): Using BASS version 02040a07"));
    EXPECT_FALSE(logged("QovAudio::QovAudio(): Available audio devices: "));
}

TEST_F(QovAudioTest, ErrorNamesComeFromTheTableAndUnknownCodesAreFatal) {
    struct Case {
        int32_t code;
        const char16_t* name;
    } known[] = {{-1, u"BASS_ERROR_UNKNOWN"},  {0, u"BASS_OK"},
                 {8, u"BASS_ERROR_INIT"},      {23, u"BASS_ERROR_DEVICE"},
                 {41, u"BASS_ERROR_FILEFORM"}, {46, u"BASS_ERROR_BUSY"}};
    for (const Case& c : known) EXPECT_EQ(testUtf8(QovAudio::getBASSErrorString(c.code)), testUtf8(c.name));
    for (int32_t code : {10, 13, 26, 36, 47}) {
        try {
            QovAudio::getBASSErrorString(code);
            ADD_FAILURE() << code;
        } catch (const FatalThrown& fatal) {
            EXPECT_EQ(fatal.report.function, "QovAudio::getBASSErrorString");
        }
    }
    EXPECT_FATAL(QovAudio::getBASSErrorString(10), u"Unknown BASS error: 0000000a");
    EXPECT_FATAL(QovAudio::getBASSErrorString(-2), u"Unknown BASS error: fffffffe");
}

TEST_F(QovAudioTest, OnlyTheStepsBetweenOkAndPausedPauseAndResumeTheOutput) {
    start();
    const WString path = soundFile("hum.wav", testsounds::wavBytes(22050, 1, 16, testsounds::constant(100, 22050)));
    Sound sound(1, 1, path);
    decoded(sound);
    SoundChannel channel(&sound);
    channel.play();
    struct Step {
        int from, to;
        uint32_t state;
    } steps[] = {{3, 2, audio::kPaused}, {2, 1, audio::kPaused}, {1, 2, audio::kPaused}, {2, 3, audio::kPlaying}};
    for (const Step& step : steps) {
        qov->pQovAudio->onQOVmodeChange(step.from, step.to);
        EXPECT_EQ(audio::channelState(channel.pChannel), step.state) << step.from << "->" << step.to;
    }
}

TEST_F(QovAudioTest, SoundsAndStreamsReleasedAfterTheDeviceIsGoneDoNothing) {
    start();
    const WString path = soundFile("hum.wav", testsounds::wavBytes(22050, 1, 16, testsounds::constant(100, 22050)));
    auto sound = std::make_unique<Sound>(1, 2, path);
    auto stream = std::make_unique<SoundStream>(1, path);
    decoded(*sound);
    auto channel = std::make_unique<SoundChannel>(sound.get());
    channel->play();
    stream->play(0.0f);
    qov->pQovAudio->playMusic(stream.get());
    EXPECT_GT(residentSoundBytes, 0);
    EXPECT_GT(residentStreamBytes, 0);

    qov->pQovAudio.reset(); // shutdown stage 5; the resources go at stage 9
    channel->setVolume(0.0f, 0.5);
    channel->setSpeed(2.0f, 0.0);
    channel.reset();
    sound->purge();
    stream->setVolume(0.5f, 0.0);
    stream->purge();
    sound.reset();
    stream.reset();
    EXPECT_EQ(residentSoundBytes, 0);
    EXPECT_EQ(residentStreamBytes, 0);
}

} // namespace
