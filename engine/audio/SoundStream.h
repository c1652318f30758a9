// Music and long jingles: the whole file stays in memory while the audio layer decodes it as it
// plays. Created at first use, faded through its volume, released when the engine freezes and
// resumed where it was when the engine runs again.
#pragma once

#include <cstdint>

#include "base/WString.h"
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
};
