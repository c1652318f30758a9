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
    dropOpen();
    if (pStream != 0) {
        residentStreamBytes -= static_cast<int32_t>(sourceData.block.size);
        audio::channelStop(pStream);
        audio::freeStream(pStream);
        pStream = 0;
    }
}

void SoundStream::recreateSoundStream() {
    requestOpen(false, 0.0f);
    settle(true);
}

void SoundStream::requestOpen(bool play, float startFraction) {
    if (audioIsMuted()) return;
    {
        ForceDiskScope directDisk(savedDirectDisk);
        sourceData.load();
    }
    residentStreamBytes += static_cast<int32_t>(sourceData.block.size);
    const uint32_t streamFlags = (flags & 1) ? audio::kSampleLoop : 0;
    QovAudio& service = *QovAudio::installed();
    opening_ = service.decoder().open(sourceData.block.data, sourceData.block.size, streamFlags, play, startFraction);
    service.watchOpening(this);
}

bool SoundStream::settle(bool wait) {
    if (!opening_) return true;
    QovAudio* service = QovAudio::installed();
    // Without the service its decoder is gone, and every open with it has ended.
    if (wait && service && service->decoder().withdraw(*opening_)) SoundDecoder::serveNow(*opening_);
    uint32_t stream = 0;
    int32_t error = audio::kOk;
    if (!opening_->take(stream, error)) return false;
    opening_.reset();
    if (service) service->forgetOpening(this);
    pStream = stream;
    if (pStream != 0) return true;
    residentStreamBytes -= static_cast<int32_t>(sourceData.block.size);
    // The device went while the file waited for its turn: no stream, as with muted audio.
    if (error == audio::kErrorInit) return true;
    QOV_FAIL_STATEMENT(QovAudio::getBASSErrorString(error),
                       u"pStream=BASS_StreamCreateFile( true, sourceData.block.pData, 0, sourceData.block.size, "
                       u"bassFlags)");
}

void SoundStream::dropOpen() {
    if (!opening_) return;
    QovAudio* service = QovAudio::installed();
    if (service) {
        service->decoder().withdraw(*opening_);
        service->forgetOpening(this);
    }
    uint32_t stream = 0;
    int32_t error = audio::kOk;
    // A withdrawn open never began: it has nothing to hand over.
    if (opening_->take(stream, error) && stream != 0) {
        audio::channelStop(stream);
        audio::freeStream(stream);
    }
    opening_.reset();
    residentStreamBytes -= static_cast<int32_t>(sourceData.block.size);
}

void SoundStream::stop() {
    settle(true);
    if (pStream == 0)
        requestOpen(false, 0.0f);
    else
        audio::channelStop(pStream);
}

void SoundStream::setVolume(float volume, double slideSeconds) {
    settle(true);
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
    // An open under way starts the stream by itself.
    if (!settle(false)) return;
    bSilenced = false;
    if (pStream == 0) {
        requestOpen(true, startFraction);
        return;
    }
    if (audio::channelState(pStream) == audio::kPlaying) return;
    SoundDecoder::startStream(pStream, startFraction);
}

void SoundStream::releaseStream() {
    settle(true);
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
        settle(true);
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
    // An open under way is a stream about to play.
    if (!settle(false)) return;
    if (pStream != 0 && audio::channelState(pStream) != audio::kPlaying) releaseStream();
}
