// What every wave class of the wave table shares beyond the Wave base: its title (and third
// banner line), its Clean sweep flag and the start it plays. The starts are the few routines
// the three series share (the variant zoom, the boss starts, the zone rings); each runs the
// base start first, or after setting the boss flag and the music, as the series' frames say.
#pragma once

#include <cstdint>

#include "controller/Wave.h"

class Packet;

// The starts of the wave classes. The game controller reads the view scale, scroll angle,
// starfield speed and music right after the start and eases the cameras there.
enum class WaveStart : int32_t {
    Base,              // the base start: view 1.0, scroll pi/2
    VariantScale,      // view 1.25 when the variant is not 0
    AlwaysZoomed,      // view 1.25
    GridSpin,          // scroll 0 (pi with a variant), variant zoom, safe ring 0.35 H
    GridRipple,        // variant zoom, safe ring H/8
    Crossing360,       // two danger rings at (+-0.4 W, -0.4 H) x view
    SafeRingWide,      // safe ring 0.35 H at the centre
    SafeRingSmall,     // safe ring H/8 at the centre
    MarchingColumns,   // scroll pi, danger ring at (-0.375 W, 0), radius H/2
    SpawnerCrossing,   // safe ring at (0, -H), radius W/2
    UShape,            // safe ring at (0, -0.45 H), radius W/4
    Surfing,           // danger rings of radius 100 at (+-0.4 Wv, 0)
    Centipede,         // scroll -pi/2, view 1.0
    CornFireworks,     // scroll -pi/2, danger ring at (0, -H), radius W/2
    BossHenterpriseA,  // boss, music 5, view 2.0
    BossHenterpriseB,  // boss, music 5, scroll pi, view 2.0
    BossCrab,          // boss, view 1.25
    BossHenperor,      // boss, view 1.25, danger ring of 200 at (0, -0.35 H) x view
    BossSpecialBoth,   // boss, view 1.5
    BossSpecialForces, // boss
    Infinity8,         // danger ring at (0.3 H, -0.45 H), radius W/4
};

class TableWave : public Wave {
public:
    TableWave(int32_t title, bool cleanSweep, WaveStart start, int32_t subtitle = 0);

    void local_startWave() override;

    WaveStart startKind() const { return start_; }

    // The screen the wave's positions are laid out for, in pixels (the play field's).
    static int32_t screenWidth();
    static int32_t screenHeight();

protected:
    // For the waves that run phases on their own state (0 to lastState): the base's state,
    // then the state, the state to come and the time in the state (a half float). A state
    // outside the phases marks the packet bad.
    void netSerializePhases(Packet* packet, int32_t lastState);

private:
    WaveStart start_;
};
