// What sounds and music streams share when they load: whether the audio device plays at all,
// and the file layer's direct-disk scope that they put around one read of their file.
#pragma once

#include "audio/QovAudio.h"
#include "files/ForceDiskScope.h"

// True when nothing may be loaded: the device runs silent, or there is no audio service.
inline bool audioIsMuted() { return !QovAudio::installed() || QovAudio::installed()->bNoAudio; }
