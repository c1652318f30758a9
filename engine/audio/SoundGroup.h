// A named set of sounds from which one is picked at random per use, never the same one twice
// in a row when there are more than two, with a common minimum interval between uses.
#pragma once

#include "object/QovBase.h"
#include "object/QovBasePointer.h"

class Sound;

class SoundGroup : public QovBase {
public:
    SoundGroup() = default;
    // The list nodes go with `sounds`; the sounds stay.
    ~SoundGroup() override = default;

    // Appends the sound and gives it the group's current minInterval as its replay interval.
    void addSound(Sound* sound);
    // One member sound; inside the interval after the last accepted pick, one that the replay
    // rule will refuse. Fatal for an empty group.
    Sound* pick();

    double minInterval = 0.0;
    QovBase sounds; // children: a QovBasePointer per member
    QovBase* lastPicked = nullptr;
    double lastPickTime = 0.0;
};
