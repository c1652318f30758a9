// A short sound effect: a named resource whose file becomes an audio sample at first use and
// is released again when the engine freezes. Every audible instance is a SoundChannel.
//
// A sample not loaded when the sound was made (the engine defers loading) or freed since is
// decoded by the audio service's decode worker: a use hands the file over when nothing is
// under way, the uses while it decodes find no sample and stay silent (exactly as with muted
// audio: no channel, and the draws and replay times of an audible use), and a later use takes
// the finished sample. The loader starts each effect's decode as it registers it
// (decodeAhead), so that first plays in a game find their samples ready. Nothing on the game
// thread waits for a decode.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "audio/SoundDecoder.h"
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

    // Loads the sample at once (nothing while the audio is muted). Callers call it only
    // without one.
    void recreateSound();
    // Makes the sample ready without waiting: takes it from the decoder when its decode has
    // ended, or hands the file to the decoder when none is under way; the sample is then taken
    // by a later call, never this one (at once only with a decoder that works inline). Nothing
    // while the audio is muted. Fatal, as loading is, for a file that does not decode.
    void requestSample();
    // Hands the file to the decoder now, so that the first use finds the sample ready; nothing
    // when a sample exists or is on its way, while the audio is muted, or when the decoder
    // works inline (that would load at once what the engine defers).
    void decodeAhead();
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
    // Frees the sample and gives up a decode under way.
    void freeSample();
    // loadSample's flags for the sound's sample.
    uint32_t sampleFlags() const;
    // The whole file, read on the game thread (the file layer is the game thread's own).
    std::vector<uint8_t> readFile();
    // Makes a loaded sample (0: the load failed with `error`) the sound's; fatal on failure.
    void adoptSample(uint32_t sample, int32_t error);

    // The file handed to the decoder, until its sample is taken or given up.
    std::shared_ptr<SoundDecoder::Request> decoding_;
};
