// What every wave class of the wave table shares beyond the Wave base: its row of the wave
// kinds (waves/WaveKinds.h), which gives its title (and third banner line), its Clean sweep
// flag, whether it is a boss wave and the start it plays. The starts are the few routines the
// three series share (the variant zoom, the wider views, the zone rings); each runs the base
// start first, a boss wave's after setting the boss flag and the music, as the series' frames
// say.
#pragma once

#include <cstdint>

#include "controller/Wave.h"
#include "waves/WaveKinds.h"

class Packet;

class TableWave : public Wave {
public:
    // The wave class's row; a class without one is the program's own fault (fatal).
    explicit TableWave(uint32_t classID);

    void local_startWave() override;

    // The screen the wave's positions are laid out for, in pixels (the play field's).
    static int32_t screenWidth();
    static int32_t screenHeight();

protected:
    // For the waves that run phases on their own state (0 to lastState): the base's state,
    // then the state, the state to come and the time in the state (a half float). A state
    // outside the phases marks the packet bad.
    void netSerializePhases(Packet* packet, int32_t lastState);

private:
    const WaveKind* kind_;
};
