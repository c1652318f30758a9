// Music streams on the headless output: start positions, volume and silence, freeze and resume
// at the frozen position, the switching rules of the current music, and starts opened by the
// decode worker.
#include <gtest/gtest.h>

#include "AudioEngineFixture.h"
#include "FatalTrap.h"
#include "audio/SoundStream.h"
#include "base/ResidentBytes.h"
#include "plat/Audio.h"

namespace audio = plat::audio;

namespace {

constexpr uint32_t kRate = 22050;
constexpr int64_t kLength = 10 * kRate * 4; // ten seconds of 16-bit stereo

class SoundStreamTest : public AudioEngineFixture {
protected:
    void SetUp() override {
        AudioEngineFixture::SetUp();
        start();
        music = soundFile("music.wav", testsounds::wavBytes(kRate, 2, 16, std::vector<int16_t>(10 * kRate * 2, 300)));
    }
    static int64_t position(const SoundStream& stream) {
        return audio::channelPosition(stream.pStream, audio::kPosByte);
    }
    static uint32_t state(const SoundStream& stream) { return audio::channelState(stream.pStream); }
    static float volume(const SoundStream& stream) {
        float value = -1.0f;
        audio::channelGetAttribute(stream.pStream, audio::kAttribVol, value);
        return value;
    }
    // The decode worker's opens ended and their streams taken over, as the next frame does.
    void opened() {
        decoder().finish();
        qov->pQovAudio->update();
    }
    // OK -> PAUSED -> FROZEN and back, as a change of video mode takes the engine.
    void freezeAndResume() {
        modeStep(3, 2);
        modeStep(2, 1);
        modeStep(1, 2);
        modeStep(2, 3);
    }

    WString music;
};

TEST_F(SoundStreamTest, PlayStartsAtAFractionOfTheLengthAndLeavesAPlayingStreamAlone) {
    SoundStream stream(1, music);
    EXPECT_EQ(stream.pStream, 0u);
    struct Case {
        float fraction;
        int64_t position;
    } cases[] = {{0.5f, kLength / 2},
                 {0.0f, 0},
                 {1.7f, kLength},
                 {-0.5f, 0},
                 {0.3f, static_cast<int64_t>(kLength * 0.3f) / 4 * 4}};
    for (const Case& c : cases) {
        if (stream.pStream) audio::channelStop(stream.pStream);
        stream.setVolume(0.2f, 0.0);
        stream.play(c.fraction);
        EXPECT_EQ(position(stream), c.position) << c.fraction;
        EXPECT_FLOAT_EQ(volume(stream), 1.0f);
        EXPECT_FALSE(stream.bSilenced);
    }
    audio::channelStop(stream.pStream);
    stream.play(0.5f);
    advance(1.0);
    stream.setVolume(0.4f, 0.0);
    stream.play(0.0f);
    EXPECT_EQ(position(stream), kLength / 2 + kRate * 4);
    EXPECT_FLOAT_EQ(volume(stream), 0.4f);
    EXPECT_EQ(residentStreamBytes, static_cast<int32_t>(kLength + 44));
}

TEST_F(SoundStreamTest, SilenceFollowsTheLastVolumeAndAFadeToZeroStopsTheStream) {
    SoundStream stream(1, music);
    stream.setVolume(0.0f, 0.0);
    EXPECT_TRUE(stream.bSilenced);
    EXPECT_NE(stream.pStream, 0u); // fading a stream that never played loads it
    stream.setVolume(0.4f, 0.0);
    EXPECT_FALSE(stream.bSilenced);
    stream.play(0.0f);
    stream.setVolume(0.0f, 1.0);
    EXPECT_TRUE(stream.bSilenced);
    advance(0.9);
    EXPECT_EQ(state(stream), audio::kPlaying);
    advance(0.2);
    EXPECT_EQ(state(stream), audio::kStopped);
}

TEST_F(SoundStreamTest, AStreamPlayingAt30PercentWhenFrozenResumesThereAtFullVolume) {
    const int32_t before = residentStreamBytes;
    SoundStream stream(1, music);
    stream.play(0.0f);
    stream.setVolume(0.5f, 0.0);
    advance(3.0);
    modeStep(3, 2);
    EXPECT_EQ(state(stream), audio::kPaused);
    modeStep(2, 1);
    EXPECT_EQ(stream.pStream, 0u);
    EXPECT_EQ(stream.sourceData.block.data, nullptr);
    EXPECT_NEAR(stream.resumeFraction, 0.3f, 0.001f);
    EXPECT_EQ(residentStreamBytes, before);
    advance(5.0); // time spent frozen plays nothing
    modeStep(1, 2);
    modeStep(2, 3);
    opened(); // the resume is started by the decode worker
    ASSERT_NE(stream.pStream, 0u);
    EXPECT_EQ(stream.resumeFraction, 0.0f);
    EXPECT_EQ(state(stream), audio::kPlaying);
    EXPECT_NEAR(static_cast<double>(position(stream)), kLength * 0.3, 8.0);
    EXPECT_FLOAT_EQ(volume(stream), 1.0f);
}

TEST_F(SoundStreamTest, SilencedStoppedEndedAndUnstartedStreamsAreNotResumed) {
    const std::string jingleBytes = testsounds::wavBytes(kRate, 1, 16, std::vector<int16_t>(kRate, 300));
    SoundStream silenced(1, music), stopped(1, music), ended(0, soundFile("jingle.wav", jingleBytes)),
        atStart(1, music), playing(1, music);
    for (SoundStream* stream : {&silenced, &stopped, &ended, &playing}) stream->play(0.0f);
    opened();
    atStart.setVolume(1.0f, 0.0); // exists, never played: position 0
    advance(2.0);
    silenced.setVolume(0.0f, 0.0);
    audio::channelStop(stopped.pStream);
    EXPECT_EQ(state(ended), audio::kStopped);
    freezeAndResume();
    opened();
    EXPECT_EQ(silenced.pStream, 0u);
    EXPECT_EQ(stopped.pStream, 0u);
    EXPECT_EQ(ended.pStream, 0u);
    EXPECT_EQ(atStart.pStream, 0u);
    ASSERT_NE(playing.pStream, 0u);
    // Only the resumed stream holds its file again.
    EXPECT_EQ(residentStreamBytes, static_cast<int32_t>(kLength + 44));
}

TEST_F(SoundStreamTest, PurgeReleasesOnlyAStreamThatIsNotPlaying) {
    SoundStream stream(1, music);
    stream.play(0.0f);
    opened();
    stream.purge();
    EXPECT_NE(stream.pStream, 0u);
    audio::channelStop(stream.pStream);
    stream.purge();
    EXPECT_EQ(stream.pStream, 0u);
    EXPECT_EQ(stream.sourceData.block.data, nullptr);
}

TEST_F(SoundStreamTest, PlayMusicKeepsTheCurrentStreamAndSwitchesToAnotherFromItsStart) {
    SoundStream menu(1, music), game(1, music);
    QovAudio& device = *qov->pQovAudio;
    device.playMusic(&menu);
    opened();
    EXPECT_EQ(device.pCurrentMusic, &menu);
    advance(1.0);
    device.playMusic(&menu);
    EXPECT_EQ(position(menu), kRate * 4); // not restarted
    game.play(0.5f);
    opened();
    audio::channelStop(game.pStream);
    device.playMusic(&game);
    EXPECT_EQ(device.pCurrentMusic, &game);
    EXPECT_EQ(state(menu), audio::kStopped);
    EXPECT_EQ(state(game), audio::kPlaying);
    EXPECT_EQ(position(game), 0);
    device.playMusic(nullptr);
    EXPECT_EQ(device.pCurrentMusic, nullptr);
    EXPECT_EQ(state(game), audio::kStopped);

    // A current stream without a library stream is created only to be stopped.
    device.playMusic(&menu);
    menu.releaseStream();
    device.playMusic(&game);
    opened();
    EXPECT_NE(menu.pStream, 0u);
    EXPECT_EQ(state(menu), audio::kStopped);
}

TEST_F(SoundStreamTest, StartingMusicLeavesTheOpenToTheWorkerWhichStartsTheStream) {
    SoundStream menu(1, music), jingle(0, music);
    QovAudio& device = *qov->pQovAudio;
    decoder().hold();
    device.playMusic(&menu);
    jingle.play(0.5f);
    // Only handed over: nothing opened on this thread, no stream yet.
    EXPECT_EQ(device.pCurrentMusic, &menu);
    EXPECT_EQ(menu.pStream, 0u);
    EXPECT_EQ(jingle.pStream, 0u);
    EXPECT_TRUE(menu.isOpening());
    EXPECT_EQ(residentStreamBytes, static_cast<int32_t>(2 * (kLength + 44)));
    menu.play(0.0f); // a start on its way is not started twice
    menu.purge();    // nor released as a stream that does not play
    EXPECT_TRUE(menu.isOpening());
    opened();
    ASSERT_NE(menu.pStream, 0u);
    ASSERT_NE(jingle.pStream, 0u);
    EXPECT_FALSE(menu.isOpening());
    EXPECT_EQ(state(menu), audio::kPlaying);
    EXPECT_EQ(position(menu), 0);
    EXPECT_FLOAT_EQ(volume(menu), 1.0f);
    EXPECT_EQ(position(jingle), kLength / 2);
    advance(1.0);
    EXPECT_EQ(position(menu), kRate * 4);
}

TEST_F(SoundStreamTest, ACallThatNeedsTheStreamEndsItsOpenAndAGoneStreamGivesItsOpenUp) {
    QovAudio& device = *qov->pQovAudio;
    const int32_t before = residentStreamBytes;
    {
        SoundStream fading(1, music), next(1, music);
        decoder().hold();
        device.playMusic(&fading);
        fading.setVolume(0.0f, 1.0); // the fade needs the stream: opened here, started as asked
        ASSERT_NE(fading.pStream, 0u);
        EXPECT_EQ(state(fading), audio::kPlaying);
        device.playMusic(&next);
        EXPECT_EQ(state(fading), audio::kStopped);
        EXPECT_TRUE(next.isOpening());
    }
    // The open of the stream that went is given up: no stream, its file released.
    EXPECT_EQ(residentStreamBytes, before);
    opened();
    EXPECT_EQ(device.pCurrentMusic, nullptr);
}

TEST_F(SoundStreamTest, AMusicFileThatDoesNotOpenIsFatalWhenItsStreamIsTakenOver) {
    SoundStream broken(1, soundFile("broken.ogg", "OggS and nothing of a stream"));
    decoder().hold();
    qov->pQovAudio->playMusic(&broken);
    decoder().finish();
    try {
        qov->pQovAudio->update();
        ADD_FAILURE() << "no fatal error for a file that does not open";
    } catch (const FatalThrown& fatal) {
        EXPECT_EQ(testUtf8(fatal.report.message), "BASS_ERROR_FILEFORM");
        EXPECT_EQ(testUtf8(fatal.report.statement),
                  "pStream=BASS_StreamCreateFile( true, sourceData.block.pData, 0, sourceData.block.size, bassFlags)");
    }
    EXPECT_FALSE(broken.isOpening());
    EXPECT_EQ(broken.pStream, 0u);
    EXPECT_EQ(residentStreamBytes, 0);
}

} // namespace
