// The sound a game object keeps playing and moves along with it (an engine hum, a beam): one
// channel at a time, faded out when replaced or stopped. Heard only where the game is shown:
// nothing plays where the running role is the server.
#pragma once

#include "math/V3.h"

class Sound;
class SoundChannel;

class SoundSource {
public:
    // A replaced or stopped channel fades out over this.
    static constexpr double kReplaceFade = 0.25;

    SoundSource() = default;
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;
    // stop(0.25).
    ~SoundSource();

    // Fades the previous channel out and plays the sound on a new one, panned from the screen
    // x, at the speed and volume (rising from 0 over fadeIn when > 0), under the sound's
    // replay rule.
    void play(Sound* sound, float x, float y, float z, float speed, float volume, double fadeIn);
    // Moves the channel's pan with the object.
    void setPosition(float x, float y, float z);
    // Fades the channel out over the time and lets it go.
    void stop(double seconds);

    SoundChannel* channel() const { return channel_; }
    Sound* sound() const { return sound_; }

private:
    SoundChannel* channel_ = nullptr;
    Sound* sound_ = nullptr;
};
