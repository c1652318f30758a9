// PLACEHOLDER, to be replaced by the audio device of the audio issue. It reads its section
// of the user configuration exactly as the real device's constructor does (the engine saves
// `frequency` back) and nothing else: no library, no device, no log lines.
#pragma once

#include <cstdint>

class QovAudio {
public:
    QovAudio();
    virtual ~QovAudio() = default;

    int32_t frequency = 0;
    bool bNoAudio = false;
};
