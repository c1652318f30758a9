// Sound channels: speed, volume and pan, at once or sliding, and the replay rule.
#include "audio/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/Fatal.h"
#include "camera/CameraDisplay.h"
#include "plat/Audio.h"
#include "time/TimeKeeper.h"

namespace audio = plat::audio;

QOV_RUNTIME_CLASS(SoundChannel, QovBase, nullptr);

namespace {

uint32_t slideMilliseconds(double seconds) { return static_cast<uint32_t>(std::trunc(seconds * 1000.0)); }

void setOrSlide(uint32_t channel, uint32_t attribute, float value, double slideSeconds) {
    if (slideSeconds == 0.0)
        audio::channelSetAttribute(channel, attribute, value);
    else
        audio::channelSlideAttribute(channel, attribute, value, slideMilliseconds(slideSeconds));
}

} // namespace

SoundChannel::SoundChannel(Sound* pSound) : pSound(pSound) {
    QOV_ASSERT_TEXT(pSound != nullptr, u"pSound!=NULL");
    if (pSound->pSample == 0) pSound->requestSample();
    pChannel = audio::sampleChannel(pSound->pSample, false);
}

SoundChannel::~SoundChannel() {
    if (!bStarted) audio::channelStop(pChannel);
}

void SoundChannel::setSpeed(float speed, double slideSeconds) {
    float frequency = speed;
    if (speed <= 100.0f) {
        // Without a sample the channel is none either (its sample is still being decoded, or
        // was freed with its channels), so the rate set here reaches nothing.
        const float factor = std::max(speed, 0.0f);
        frequency = static_cast<float>(pSound->info.freq) * factor;
    }
    setOrSlide(pChannel, audio::kAttribFreq, frequency, slideSeconds);
}

void SoundChannel::setVolume(float volume, double slideSeconds) {
    const float v = std::clamp(volume, 0.0f, 1.0f);
    // A slide towards a negative volume ends by stopping the channel.
    setOrSlide(pChannel, audio::kAttribVol, slideSeconds != 0.0 && v == 0.0f ? -0.001f : v, slideSeconds);
}

void SoundChannel::setPan(float pan, double slideSeconds) {
    setOrSlide(pChannel, audio::kAttribPan, std::clamp(pan, -1.0f, 1.0f), slideSeconds);
}

void SoundChannel::setPanFromScreenX(V3 position) {
    const int32_t width = CameraDisplay::current().screenWidth;
    const int32_t right = width / 2;
    const int32_t left = -right;
    const float f = std::clamp((position.x - static_cast<float>(left)) / static_cast<float>(right - left), 0.0f, 1.0f);
    setPan(2.0f * f - 1.0f, 0.0);
}

void SoundChannel::play() {
    const double now = currentGameTime();
    if (now >= pSound->lastStartTime + pSound->minReplayInterval) {
        audio::channelPlay(pChannel, false);
        pSound->lastStartTime = now;
        bStarted = true;
    }
}
