// A short sound effect: a named resource whose file becomes an audio sample at first use and
// is released again when the engine freezes. Every audible instance is a SoundChannel.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "object/QovBase.h"
#include "plat/Audio.h"

class Sound : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Bit 0 of flags: the sample loops. maxPlaybacks bounds the channels of the sample at
    // once. While the engine defers loading only the file's presence is checked (fatal when
    // missing); otherwise the sample is loaded now.
    Sound(uint32_t flags, uint32_t maxPlaybacks, const WString& filename);
    ~Sound() override;
    // Frees the sample on the way from PAUSED to FROZEN; the next use loads it again.
    void onQOVmodeChange(int oldMode, int newMode) override;
    // Frees the sample when none of its channels exists any more.
    void purge() override;

    // Loads the sample (nothing while the audio is muted). Callers call it only without one.
    void recreateSound();
    // Plays the sound once at a random speed in the pitch range, fire-and-forget.
    void play();
    // Plays it once at the given speed (a factor up to 100, Hz above), fire-and-forget.
    void playAtSpeed(float speed);

    double lastStartTime = 0.0;
    double minReplayInterval = 0.0;
    float pitchMin = 0.0f;
    float pitchMax = 0.0f;
    uint32_t pSample = 0;
    plat::audio::SampleInfo info;
    WString filename;
    uint32_t flags = 0;
    uint32_t savedMaxPlaybacks = 0;
    bool savedDirectDisk = false;

private:
    // The replay rule of SoundChannel::play, asked before a fire-and-forget channel is taken.
    bool replayAllowedNow() const;
    void freeSample();
};
