// The engine's audio service: opens the audio output on start (the default device first,
// then every listed one, the silent device as the last resort), logs what it found, pauses
// and resumes all output with the engine mode, and holds which music stream is current.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/WString.h"
#include "object/RuntimeClass.h"

class MemoryIniFile;
class SoundDecoder;
class SoundStream;

class QovAudio {
public:
    QOV_DECLARE_ROOT_RUNTIME_CLASS();

    // Reads [QovAudio] from the user configuration, checks the interface version, lists the
    // devices and initialises one for the window (null: none). The newest audio service is the
    // installed one until it goes.
    QovAudio(MemoryIniFile& config, void* windowHandle);
    // Writes `frequency` back into the configuration, stops the sound decoder (files still
    // waiting are not decoded) and closes the output.
    virtual ~QovAudio();
    // PAUSED from OK pauses all output; OK from PAUSED resumes it.
    virtual void onQOVmodeChange(int oldMode, int newMode);

    QovAudio(const QovAudio&) = delete;
    QovAudio& operator=(const QovAudio&) = delete;

    // Makes the stream the current music: the old one stops, the new one plays from its start
    // (opened and started by the decode worker when it has no stream); the current one again
    // changes nothing; null leaves no music.
    void playMusic(SoundStream* stream);
    // Once a frame: the music streams whose opens have ended take their streams over, so that a
    // file that does not open is told within a frame.
    void update();
    // The streams whose files are with the decode worker (SoundStream keeps the list).
    void watchOpening(SoundStream* stream) { opening_.push_back(stream); }
    void forgetOpening(SoundStream* stream);

    // The global volumes of sample channels, music and streams, each 0 (silent) to 10000
    // (full); the output keeps them whether or not a device is open.
    static void setVolumes(uint32_t sample, uint32_t music, uint32_t stream);

    // The name of an audio error code ("BASS_ERROR_INIT"); a code outside the table is fatal.
    static WString getBASSErrorString(int32_t code);
    // Writes the output's capabilities into the log.
    static void logInfo();

    // The engine's audio service, null while none exists.
    static QovAudio* installed();
    // The worker that decodes sound effects' files off the game thread.
    SoundDecoder& decoder() { return *decoder_; }

    int32_t frequency = 0;
    bool bNoAudio = false;
    SoundStream* pCurrentMusic = nullptr; // not owned

private:
    MemoryIniFile& config_;
    std::unique_ptr<SoundDecoder> decoder_;
    std::vector<SoundStream*> opening_; // not owned
    // The name from the table, or null for a code outside it.
    static const char16_t* findBASSErrorName(int32_t code);
};
