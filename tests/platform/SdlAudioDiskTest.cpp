// The real output end to end: SDL's disk driver writes what the mixer produced to a file, and
// a 440 Hz tone played at speed factor 2 must come out an octave up.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "TestSounds.h"
#include "plat/Audio.h"
#include "plat/AudioHeadless.h"

namespace audio = plat::audio;

namespace {

class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            had_ = true;
            old_ = old;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// sox's "Rough frequency" of the left channel of raw 16-bit stereo, or -1 when sox gave none.
double soxRoughFrequency(const std::string& raw, uint32_t rate) {
    const std::string command =
        "sox -t raw -r " + std::to_string(rate) + " -e signed -b 16 -c 2 '" + raw + "' -n remix 1 stat 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1.0;
    char line[256];
    double hz = -1.0;
    while (std::fgets(line, sizeof line, pipe)) {
        if (std::sscanf(line, "Rough frequency: %lf", &hz) == 1) break;
    }
    pclose(pipe);
    return hz;
}

TEST(SdlAudioDisk, AToneAtSpeedFactorTwoIsCapturedAnOctaveUp) {
    TempFolder folder;
    const std::string raw = folder.file("output.raw");
    ScopedVariable driver("SDL_AUDIODRIVER", "disk");
    ScopedVariable file("SDL_DISKAUDIOFILE", raw);
    audio::selectOutput(audio::OutputKind::Real);

    constexpr uint32_t kOutputRate = 44100;
    constexpr uint32_t kSampleRate = 22050;
    ASSERT_TRUE(audio::initDevice(-1, kOutputRate, 0, nullptr)) << audio::lastError();
    const std::string wav = testsounds::wavBytes(kSampleRate, 1, 16, testsounds::sine(440, kSampleRate, kSampleRate));
    const audio::Handle sample =
        audio::loadSample(wav.data(), 0, static_cast<uint32_t>(wav.size()), 1, audio::kSampleLoop);
    ASSERT_NE(sample, 0u);
    const audio::Handle channel = audio::sampleChannel(sample, false);
    // Speed factor 2 as the sound classes set it: twice the sample's own rate.
    ASSERT_TRUE(audio::channelSetAttribute(channel, audio::kAttribFreq, 2.0f * kSampleRate));
    ASSERT_TRUE(audio::channelPlay(channel, false));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    ASSERT_TRUE(audio::freeDevice());
    audio::selectOutput(audio::OutputKind::Headless);

    std::string bytes = readFileBytes(raw);
    std::vector<int16_t> stereo(bytes.size() / 2);
    for (size_t i = 0; i < stereo.size(); ++i)
        stereo[i] =
            static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    // Leading silence (buffers written before the channel started) is left out.
    size_t start = 0;
    while (start < stereo.size() && stereo[start] == 0) ++start;
    start -= start % 2;
    const std::vector<int16_t> sound(stereo.begin() + static_cast<long>(start), stereo.end());
    ASSERT_GT(sound.size(), kOutputRate / 5 * 2) << "too little output captured";
    EXPECT_NEAR(testsounds::measureHz(sound, kOutputRate), 880.0, 880.0 * 0.02);

    writeFileBytes(raw, std::string(reinterpret_cast<const char*>(sound.data()), sound.size() * 2));
    const double soxHz = soxRoughFrequency(raw, kOutputRate);
    EXPECT_NEAR(soxHz, 880.0, 880.0 * 0.05) << "sox (a test dependency) reported nothing";
}

audio::Handle playingAtExit = 0;

void reportAfterExitHooks() {
    // Runs after the exit hooks (registered before them, so called after them).
    if (audio::channelState(playingAtExit) == audio::kStopped && audio::lastError() == audio::kErrorInit)
        std::fputs("audio stopped before statics\n", stderr);
}

TEST(SdlAudioDisk, ExitStopsTheOutputThreadBeforeStaticDestructorsRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    ScopedVariable driver("SDL_AUDIODRIVER", "disk");
    ScopedVariable file("SDL_DISKAUDIOFILE", folder.file("exit.raw"));
    EXPECT_EXIT(
        {
            std::atexit(&reportAfterExitHooks);
            audio::selectOutput(audio::OutputKind::Real);
            if (!audio::initDevice(-1, 22050, 0, nullptr)) std::exit(1);
            static const std::string wav = testsounds::wavBytes(22050, 1, 16, testsounds::sine(440, 22050, 2205));
            const audio::Handle sample =
                audio::loadSample(wav.data(), 0, static_cast<uint32_t>(wav.size()), 1, audio::kSampleLoop);
            playingAtExit = audio::sampleChannel(sample, false);
            audio::channelPlay(playingAtExit, false);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::exit(255);
        },
        ::testing::ExitedWithCode(255), "audio stopped before statics");
}

} // namespace
