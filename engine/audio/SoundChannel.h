// One audible instance of a Sound: a channel of its sample with speed, volume and pan, started
// at most once under the sound's replay rule. Fire-and-forget callers drop the object at once
// and the started channel plays on; others keep it to fade, move or stop the sound.
#pragma once

#include <cstdint>

#include "math/V3.h"
#include "object/QovBase.h"

class Sound;

class SoundChannel : public QovBase {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Takes a channel of the sound's sample (asking for the sample first when it has none; a
    // sample still being decoded gives no channel, and this instance stays silent); when all
    // channels of the sample exist, the one that has played longest is taken over.
    explicit SoundChannel(Sound* pSound);
    // A channel that was never started is stopped; a started one plays on.
    ~SoundChannel() override;

    // Up to 100 a factor of the sample's own rate (negative counts as 0), above 100 Hz.
    void setSpeed(float speed, double slideSeconds);
    // 0 to 1. A slide to 0 fades out and then stops the channel, even a looping one; 0 at
    // once only silences it.
    void setVolume(float volume, double slideSeconds);
    // -1 (left) to 1 (right).
    void setPan(float pan, double slideSeconds);
    // Pans by a screen-centred x: -W/2 fully left, 0 centre, W/2 fully right, held beyond.
    void setPanFromScreenX(V3 position);
    // Starts the channel when the sound's minimum replay interval has passed.
    void play();

    Sound* pSound = nullptr;
    bool bStarted = false;
    uint32_t pChannel = 0;
};
