// The audio facade's core: the handle table, samples, streams and channels, and the mixer
// that resamples, pans, slides and sums them. One mutex guards all of it; the output thread
// takes it for every buffer it mixes. The state is never destroyed, so calls that arrive
// after the device was freed (or during static destruction) find it and fail cleanly.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#include "AudioOutput.h"
#include "plat/Audio.h"
#include "plat/AudioDecoder.h"
#include "plat/AudioHeadless.h"
#include "plat/Backend.h"
#include "plat/Clock.h"
#include "plat/ExitHooks.h"
#include "plat/detail/BackendTable.h"

namespace plat::audio {

namespace {

constexpr uint32_t kSlotLimit = 0xFFFF; // slot numbers fit the handle's low 16 bits
constexpr uint32_t kMixBlock = 1024;
constexpr uint32_t kStreamBufferFrames = 4096;
constexpr float kMaxFrequency = 16000000.0f;
// Decoded samples above this size are refused rather than exhausting memory on a bad file.
constexpr uint64_t kMaxSampleBytes = 256ull << 20;

struct Slide {
    bool active = false;
    float target = 0.0f;
    float step = 0.0f;
    int64_t framesLeft = 0;
};

struct Sample {
    std::vector<int16_t> pcm;
    uint32_t chans = 0;
    uint32_t rate = 0;
    uint64_t frames = 0;
    SampleInfo info;
    std::vector<Handle> channels;
    // A sample of another rate than the output's, resampled once on loading exactly as the
    // mixer interpolates it (frame k is the sample at k * outputStep): channels playing at the
    // sample's own rate copy these frames; any other frequency interpolates pcm as before.
    std::vector<float> atOutputRate;
    uint32_t outputRate = 0; // the output rate atOutputRate was made for; 0: none made
    uint64_t outputFrames = 0;
    double outputStep = 0.0; // source frames per output frame
};

struct Voice {
    Handle sample = 0; // the sample a sample channel belongs to; 0 for a stream
    const Sample* data = nullptr;
    std::unique_ptr<Decoder> decoder; // streams
    std::vector<int16_t> buffer;      // streams: decoded frames from bufferStart
    uint64_t bufferStart = 0;
    size_t bufferFrames = 0;
    uint32_t chans = 1;
    uint32_t rate = 0;
    uint64_t frames = 0;
    double position = 0.0; // in source frames
    float freq = 0.0f;     // 0: the source's own rate
    float vol = 1.0f;
    float pan = 0.0f;
    Slide slides[4]; // by attribute number
    bool loop = false;
    bool playing = false;
    bool isStream() const { return decoder != nullptr; }
};

struct Slot {
    uint16_t generation = 1;
    std::unique_ptr<Sample> sample;
    std::unique_ptr<Voice> voice;
};

struct State {
    std::mutex mutex;
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> voices; // slots holding a voice

    std::unique_ptr<detail::AudioOutput> output;
    bool outputChosen = false;
    OutputKind outputKind = OutputKind::Real;
    bool exitHookAdded = false;

    bool initialised = false;
    bool outputOpen = false; // a real output device, not the silent one
    int device = 0;
    uint32_t frequency = 0;
    uint32_t initFlags = 0;
    uint32_t bufferFrames = 0;
    bool paused = false;
    bool clockDriven = true;
    int64_t clockBase = 0;
    uint64_t framesSinceBase = 0;

    uint32_t sampleVolume = 10000;
    uint32_t streamVolume = 10000;
    uint32_t musicVolume = 10000;
    uint32_t defaultDevice = 1;
    uint32_t unicode = 1;

    std::vector<float> mixBuffer;
    std::vector<int16_t> capture;
    float cpu = 0.0f;
};

// Deliberately never destroyed: late calls at shutdown and during static destruction must
// still find the mutex and the table.
State& state() {
    static State* s = new State;
    return *s;
}

thread_local int32_t errorCode = kOk;

bool fail(int32_t code) {
    errorCode = code;
    return false;
}
bool succeed() {
    errorCode = kOk;
    return true;
}

Handle makeHandle(uint32_t slot, uint16_t generation) { return (static_cast<uint32_t>(generation) << 16) | (slot + 1); }

Slot* findSlot(State& s, Handle handle) {
    const uint32_t slot = (handle & 0xFFFF);
    if (slot == 0 || slot > s.slots.size()) return nullptr;
    Slot& found = s.slots[slot - 1];
    if (found.generation != (handle >> 16)) return nullptr;
    return &found;
}

Sample* findSample(State& s, Handle handle) {
    Slot* slot = findSlot(s, handle);
    return slot ? slot->sample.get() : nullptr;
}

Voice* findVoice(State& s, Handle handle) {
    Slot* slot = findSlot(s, handle);
    return slot ? slot->voice.get() : nullptr;
}

// A free slot number, or -1 when the table is full.
int64_t takeSlot(State& s) {
    if (!s.freeSlots.empty()) {
        const uint32_t slot = s.freeSlots.back();
        s.freeSlots.pop_back();
        return slot;
    }
    if (s.slots.size() >= kSlotLimit) return -1;
    s.slots.emplace_back();
    return static_cast<int64_t>(s.slots.size() - 1);
}

void releaseSlot(State& s, uint32_t slot) {
    Slot& entry = s.slots[slot];
    entry.sample.reset();
    entry.voice.reset();
    // The generation moves on so the old handle never names what comes next in this slot.
    entry.generation = static_cast<uint16_t>(entry.generation == 0xFFFF ? 1 : entry.generation + 1);
    s.freeSlots.push_back(slot);
}

void freeVoice(State& s, Handle handle) {
    const uint32_t slot = (handle & 0xFFFF) - 1;
    Voice* voice = s.slots[slot].voice.get();
    if (voice->sample) {
        if (Sample* sample = findSample(s, voice->sample)) std::erase(sample->channels, handle);
    }
    std::erase(s.voices, slot);
    releaseSlot(s, slot);
}

void freeEverything(State& s) {
    for (uint32_t slot = 0; slot < s.slots.size(); ++slot)
        if (s.slots[slot].sample || s.slots[slot].voice) releaseSlot(s, slot);
    s.voices.clear();
}

float effectiveFrequency(const Voice& voice) { return voice.freq > 0.0f ? voice.freq : static_cast<float>(voice.rate); }

// Frame `next` of interpolation after frame `at`: the following one, at the end the first
// (looping) or the same one.
uint64_t nextFrame(uint64_t at, uint64_t count, bool loop) { return at + 1 < count ? at + 1 : (loop ? 0 : at); }

// Resamples a loaded sample to the output rate with the mixer's own interpolation, so that a
// channel at the sample's rate sounds as it would interpolated frame by frame. Skipped when
// the result would pass the bound on decoded samples.
void convertToOutputRate(Sample& sample, uint32_t outputRate) {
    if (sample.rate == outputRate || sample.frames == 0) return;
    const double step = static_cast<double>(static_cast<float>(sample.rate)) / outputRate;
    auto count = static_cast<uint64_t>(std::ceil(static_cast<double>(sample.frames) / step));
    while (count > 0 && static_cast<double>(count - 1) * step >= static_cast<double>(sample.frames)) --count;
    while (static_cast<double>(count) * step < static_cast<double>(sample.frames)) ++count;
    if (count > kMaxSampleBytes / (uint64_t(sample.chans) * sizeof(float))) return;
    const bool loop = (sample.info.flags & kSampleLoop) != 0;
    sample.atOutputRate.resize(static_cast<size_t>(count) * sample.chans);
    float* out = sample.atOutputRate.data();
    for (uint64_t k = 0; k < count; ++k) {
        const double position = static_cast<double>(k) * step;
        const auto at = static_cast<uint64_t>(position);
        const float frac = static_cast<float>(position - static_cast<double>(at));
        const int16_t* a = sample.pcm.data() + at * sample.chans;
        const int16_t* b = sample.pcm.data() + nextFrame(at, sample.frames, loop) * sample.chans;
        for (uint32_t c = 0; c < sample.chans; ++c)
            *out++ = static_cast<float>(a[c]) + static_cast<float>(b[c] - a[c]) * frac;
    }
    sample.outputRate = outputRate;
    sample.outputFrames = count;
    sample.outputStep = step;
}

void resetStreamBuffer(Voice& voice) {
    voice.bufferStart = 0;
    voice.bufferFrames = 0;
}

// Frame i of a stream, decoding as needed. Sequential reads keep the last frame of the
// previous block so that interpolating across the block edge needs no seek back.
bool streamFrame(Voice& voice, uint64_t index, float& left, float& right) {
    if (index >= voice.frames) return false;
    if (index < voice.bufferStart || index >= voice.bufferStart + voice.bufferFrames) {
        const uint32_t chans = voice.chans;
        const uint64_t end = voice.bufferStart + voice.bufferFrames;
        size_t kept = 0;
        if (voice.bufferFrames > 0 && index == end) {
            std::copy_n(voice.buffer.begin() + (voice.bufferFrames - 1) * chans, chans, voice.buffer.begin());
            kept = 1;
            voice.bufferStart = end - 1;
        } else {
            if (!voice.decoder->seek(index)) return false;
            voice.bufferStart = index;
        }
        const size_t got = voice.decoder->read(voice.buffer.data() + kept * chans, kStreamBufferFrames);
        voice.bufferFrames = kept + got;
        if (got == 0) {
            // A damaged file ends early: the stream ends where its data does.
            voice.frames = std::min<uint64_t>(voice.frames, voice.bufferStart + kept);
            return false;
        }
    }
    const int16_t* frame = voice.buffer.data() + (index - voice.bufferStart) * voice.chans;
    left = frame[0];
    right = voice.chans == 2 ? frame[1] : frame[0];
    return true;
}

bool sampleFrame(const Voice& voice, uint64_t index, float& left, float& right) {
    if (index >= voice.frames) return false;
    const int16_t* frame = voice.data->pcm.data() + index * voice.chans;
    left = frame[0];
    right = voice.chans == 2 ? frame[1] : frame[0];
    return true;
}

void applySlideValue(Voice& voice, uint32_t attribute, float value) {
    if (attribute == kAttribFreq)
        voice.freq = value;
    else if (attribute == kAttribVol)
        voice.vol = value;
    else
        voice.pan = value;
}

float attributeValue(const Voice& voice, uint32_t attribute) {
    if (attribute == kAttribFreq) return effectiveFrequency(voice);
    if (attribute == kAttribVol) return voice.vol;
    return voice.pan;
}

// Moves the slides one output frame on. False when a fade to a negative volume has ended
// (the channel stops).
bool stepSlides(Voice& voice) {
    for (uint32_t attribute = kAttribFreq; attribute <= kAttribPan; ++attribute) {
        Slide& slide = voice.slides[attribute];
        if (!slide.active) continue;
        if (--slide.framesLeft <= 0) {
            slide.active = false;
            applySlideValue(voice, attribute, slide.target);
            if (attribute == kAttribVol && slide.target < 0.0f) {
                voice.vol = 0.0f;
                return false;
            }
        } else {
            applySlideValue(voice, attribute, attributeValue(voice, attribute) + slide.step);
        }
    }
    return true;
}

bool anySlide(const Voice& voice) {
    return voice.slides[kAttribFreq].active || voice.slides[kAttribVol].active || voice.slides[kAttribPan].active;
}

// The common case of a sample channel with nothing sliding: runs straight over the decoded
// frames, copying when the channel plays at the output rate and interpolating otherwise.
// False when the channel ended.
template <uint32_t Chans>
bool mixSampleRun(Voice& voice, float* acc, uint32_t frames, float gainLeft, float gainRight, double step) {
    const int16_t* pcm = voice.data->pcm.data();
    const uint64_t count = voice.frames;
    constexpr uint32_t right = Chans == 2 ? 1 : 0;
    uint32_t i = 0;
    while (i < frames) {
        const auto index = static_cast<uint64_t>(voice.position);
        if (step == 1.0 && static_cast<double>(index) == voice.position) {
            const auto run = static_cast<uint32_t>(std::min<uint64_t>(frames - i, count - index));
            const int16_t* from = pcm + index * Chans;
            float* to = acc + 2 * i;
            for (uint32_t k = 0; k < run; ++k) {
                to[2 * k] += static_cast<float>(from[k * Chans]) * gainLeft;
                to[2 * k + 1] += static_cast<float>(from[k * Chans + right]) * gainRight;
            }
            i += run;
            voice.position += run;
        } else {
            for (; i < frames; ++i) {
                const auto at = static_cast<uint64_t>(voice.position);
                if (at >= count) break;
                const float frac = static_cast<float>(voice.position - static_cast<double>(at));
                const uint64_t next = nextFrame(at, count, voice.loop);
                const int16_t* a = pcm + at * Chans;
                const int16_t* b = pcm + next * Chans;
                const float left = static_cast<float>(a[0]) + static_cast<float>(b[0] - a[0]) * frac;
                const float rightValue = static_cast<float>(a[right]) + static_cast<float>(b[right] - a[right]) * frac;
                acc[2 * i] += left * gainLeft;
                acc[2 * i + 1] += rightValue * gainRight;
                voice.position += step;
            }
        }
        if (voice.position >= static_cast<double>(count)) {
            if (!voice.loop || count == 0) return false;
            voice.position = std::fmod(voice.position, static_cast<double>(count));
        }
    }
    return true;
}

// A sample channel at the sample's own rate over the frames resampled on loading: copies, as
// at the output rate. Returns false when the channel ended, and leaves `frames` at what is
// left to mix when the position is not on the resampled grid (a frequency changed back, a
// loop whose length is no whole number of output frames): the caller interpolates those.
template <uint32_t Chans>
bool mixConvertedRun(Voice& voice, float* acc, uint32_t& frames, float gainLeft, float gainRight) {
    const Sample& sample = *voice.data;
    const float* pcm = sample.atOutputRate.data();
    const double step = sample.outputStep;
    const uint64_t count = sample.outputFrames;
    constexpr uint32_t right = Chans == 2 ? 1 : 0;
    while (frames > 0) {
        const double exact = voice.position / step;
        const auto index = static_cast<uint64_t>(std::llround(exact));
        if (std::fabs(exact - static_cast<double>(index)) > 1e-6 || index >= count) return true;
        const auto run = static_cast<uint32_t>(std::min<uint64_t>(frames, count - index));
        const float* from = pcm + index * Chans;
        for (uint32_t k = 0; k < run; ++k) {
            acc[2 * k] += from[k * Chans] * gainLeft;
            acc[2 * k + 1] += from[k * Chans + right] * gainRight;
        }
        acc += 2 * run;
        frames -= run;
        voice.position = static_cast<double>(index + run) * step;
        if (voice.position >= static_cast<double>(voice.frames)) {
            if (!voice.loop || voice.frames == 0) return false;
            voice.position = std::fmod(voice.position, static_cast<double>(voice.frames));
        }
    }
    return true;
}

// Adds `frames` frames of the voice into acc (stereo floats). False when the voice ended.
bool mixVoice(State& s, Voice& voice, float* acc, uint32_t frames) {
    const float global = static_cast<float>(voice.isStream() ? s.streamVolume : s.sampleVolume) / 10000.0f;
    const bool stream = voice.isStream();
    if (!stream && !anySlide(voice)) {
        const float vol = std::max(0.0f, voice.vol) * global;
        const float gainLeft = vol * std::min(1.0f, 1.0f - voice.pan);
        const float gainRight = vol * std::min(1.0f, 1.0f + voice.pan);
        if (voice.data->outputRate == s.frequency && effectiveFrequency(voice) == static_cast<float>(voice.rate)) {
            uint32_t left = frames;
            const bool playing = voice.chans == 2 ? mixConvertedRun<2>(voice, acc, left, gainLeft, gainRight)
                                                  : mixConvertedRun<1>(voice, acc, left, gainLeft, gainRight);
            if (!playing || left == 0) return playing;
            acc += 2 * (frames - left);
            frames = left;
        }
        const double step = static_cast<double>(effectiveFrequency(voice)) / s.frequency;
        return voice.chans == 2 ? mixSampleRun<2>(voice, acc, frames, gainLeft, gainRight, step)
                                : mixSampleRun<1>(voice, acc, frames, gainLeft, gainRight, step);
    }
    uint32_t i = 0;
    while (i < frames) {
        const bool sliding = anySlide(voice);
        if (sliding && !stepSlides(voice)) return false;
        // Gains and step are recomputed per frame only while something slides.
        const float vol = std::max(0.0f, voice.vol) * global;
        const float gainLeft = vol * std::min(1.0f, 1.0f - voice.pan);
        const float gainRight = vol * std::min(1.0f, 1.0f + voice.pan);
        const double step = static_cast<double>(effectiveFrequency(voice)) / s.frequency;
        const uint32_t run = sliding ? 1 : frames - i;
        for (uint32_t k = 0; k < run; ++k, ++i) {
            const uint64_t index = static_cast<uint64_t>(voice.position);
            const float frac = static_cast<float>(voice.position - static_cast<double>(index));
            float l0, r0, l1, r1;
            if (!(stream ? streamFrame(voice, index, l0, r0) : sampleFrame(voice, index, l0, r0))) return false;
            uint64_t next = index + 1;
            if (next >= voice.frames && voice.loop && !stream) next = 0;
            if (!(stream ? streamFrame(voice, next, l1, r1) : sampleFrame(voice, next, l1, r1))) {
                l1 = l0;
                r1 = r0;
            }
            acc[2 * i] += (l0 + (l1 - l0) * frac) * gainLeft;
            acc[2 * i + 1] += (r0 + (r1 - r0) * frac) * gainRight;
            voice.position += step;
            if (voice.position >= static_cast<double>(voice.frames)) {
                if (!voice.loop || voice.frames == 0) return false;
                voice.position = std::fmod(voice.position, static_cast<double>(voice.frames));
            }
        }
    }
    return true;
}

// Mixes frames into out (interleaved stereo) or, with out null, into the capture buffer when
// capturing, else nowhere.
void mixFrames(State& s, int16_t* out, uint64_t frames) {
    const bool capturing = !out && headlessAudioSetup().capture;
    bool anyPlaying = false;
    for (uint32_t slot : s.voices) anyPlaying = anyPlaying || s.slots[slot].voice->playing;
    if (!anyPlaying) {
        if (out)
            std::memset(out, 0, frames * 4);
        else if (capturing)
            s.capture.insert(s.capture.end(), frames * 2, 0);
        return;
    }
    s.mixBuffer.resize(kMixBlock * 2);
    std::vector<uint32_t> ended;
    while (frames > 0) {
        const uint32_t block = static_cast<uint32_t>(std::min<uint64_t>(frames, kMixBlock));
        std::fill_n(s.mixBuffer.begin(), block * 2, 0.0f);
        for (uint32_t slot : s.voices) {
            Voice& voice = *s.slots[slot].voice;
            if (!voice.playing) continue;
            if (!mixVoice(s, voice, s.mixBuffer.data(), block)) {
                voice.playing = false;
                ended.push_back(slot);
            }
        }
        int16_t* target = out;
        if (!out) {
            if (capturing) {
                s.capture.resize(s.capture.size() + block * 2);
                target = s.capture.data() + s.capture.size() - block * 2;
            }
        }
        if (target) {
            for (uint32_t i = 0; i < block * 2; ++i)
                target[i] = static_cast<int16_t>(std::clamp(s.mixBuffer[i], -32768.0f, 32767.0f));
            if (out) out += block * 2;
        }
        frames -= block;
        // Sample channels that ended are gone; streams stay, stopped.
        for (uint32_t slot : ended) {
            Voice& voice = *s.slots[slot].voice;
            for (Slide& slide : voice.slides) slide.active = false;
            if (!voice.isStream()) freeVoice(s, makeHandle(slot, s.slots[slot].generation));
        }
        ended.clear();
    }
}

void resetClockBase(State& s) {
    s.clockBase = plat::clock().counter();
    s.framesSinceBase = 0;
}

// Clock-driven outputs mix what the clock has moved past since the last call. Long jumps of
// the clock (a test skipping minutes) are cut to a minute of mixing.
void advanceByClock(State& s) {
    if (!s.initialised || !s.clockDriven) return;
    const int64_t now = plat::clock().counter();
    if (s.paused || now < s.clockBase) {
        s.clockBase = now;
        s.framesSinceBase = 0;
        return;
    }
    const auto elapsed = static_cast<__int128>(now - s.clockBase);
    const auto target = static_cast<uint64_t>(elapsed * s.frequency / plat::clock().counterFrequency());
    if (target <= s.framesSinceBase) return;
    const uint64_t frames = std::min<uint64_t>(target - s.framesSinceBase, static_cast<uint64_t>(s.frequency) * 60);
    s.framesSinceBase = target;
    mixFrames(s, nullptr, frames);
}

void chooseOutput(State& s) {
    if (s.outputChosen) return;
    s.outputChosen = true;
    s.outputKind = plat::backend() == Backend::Headless ? OutputKind::Headless : OutputKind::Real;
    s.output = plat::detail::backendEntry(plat::backend()).createAudioOutput();
}

// Takes the lock and mixes up to the clock; the guard every device call starts with, with
// the entry checks of the calls: a device first, then a live sample or voice of the handle.
// A check that fails sets the error and answers false or null.
struct Locked {
    State& s;
    std::lock_guard<std::mutex> lock;
    Locked() : s(state()), lock(s.mutex) { advanceByClock(s); }

    bool ready() { return s.initialised || fail(kErrorInit); }
    Sample* sample(Handle handle) {
        if (!ready()) return nullptr;
        Sample* found = findSample(s, handle);
        if (!found) fail(kErrorHandle);
        return found;
    }
    Voice* voice(Handle handle) {
        if (!ready()) return nullptr;
        Voice* found = findVoice(s, handle);
        if (!found) fail(kErrorHandle);
        return found;
    }
};

// At exit the output thread must stop before static destructors run; without a device this
// only fails with kErrorInit.
void stopAtExit() { freeDevice(); }

std::unique_ptr<Voice> makeVoice(const Sample& sample, Handle sampleHandle) {
    auto voice = std::make_unique<Voice>();
    voice->sample = sampleHandle;
    voice->data = &sample;
    voice->chans = sample.chans;
    voice->rate = sample.rate;
    voice->frames = sample.frames;
    voice->vol = sample.info.volume;
    voice->pan = sample.info.pan;
    voice->loop = (sample.info.flags & kSampleLoop) != 0;
    return voice;
}

} // namespace

namespace detail {

void mixFromDevice(int16_t* out, uint32_t frames) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.initialised || s.paused) {
        std::memset(out, 0, static_cast<size_t>(frames) * 4);
        return;
    }
    const int64_t start = plat::clock().counter();
    mixFrames(s, out, frames);
    const double took = static_cast<double>(plat::clock().counter() - start) / plat::clock().counterFrequency();
    s.cpu = static_cast<float>(took * s.frequency / frames * 100.0);
}

} // namespace detail

void selectOutput(OutputKind kind) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.initialised) return;
    s.output.reset();
    s.outputChosen = true;
    s.outputKind = kind;
    s.output = plat::detail::backendEntry(kind == OutputKind::Headless ? Backend::Headless : Backend::Real)
                   .createAudioOutput();
}

std::vector<int16_t> takeCapture() {
    Locked locked;
    std::vector<int16_t> taken;
    taken.swap(locked.s.capture);
    return taken;
}

uint32_t liveSampleCount() {
    Locked locked;
    uint32_t count = 0;
    for (const Slot& slot : locked.s.slots)
        if (slot.sample) ++count;
    return count;
}

void detail::dropCapture() {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.capture.clear();
}

void mixFramesNow(uint32_t frames, int16_t* out) {
    Locked locked;
    if (locked.s.initialised) mixFrames(locked.s, out, frames);
}

uint32_t version() { return headlessAudioSetup().reportedVersion; }

bool setConfig(uint32_t option, uint32_t value) {
    Locked locked;
    State& s = locked.s;
    switch (option) {
    case kConfigSampleVolume:
        s.sampleVolume = std::min<uint32_t>(value, 10000);
        break;
    case kConfigStreamVolume:
        s.streamVolume = std::min<uint32_t>(value, 10000);
        break;
    case kConfigMusicVolume:
        s.musicVolume = std::min<uint32_t>(value, 10000);
        break;
    case kConfigDefaultDevice:
        s.defaultDevice = value;
        break;
    case kConfigUnicode:
        s.unicode = value;
        break;
    default:
        return fail(kErrorIllegalType);
    }
    return succeed();
}

uint32_t getConfig(uint32_t option) {
    Locked locked;
    State& s = locked.s;
    switch (option) {
    case kConfigSampleVolume:
        return s.sampleVolume;
    case kConfigStreamVolume:
        return s.streamVolume;
    case kConfigMusicVolume:
        return s.musicVolume;
    case kConfigDefaultDevice:
        return s.defaultDevice;
    case kConfigUnicode:
        return s.unicode;
    default:
        fail(kErrorIllegalType);
        return 0xFFFFFFFFu;
    }
}

bool deviceInfo(int device, DeviceInfo& info) {
    Locked locked;
    State& s = locked.s;
    chooseOutput(s);
    if (device == 0) {
        info = DeviceInfo{"No sound", "", kDeviceEnabled};
    } else {
        const std::vector<DeviceInfo> devices = s.output->devices();
        if (device < 0 || static_cast<size_t>(device) > devices.size()) return fail(kErrorDevice);
        info = devices[static_cast<size_t>(device) - 1];
        info.flags &= ~kDeviceInitialised;
    }
    if (s.initialised && s.device == device) info.flags |= kDeviceInitialised;
    return succeed();
}

bool initDevice(int device, uint32_t frequency, uint32_t flags, void* window) {
    (void)window; // output needs no window here
    Locked locked;
    State& s = locked.s;
    chooseOutput(s);
    if (s.initialised) return fail(kErrorAlready);
    if (frequency < 1000 || frequency > 384000) return fail(kErrorFormat);
    const size_t count = s.output->devices().size() + 1;
    if (device < -1 || (device >= 0 && static_cast<size_t>(device) >= count)) return fail(kErrorDevice);
    uint32_t bufferFrames = frequency / 20;
    if (device != 0) {
        const int32_t result = s.output->open(device, frequency, bufferFrames);
        if (result != kOk) return fail(result);
    }
    s.outputOpen = device != 0;
    s.clockDriven = device == 0 || s.output->clockDriven();
    s.initialised = true;
    s.device = device;
    s.frequency = frequency;
    s.initFlags = flags;
    s.bufferFrames = bufferFrames;
    s.paused = false;
    s.cpu = 0.0f;
    resetClockBase(s);
    if (!s.exitHookAdded) {
        s.exitHookAdded = true;
        plat::addExitHook(&stopAtExit);
    }
    return succeed();
}

int32_t lastError() { return errorCode; }

bool outputInfo(OutputInfo& info) {
    Locked locked;
    State& s = locked.s;
    if (!locked.ready()) return false;
    info = OutputInfo{};
    // Any rate, any channel layout of 8 or 16 bits: the software mixer converts everything.
    info.flags = 0x10 | 0x100 | 0x200 | 0x400 | 0x800;
    info.minrate = 100;
    info.maxrate = 384000;
    info.minbuf = s.bufferFrames * 1000 / s.frequency;
    info.latency = info.minbuf;
    info.initflags = s.initFlags;
    info.speakers = 2;
    info.freq = s.frequency;
    return succeed();
}

bool freeDevice() {
    State& s = state();
    bool closeOutput = false;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        advanceByClock(s);
        if (!s.initialised) return fail(kErrorInit);
        s.initialised = false;
        closeOutput = s.outputOpen;
        s.outputOpen = false;
        freeEverything(s);
    }
    // Outside the lock: the output thread may be waiting for it while the close joins it.
    if (closeOutput) s.output->close();
    return succeed();
}

bool pauseOutput() {
    Locked locked;
    if (!locked.ready()) return false;
    locked.s.paused = true;
    return succeed();
}

bool startOutput() {
    Locked locked;
    if (!locked.ready()) return false;
    locked.s.paused = false;
    resetClockBase(locked.s);
    return succeed();
}

bool updateOutput(uint32_t milliseconds) {
    (void)milliseconds; // the output pulls by itself; the clock-driven one mixed on entry
    Locked locked;
    if (!locked.ready()) return false;
    return succeed();
}

float cpuLoad() {
    Locked locked;
    return locked.s.initialised ? locked.s.cpu : 0.0f;
}

std::string outputDriver() {
    Locked locked;
    return locked.s.outputOpen && locked.s.output ? locked.s.output->driver() : std::string();
}

Handle loadSample(const void* data, uint32_t offset, uint32_t length, uint32_t maxChannels, uint32_t flags) {
    uint32_t frequency = 0;
    {
        Locked locked;
        if (!locked.ready()) return 0;
        frequency = locked.s.frequency;
    }
    if (!data || maxChannels == 0 || maxChannels > 65535) return fail(kErrorIllegalParam), 0;
    // Decoded and resampled without the lock: a decode takes milliseconds, which would hold up
    // the mixer and every other caller (a sound's decode worker beside the game thread).
    int32_t error = kOk;
    std::unique_ptr<Decoder> decoder = openDecoder(static_cast<const uint8_t*>(data) + offset, length, error);
    if (!decoder) return fail(error), 0;
    // Divided rather than multiplied: a file may claim close to 2^63 frames, whose byte count wraps.
    if (decoder->frames() > kMaxSampleBytes / (uint64_t(decoder->channels()) * 2)) return fail(kErrorMem), 0;
    auto sample = std::make_unique<Sample>();
    sample->chans = decoder->channels();
    sample->rate = decoder->rate();
    sample->pcm.resize(static_cast<size_t>(decoder->frames()) * sample->chans);
    sample->frames = decoder->read(sample->pcm.data(), static_cast<size_t>(decoder->frames()));
    if (sample->frames == 0) return fail(kErrorFileForm), 0;
    sample->pcm.resize(static_cast<size_t>(sample->frames) * sample->chans);
    sample->info.freq = sample->rate;
    sample->info.volume = 1.0f;
    sample->info.origres = 16;
    sample->info.flags = flags;
    sample->info.length = static_cast<uint32_t>(sample->frames * sample->chans * 2);
    sample->info.max = maxChannels;
    sample->info.chans = sample->chans;
    convertToOutputRate(*sample, frequency);
    Locked locked;
    State& s = locked.s;
    // The device may have been freed, or opened again at another rate, meanwhile.
    if (!locked.ready()) return 0;
    if (s.frequency != frequency) {
        sample->atOutputRate.clear();
        sample->outputRate = 0;
        sample->outputFrames = 0;
        sample->outputStep = 0.0;
        convertToOutputRate(*sample, s.frequency);
    }
    const int64_t slot = takeSlot(s);
    if (slot < 0) return fail(kErrorMem), 0;
    s.slots[slot].sample = std::move(sample);
    succeed();
    return makeHandle(static_cast<uint32_t>(slot), s.slots[slot].generation);
}

bool sampleInfo(Handle handle, SampleInfo& info) {
    Locked locked;
    Sample* sample = locked.sample(handle);
    if (!sample) return false;
    info = sample->info;
    return succeed();
}

bool freeSample(Handle handle) {
    Locked locked;
    State& s = locked.s;
    Sample* sample = locked.sample(handle);
    if (!sample) return false;
    const std::vector<Handle> channels = sample->channels;
    for (Handle channel : channels) freeVoice(s, channel);
    releaseSlot(s, (handle & 0xFFFF) - 1);
    return succeed();
}

int32_t sampleChannelCount(Handle handle) {
    Locked locked;
    Sample* sample = locked.sample(handle);
    if (!sample) return -1;
    succeed();
    return static_cast<int32_t>(sample->channels.size());
}

Handle sampleChannel(Handle handle, bool onlyNew) {
    Locked locked;
    State& s = locked.s;
    Sample* sample = locked.sample(handle);
    if (!sample) return 0;
    if (sample->channels.size() >= sample->info.max) {
        if (onlyNew) return fail(kErrorNoChannel), 0;
        Handle victim = 0;
        if (sample->info.flags & kSampleOverPosition) {
            double longest = -1.0;
            for (Handle channel : sample->channels) {
                const Voice* voice = findVoice(s, channel);
                if (voice && voice->position > longest) {
                    longest = voice->position;
                    victim = channel;
                }
            }
        } else if (sample->info.flags & kSampleOverVolume) {
            float quietest = 2.0f;
            for (Handle channel : sample->channels) {
                const Voice* voice = findVoice(s, channel);
                if (voice && voice->vol < quietest) {
                    quietest = voice->vol;
                    victim = channel;
                }
            }
        }
        if (!victim) return fail(kErrorNoChannel), 0;
        freeVoice(s, victim);
    }
    const int64_t slot = takeSlot(s);
    if (slot < 0) return fail(kErrorNoChannel), 0;
    s.slots[slot].voice = makeVoice(*sample, handle);
    s.voices.push_back(static_cast<uint32_t>(slot));
    const Handle channel = makeHandle(static_cast<uint32_t>(slot), s.slots[slot].generation);
    sample->channels.push_back(channel);
    succeed();
    return channel;
}

Handle createStream(const void* data, uint32_t offset, uint32_t length, uint32_t flags) {
    {
        Locked locked;
        if (!locked.ready()) return 0;
    }
    if (!data) return fail(kErrorIllegalParam), 0;
    // Opened (headers read, decoder set up) and its first block decoded without the lock, as a
    // sample is: that takes milliseconds, which would hold up the mixer and every other caller
    // (the mix of the stream's start then finds its first block ready).
    int32_t error = kOk;
    std::unique_ptr<Decoder> decoder = openDecoder(static_cast<const uint8_t*>(data) + offset, length, error);
    if (!decoder) return fail(error), 0;
    auto voice = std::make_unique<Voice>();
    voice->chans = decoder->channels();
    voice->rate = decoder->rate();
    voice->frames = decoder->frames();
    voice->loop = (flags & kSampleLoop) != 0;
    voice->buffer.resize(static_cast<size_t>(kStreamBufferFrames + 1) * voice->chans);
    voice->bufferFrames = decoder->read(voice->buffer.data(), kStreamBufferFrames);
    // A file without a frame of sound ends where it starts, as its first mix would find.
    if (voice->bufferFrames == 0) voice->frames = 0;
    voice->decoder = std::move(decoder);
    Locked locked;
    State& s = locked.s;
    // The device may have been freed meanwhile.
    if (!locked.ready()) return 0;
    const int64_t slot = takeSlot(s);
    if (slot < 0) return fail(kErrorMem), 0;
    s.slots[slot].voice = std::move(voice);
    s.voices.push_back(static_cast<uint32_t>(slot));
    succeed();
    return makeHandle(static_cast<uint32_t>(slot), s.slots[slot].generation);
}

bool freeStream(Handle handle) {
    Locked locked;
    State& s = locked.s;
    Voice* voice = locked.voice(handle);
    if (!voice || !voice->isStream()) return fail(kErrorHandle);
    freeVoice(s, handle);
    return succeed();
}

bool channelPlay(Handle handle, bool restart) {
    Locked locked;
    Voice* voice = locked.voice(handle);
    if (!voice) return false;
    if (restart) {
        voice->position = 0.0;
        // A buffer from the start (a new stream's first block) stays: it holds what plays now.
        if (voice->isStream() && voice->bufferStart != 0) resetStreamBuffer(*voice);
    } else if (voice->position >= static_cast<double>(voice->frames)) {
        voice->position = 0.0; // a stream that ran to its end plays again from the start
    }
    voice->playing = true;
    return succeed();
}

bool channelStop(Handle handle) {
    Locked locked;
    State& s = locked.s;
    Voice* voice = locked.voice(handle);
    if (!voice) return false;
    if (!voice->isStream()) {
        freeVoice(s, handle);
    } else {
        voice->playing = false;
        for (Slide& slide : voice->slides) slide.active = false;
    }
    return succeed();
}

uint32_t channelState(Handle handle) {
    Locked locked;
    State& s = locked.s;
    Voice* voice = locked.voice(handle);
    if (!voice) return kStopped;
    succeed();
    if (!voice->playing) return kStopped;
    return s.paused ? kPaused : kPlaying;
}

bool channelSetAttribute(Handle handle, uint32_t attribute, float value) {
    Locked locked;
    Voice* voice = locked.voice(handle);
    if (!voice) return false;
    if (attribute < kAttribFreq || attribute > kAttribPan) return fail(kErrorIllegalType);
    if (std::isnan(value)) return fail(kErrorIllegalParam);
    voice->slides[attribute].active = false;
    if (attribute == kAttribFreq)
        voice->freq = std::clamp(value, 0.0f, kMaxFrequency);
    else if (attribute == kAttribVol)
        voice->vol = std::clamp(value, 0.0f, 1.0f);
    else
        voice->pan = std::clamp(value, -1.0f, 1.0f);
    return succeed();
}

bool channelGetAttribute(Handle handle, uint32_t attribute, float& value) {
    Locked locked;
    Voice* voice = locked.voice(handle);
    if (!voice) return false;
    if (attribute < kAttribFreq || attribute > kAttribPan) return fail(kErrorIllegalType);
    // The frequency reads back as set: 0 still means "the source's own rate".
    value = attribute == kAttribFreq ? voice->freq : attributeValue(*voice, attribute);
    return succeed();
}

bool channelSlideAttribute(Handle handle, uint32_t attribute, float value, uint32_t milliseconds) {
    Locked locked;
    State& s = locked.s;
    Voice* voice = locked.voice(handle);
    if (!voice) return false;
    if (attribute < kAttribFreq || attribute > kAttribPan) return fail(kErrorIllegalType);
    if (std::isnan(value)) return fail(kErrorIllegalParam);
    float target = value;
    if (attribute == kAttribFreq)
        target = value == 0.0f ? static_cast<float>(voice->rate) : std::clamp(value, 1.0f, kMaxFrequency);
    else if (attribute == kAttribVol)
        target = value < 0.0f ? -1.0f : std::min(value, 1.0f);
    else
        target = std::clamp(value, -1.0f, 1.0f);
    const int64_t frames = static_cast<int64_t>(milliseconds) * s.frequency / 1000;
    Slide& slide = voice->slides[attribute];
    if (frames <= 0) {
        slide.active = false;
        if (attribute == kAttribVol && target < 0.0f) {
            voice->vol = 0.0f;
            if (voice->isStream())
                voice->playing = false;
            else
                freeVoice(s, handle);
        } else {
            applySlideValue(*voice, attribute, target);
        }
        return succeed();
    }
    const float from = attributeValue(*voice, attribute);
    // A fade to a negative target moves towards 0 and stops the channel when its time is up.
    const float end = attribute == kAttribVol && target < 0.0f ? 0.0f : target;
    if (attribute == kAttribFreq) voice->freq = from;
    slide.active = true;
    slide.target = target;
    slide.step = (end - from) / static_cast<float>(frames);
    slide.framesLeft = frames;
    return succeed();
}

bool channelIsSliding(Handle handle, uint32_t attribute) {
    Locked locked;
    Voice* voice = locked.voice(handle);
    if (!voice) return false;
    if (attribute < kAttribFreq || attribute > kAttribPan) return fail(kErrorIllegalType);
    errorCode = kOk;
    return voice->slides[attribute].active;
}

int64_t channelLength(Handle handle, uint32_t mode) {
    Locked locked;
    Voice* voice = locked.voice(handle);
    if (!voice) return -1;
    if (mode != kPosByte) return fail(kErrorNotAvailable), -1;
    succeed();
    return static_cast<int64_t>(voice->frames * voice->chans * 2);
}

int64_t channelPosition(Handle handle, uint32_t mode) {
    Locked locked;
    Voice* voice = locked.voice(handle);
    if (!voice) return -1;
    if (mode != kPosByte) return fail(kErrorNotAvailable), -1;
    succeed();
    const auto frame = std::min<uint64_t>(static_cast<uint64_t>(voice->position), voice->frames);
    return static_cast<int64_t>(frame * voice->chans * 2);
}

bool channelSetPosition(Handle handle, uint64_t position, uint32_t mode) {
    Locked locked;
    Voice* voice = locked.voice(handle);
    if (!voice) return false;
    if (mode != kPosByte) return fail(kErrorNotAvailable);
    const uint64_t frame = position / (voice->chans * 2);
    if (frame > voice->frames) return fail(kErrorPosition);
    voice->position = static_cast<double>(frame);
    if (voice->isStream()) resetStreamBuffer(*voice);
    return succeed();
}

} // namespace plat::audio
