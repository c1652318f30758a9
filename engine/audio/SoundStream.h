// Music and long jingles: the whole file stays in memory while the audio layer decodes it as it
// plays. Created at first use, faded through its volume, released when the engine freezes and
// resumed where it was when the engine runs again.
//
// A play without a stream reads the file and hands it to the audio service's decode worker,
// which opens the stream (reads its headers, sets up its decoder) and starts it: the music
// starts as soon as the worker has it open, and the game thread only queued it. The stream is
// taken over at the next call that touches it or by the audio service's frame (takeOpened),
// where a file that does not open is fatal, as opening it on the game thread was. Any other
// call that needs the stream ends an open under way first (see SoundDecoder::withdraw).
#pragma once

#include <cstdint>
#include <memory>

#include "base/WString.h"
#include "audio/SoundDecoder.h"
#include "files/LoadedFile.h"
#include "object/QovBase.h"

class SoundStream : public QovBase {
public:
    // Bit 0 of flags: the stream loops. While the engine defers loading only the file's
    // presence is checked; otherwise the file is read and the stream created now.
    SoundStream(uint32_t flags, const WString& filename);
    ~SoundStream() override;
    // PAUSED to FROZEN remembers where an audible stream was and releases it; PAUSED to OK
    // plays a remembered one again from there.
    void onQOVmodeChange(int oldMode, int newMode) override;
    // Releases the stream when it is not playing.
    void purge() override;

    // Creates the stream in the audio layer (nothing while muted). Callers call it only
    // without one.
    void recreateSoundStream();
    // Takes the stream over from an open that has ended (nothing while it is under way).
    void takeOpened() { settle(false); }
    bool isOpening() const { return opening_ != nullptr; }
    // Stops the stream; one that has none is created only to be stopped, by the worker.
    void stop();
    // 0 to 1, at once or sliding; a slide to 0 ends by stopping the stream.
    void setVolume(float volume, double slideSeconds);
    // Plays from the start fraction (0 to 1) at full volume; a playing stream is left alone.
    void play(float startFraction);
    // Frees the stream in the audio layer and the file's bytes.
    void releaseStream();

    LoadedFile sourceData;
    bool bSilenced = false;
    float resumeFraction = 0.0f;
    uint32_t pStream = 0;
    WString filename;
    uint32_t flags = 0;
    bool savedDirectDisk = false;

private:
    // Reads the file and hands it to the decode worker to be opened, and started from the
    // start fraction when `play` (nothing while muted).
    void requestOpen(bool play, float startFraction);
    // Takes the stream over when the open has ended (with `wait`, ends it first): true unless
    // it is still under way. A file that did not open is fatal.
    bool settle(bool wait);
    // Ends an open without taking its stream (freed, or never made), for a stream that goes.
    void dropOpen();

    // The file handed to the decoder, until its stream is taken over.
    std::shared_ptr<SoundDecoder::StreamOpen> opening_;
};
