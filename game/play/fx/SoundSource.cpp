// A game object's own sound channel.
#include "fx/SoundSource.h"

#include <algorithm>

#include "audio/Sound.h"
#include "audio/SoundChannel.h"
#include "net/NetRole.h"

SoundSource::~SoundSource() { stop(kReplaceFade); }

void SoundSource::play(Sound* sound, float x, float y, float z, float speed, float volume, double fadeIn) {
    NetRole* role = NetRole::running();
    if (!sound || !role || role->isServer) return;
    stop(kReplaceFade);
    auto* channel = new SoundChannel(sound);
    channel->setPanFromScreenX(V3(x, y, z));
    channel->setSpeed(speed, 0.0);
    const float v = std::clamp(volume, 0.0f, 1.0f);
    if (fadeIn > 0.0) {
        channel->setVolume(0.0f, 0.0);
        channel->setVolume(v, fadeIn);
    } else {
        channel->setVolume(v, 0.0);
    }
    channel->play();
    channel_ = channel;
    sound_ = sound;
}

void SoundSource::setPosition(float x, float y, float z) {
    if (channel_) channel_->setPanFromScreenX(V3(x, y, z));
}

void SoundSource::stop(double seconds) {
    if (!channel_) return;
    SoundChannel* channel = channel_;
    channel_ = nullptr;
    sound_ = nullptr;
    // A slide to 0 fades the channel out and stops it; the started channel plays on alone.
    channel->setVolume(0.0f, std::max(seconds, 0.001));
    delete channel;
}
