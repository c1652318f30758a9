// Sound effects: loading and freeing the sample, and fire-and-forget playing.
#include "audio/Sound.h"

#include "audio/QovAudio.h"
#include "audio/SoundChannel.h"
#include "audio/SoundLoading.h"
#include "base/Fatal.h"
#include "base/ResidentBytes.h"
#include "base/SharedRandom.h"
#include "files/LoadedFile.h"
#include "object/EngineMode.h"
#include "time/TimeKeeper.h"

namespace audio = plat::audio;

QOV_RUNTIME_CLASS(Sound, QovBase, nullptr);

Sound::Sound(uint32_t flags, uint32_t maxPlaybacks, const WString& filename)
    : filename(filename), flags(flags), savedMaxPlaybacks(maxPlaybacks) {
    FileManager& files = FileManager::installedOrFatal();
    savedDirectDisk = files.bForceDisk;
    if (files.engineState().bDeferLoading)
        files.verifyFile(filename);
    else
        recreateSound();
}

Sound::~Sound() { freeSample(); }

void Sound::freeSample() {
    if (decoding_) {
        decoding_->abandon();
        decoding_.reset();
    }
    if (pSample == 0) return;
    residentSoundBytes -= static_cast<int32_t>(info.length);
    audio::freeSample(pSample);
    pSample = 0;
}

void Sound::onQOVmodeChange(int oldMode, int newMode) {
    if (oldMode == EngineMode::MODE_PAUSED && newMode == EngineMode::MODE_FROZEN) freeSample();
}

void Sound::purge() {
    // A decode under way has no channel yet: it is given up like an unused sample.
    if (decoding_ || (pSample != 0 && audio::sampleChannelCount(pSample) == 0)) freeSample();
}

std::vector<uint8_t> Sound::readFile() {
    std::unique_ptr<LoadedFile> file;
    {
        ForceDiskScope directDisk(savedDirectDisk);
        file = std::make_unique<LoadedFile>(0, filename);
    }
    return std::vector<uint8_t>(file->block.data, file->block.data + file->block.size);
}

uint32_t Sound::sampleFlags() const {
    const uint32_t loop = (flags & 1) ? audio::kSampleLoop : 0;
    return loop | audio::kSampleOverPosition | audio::kSampleVoiceAllocation;
}

void Sound::recreateSound() {
    if (audioIsMuted()) return;
    int32_t error = audio::kOk;
    const uint32_t sample = SoundDecoder::loadNow(readFile(), savedMaxPlaybacks, sampleFlags(), error);
    adoptSample(sample, error);
}

void Sound::requestSample() {
    if (pSample != 0 || audioIsMuted()) return;
    SoundDecoder& decoder = QovAudio::installed()->decoder();
    if (!decoding_) {
        decoding_ = decoder.decode(readFile(), savedMaxPlaybacks, sampleFlags());
        // Taken at a later use: so the use that asked finds no sample, however fast the worker.
        if (!decoder.isInline()) return;
    }
    uint32_t sample = 0;
    int32_t error = audio::kOk;
    if (!decoding_->take(sample, error)) return;
    decoding_.reset();
    // The device went while the file waited for its turn: asked for again at the next use.
    if (sample == 0 && error == audio::kErrorInit) return;
    adoptSample(sample, error);
}

void Sound::decodeAhead() {
    if (pSample != 0 || decoding_ || audioIsMuted() || QovAudio::installed()->decoder().isInline()) return;
    requestSample();
}

void Sound::adoptSample(uint32_t sample, int32_t error) {
    if (sample == 0)
        QOV_FAIL_STATEMENT(QovAudio::getBASSErrorString(error),
                           u"pSample=BASS_SampleLoad( true, f.block.pData, 0, f.block.size, savedMaxPlaybacks, "
                           u"bassFlags| BASS_SAMPLE_OVER_POS | BASS_SAMPLE_VAM )");
    pSample = sample;
    info = audio::SampleInfo{};
    if (!audio::sampleInfo(pSample, info))
        QOV_FAIL_STATEMENT(QovAudio::getBASSErrorString(audio::lastError()), u"BASS_SampleGetInfo(pSample,&info)");
    residentSoundBytes += static_cast<int32_t>(info.length);
}

bool Sound::replayAllowedNow() const { return currentGameTime() >= lastStartTime + minReplayInterval; }

void Sound::play() {
    // A replay that the interval refuses takes no channel: taking one could hand over (and so
    // silence) the instance that is playing now. The random value is drawn all the same. A
    // channel asks for the sample itself: each use asks once, so the use that hands the file
    // over never finds it decoded already.
    if (!replayAllowedNow()) {
        if (pSample == 0) requestSample();
        nextSharedRandom();
        return;
    }
    SoundChannel channel(this);
    const float f = sharedRandomUnit();
    const float speed = pitchMin + (pitchMax - pitchMin) * f + 1.0f;
    channel.setSpeed(speed, 0.0);
    channel.play();
}

void Sound::playAtSpeed(float speed) {
    if (!replayAllowedNow()) {
        if (pSample == 0) requestSample();
        return;
    }
    SoundChannel channel(this);
    channel.setSpeed(speed, 0.0);
    channel.play();
}
