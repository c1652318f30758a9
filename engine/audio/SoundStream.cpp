// Music streams: creation from the file in memory, volume, play positions, freeze and resume.
#include "audio/SoundStream.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundLoading.h"
#include "base/Fatal.h"
#include "base/ResidentBytes.h"
#include "object/EngineMode.h"
#include "plat/Audio.h"

namespace audio = plat::audio;

SoundStream::SoundStream(uint32_t flags, const WString& filename)
    : sourceData(1, filename), filename(filename), flags(flags) {
    savedDirectDisk = FileManager::installedOrFatal().bForceDisk;
    // While loading is deferred the loaded file has checked that the file is there.
    if (!FileManager::installedOrFatal().engineState().bDeferLoading) recreateSoundStream();
}

SoundStream::~SoundStream() {
    // The audio service must not keep pointing at a stream that is gone.
    if (QovAudio* audio = QovAudio::installed(); audio && audio->pCurrentMusic == this) audio->pCurrentMusic = nullptr;
    if (pStream != 0) {
        residentStreamBytes -= static_cast<int32_t>(sourceData.block.size);
        audio::channelStop(pStream);
        audio::freeStream(pStream);
        pStream = 0;
    }
}

void SoundStream::recreateSoundStream() {
    if (audioIsMuted()) return;
    {
        ForceDiskScope directDisk(savedDirectDisk);
        sourceData.load();
    }
    residentStreamBytes += static_cast<int32_t>(sourceData.block.size);
    const uint32_t streamFlags = (flags & 1) ? audio::kSampleLoop : 0;
    pStream = audio::createStream(sourceData.block.data, 0, sourceData.block.size, streamFlags);
    if (pStream == 0)
        QOV_FAIL_STATEMENT(QovAudio::getBASSErrorString(audio::lastError()),
                           u"pStream=BASS_StreamCreateFile( true, sourceData.block.pData, 0, sourceData.block.size, "
                           u"bassFlags)");
}

void SoundStream::setVolume(float volume, double slideSeconds) {
    if (pStream == 0) recreateSoundStream();
    const float v = std::clamp(volume, 0.0f, 1.0f);
    bSilenced = v == 0.0f;
    if (slideSeconds == 0.0)
        audio::channelSetAttribute(pStream, audio::kAttribVol, v);
    else
        audio::channelSlideAttribute(pStream, audio::kAttribVol, v == 0.0f ? -0.001f : v,
                                     static_cast<uint32_t>(std::trunc(slideSeconds * 1000.0)));
}

void SoundStream::play(float startFraction) {
    if (pStream == 0) recreateSoundStream();
    if (pStream != 0 && audio::channelState(pStream) == audio::kPlaying) return;
    setVolume(1.0f, 0.0);
    audio::channelPlay(pStream, true);
    const auto length = static_cast<int32_t>(audio::channelLength(pStream, audio::kPosByte));
    if (length > 0 && startFraction > 0.0f) {
        const float fraction = std::min(startFraction, 1.0f);
        const auto position = static_cast<uint32_t>(static_cast<float>(length) * fraction);
        audio::channelSetPosition(pStream, position, audio::kPosByte);
    }
}

void SoundStream::releaseStream() {
    if (pStream != 0) {
        residentStreamBytes -= static_cast<int32_t>(sourceData.block.size);
        audio::channelStop(pStream);
        audio::freeStream(pStream);
        pStream = 0;
    }
    sourceData.release();
}

void SoundStream::onQOVmodeChange(int oldMode, int newMode) {
    if (oldMode == EngineMode::MODE_PAUSED && newMode == EngineMode::MODE_FROZEN) {
        if (pStream == 0) return;
        if (audio::channelState(pStream) != audio::kStopped && !bSilenced) {
            const auto length = static_cast<int32_t>(audio::channelLength(pStream, audio::kPosByte));
            if (length > 0) {
                const auto position = static_cast<float>(audio::channelPosition(pStream, audio::kPosByte));
                resumeFraction = std::clamp(position / static_cast<float>(length), 0.0f, 1.0f);
            }
        }
        releaseStream();
    } else if (oldMode == EngineMode::MODE_PAUSED && newMode == EngineMode::MODE_OK) {
        if (resumeFraction > 0.0f) {
            play(resumeFraction);
            resumeFraction = 0.0f;
        }
    }
}

void SoundStream::purge() {
    if (pStream != 0 && audio::channelState(pStream) != audio::kPlaying) releaseStream();
}
