// Sound effects: loading and freeing the sample, and fire-and-forget playing.
#include "audio/Sound.h"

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
    if (pSample == 0) return;
    residentSoundBytes -= static_cast<int32_t>(info.length);
    audio::freeSample(pSample);
    pSample = 0;
}

void Sound::onQOVmodeChange(int oldMode, int newMode) {
    if (oldMode == EngineMode::MODE_PAUSED && newMode == EngineMode::MODE_FROZEN) freeSample();
}

void Sound::purge() {
    if (pSample != 0 && audio::sampleChannelCount(pSample) == 0) freeSample();
}

void Sound::recreateSound() {
    if (audioIsMuted()) return;
    LoadedFile* file = nullptr;
    {
        ForceDiskScope directDisk(savedDirectDisk);
        file = new LoadedFile(0, filename);
    }
    const uint32_t loop = (flags & 1) ? audio::kSampleLoop : 0;
    pSample = audio::loadSample(file->block.data, 0, file->block.size, savedMaxPlaybacks,
                                loop | audio::kSampleOverPosition | audio::kSampleVoiceAllocation);
    // The sample holds its own decoded copy: the file's bytes go at once.
    delete file;
    if (pSample == 0)
        QOV_FAIL_STATEMENT(QovAudio::getBASSErrorString(audio::lastError()),
                           u"pSample=BASS_SampleLoad( true, f.block.pData, 0, f.block.size, savedMaxPlaybacks, "
                           u"bassFlags| BASS_SAMPLE_OVER_POS | BASS_SAMPLE_VAM )");
    info = audio::SampleInfo{};
    if (!audio::sampleInfo(pSample, info))
        QOV_FAIL_STATEMENT(QovAudio::getBASSErrorString(audio::lastError()), u"BASS_SampleGetInfo(pSample,&info)");
    residentSoundBytes += static_cast<int32_t>(info.length);
}

bool Sound::replayAllowedNow() const { return currentGameTime() >= lastStartTime + minReplayInterval; }

void Sound::play() {
    if (pSample == 0) recreateSound();
    // A replay that the interval refuses takes no channel: taking one could hand over (and so
    // silence) the instance that is playing now. The random value is drawn all the same.
    if (!replayAllowedNow()) {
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
    if (pSample == 0) recreateSound();
    if (!replayAllowedNow()) return;
    SoundChannel channel(this);
    channel.setSpeed(speed, 0.0);
    channel.play();
}
