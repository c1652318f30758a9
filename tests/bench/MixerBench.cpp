// The audio mixer against SDL2_mixer: 32 looping channels of one 16-bit stereo sample at the
// output rate, 10 s of audio, both pulled by SDL's disk driver as fast as it goes (no delay,
// output to a scratch file), so the same device path surrounds both mixers. The process CPU
// time of a run is the figure to compare; a pure mixing run of our mixer is added for scale.
// The "Resampled" runs play 16 and 64 channels of a 22.05 kHz sample at its own rate: both
// mixers convert it to the output rate when it is loaded (SDL2_mixer through Mix_LoadWAV_RW).
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "TestSounds.h"
#include "plat/Audio.h"
#include "plat/AudioHeadless.h"

namespace audio = plat::audio;

namespace {

constexpr uint32_t kRate = 44100;
constexpr int kChannels = 32;
constexpr int kSeconds = 10;
constexpr long kTargetBytes = static_cast<long>(kRate) * 4 * kSeconds;

// One second of a stereo tone with a little noise, as interleaved values.
std::vector<int16_t> stereoTone(uint32_t rate = kRate) {
    std::vector<int16_t> mono = testsounds::sine(330, rate, rate, 900.0);
    std::vector<int16_t> stereo;
    uint32_t noise = 1;
    for (int16_t v : mono) {
        noise = noise * 1664525u + 1013904223u;
        const auto n = static_cast<int16_t>(static_cast<int>(noise >> 24) - 128);
        stereo.push_back(static_cast<int16_t>(v + n));
        stereo.push_back(static_cast<int16_t>(v - n));
    }
    return stereo;
}

std::string scratchFile() { return "/tmp/qov_mixer_bench_" + std::to_string(getpid()) + ".raw"; }

void useDiskDriver() {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    setenv("SDL_DISKAUDIOFILE", scratchFile().c_str(), 1);
}

// Waits until the disk driver has written kSeconds of audio.
void waitForOutput() {
    const std::string path = scratchFile();
    for (;;) {
        struct stat info {};
        if (stat(path.c_str(), &info) == 0 && info.st_size >= kTargetBytes) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void ourMixer(benchmark::State& state, int channels, uint32_t sourceRate) {
    useDiskDriver();
    audio::selectOutput(audio::OutputKind::Real);
    const std::string wav = testsounds::wavBytes(sourceRate, 2, 16, stereoTone(sourceRate));
    for (auto _ : state) {
        if (!audio::initDevice(-1, kRate, 0, nullptr)) {
            state.SkipWithError("the audio output did not open");
            break;
        }
        const audio::Handle sample = audio::loadSample(wav.data(), 0, static_cast<uint32_t>(wav.size()), channels,
                                                       audio::kSampleLoop | audio::kSampleOverPosition);
        for (int i = 0; i < channels; ++i) {
            const audio::Handle channel = audio::sampleChannel(sample, true);
            audio::channelSetAttribute(channel, audio::kAttribVol, 0.25f);
            audio::channelPlay(channel, false);
        }
        waitForOutput();
        audio::freeDevice();
    }
    unlink(scratchFile().c_str());
}

void sdlMixer(benchmark::State& state, int channels, uint32_t sourceRate) {
    useDiskDriver();
    const std::vector<int16_t> pcm = stereoTone(sourceRate);
    const std::string wav = testsounds::wavBytes(sourceRate, 2, 16, pcm);
    for (auto _ : state) {
        if (Mix_OpenAudio(static_cast<int>(kRate), AUDIO_S16SYS, 2, 1024) != 0) {
            state.SkipWithError(Mix_GetError());
            break;
        }
        Mix_AllocateChannels(channels);
        Mix_Chunk* chunk =
            sourceRate == kRate
                ? Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm.data())),
                                    static_cast<Uint32>(pcm.size() * 2))
                : Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) {
            state.SkipWithError(Mix_GetError());
            Mix_CloseAudio();
            break;
        }
        Mix_VolumeChunk(chunk, MIX_MAX_VOLUME / 4);
        for (int i = 0; i < channels; ++i) Mix_PlayChannel(i, chunk, -1);
        waitForOutput();
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_FreeChunk(chunk);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    unlink(scratchFile().c_str());
}

void BM_OurMixer_32Channels_10s(benchmark::State& state) { ourMixer(state, kChannels, kRate); }
void BM_SdlMixer_32Channels_10s(benchmark::State& state) { sdlMixer(state, kChannels, kRate); }
void BM_OurMixer_Resampled_10s(benchmark::State& state) { ourMixer(state, int(state.range(0)), 22050); }
void BM_SdlMixer_Resampled_10s(benchmark::State& state) { sdlMixer(state, int(state.range(0)), 22050); }

// Our mixer alone, straight into a buffer on this thread: no device, no driver.
void BM_OurMixer_32Channels_10s_MixOnly(benchmark::State& state) {
    audio::selectOutput(audio::OutputKind::Headless);
    if (!audio::initDevice(0, kRate, 0, nullptr)) {
        state.SkipWithError("the silent device did not open");
        return;
    }
    const std::string wav = testsounds::wavBytes(kRate, 2, 16, stereoTone());
    const audio::Handle sample = audio::loadSample(wav.data(), 0, static_cast<uint32_t>(wav.size()), kChannels,
                                                   audio::kSampleLoop | audio::kSampleOverPosition);
    for (int i = 0; i < kChannels; ++i) audio::channelPlay(audio::sampleChannel(sample, true), false);
    std::vector<int16_t> out(1024 * 2);
    for (auto _ : state) {
        for (uint32_t done = 0; done < kRate * kSeconds; done += 1024) audio::mixFramesNow(1024, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    audio::freeDevice();
}

} // namespace

BENCHMARK(BM_OurMixer_32Channels_10s)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlMixer_32Channels_10s)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurMixer_32Channels_10s_MixOnly)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OurMixer_Resampled_10s)
    ->Arg(16)
    ->Arg(64)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlMixer_Resampled_10s)
    ->Arg(16)
    ->Arg(64)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
