// What sounds and music streams share when they load: whether the audio device plays at all,
// and the file manager's direct-disk switch put in place around one read of their file.
#pragma once

#include "audio/QovAudio.h"
#include "files/FileManager.h"

// True when nothing may be loaded: the device runs silent, or there is no audio service.
inline bool audioIsMuted() { return !QovAudio::installed() || QovAudio::installed()->bNoAudio; }

// Sets the file manager's direct-disk switch for one read and puts the previous value back,
// also when the read ends in a fatal error that a test turns into an exception.
class DirectDiskScope {
public:
    explicit DirectDiskScope(bool directDisk) : files_(FileManager::installedOrFatal()), previous_(files_.bForceDisk) {
        files_.bForceDisk = directDisk;
    }
    ~DirectDiskScope() { files_.bForceDisk = previous_; }
    DirectDiskScope(const DirectDiskScope&) = delete;
    DirectDiskScope& operator=(const DirectDiskScope&) = delete;

private:
    FileManager& files_;
    bool previous_;
};
