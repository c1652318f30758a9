// The wave classes of the wave table, one row each: the class, its title (and third banner
// line), its Clean sweep flag, the start it plays, whether it is a boss wave (with the music
// its boss brings) and how the test autopilot treats its enemies. A wave class is built from
// its row (TableWave), and the test autopilot reads the row of the wave in play: a new wave is
// its script, its row here and its texts.
#pragma once

#include <cstdint>
#include <span>

class Enemy;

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
    DoubleView,        // view 2.0
    DoubleViewReversed, // scroll pi, view 2.0
    ZoomedTopRing,     // view 1.25, danger ring of 200 at (0, -0.35 H) x view
    WideView,          // view 1.5
    Infinity8,         // danger ring at (0.3 H, -0.45 H), radius W/4
};

struct WaveKind {
    uint32_t classID = 0;
    int32_t title = 0;    // the banner's title (0: none, or one the wave sets itself)
    int32_t subtitle = 0; // its third line (0: none)
    bool cleanSweep = false;
    WaveStart start = WaveStart::Base;
    // A boss wave: marked before its start, so that the base start plays the boss music and
    // the boss bar shows; `bossMusic` is a music track of its own (0: the usual boss music).
    bool boss = false;
    int32_t bossMusic = 0;
    // Whether the test autopilot's volleys spare the enemy for now (null: none is spared).
    bool (*sparedForNow)(const Enemy* enemy) = nullptr;
};

// Every row, one per wave class (the level waves' subclasses share WavePlanetLevel's).
std::span<const WaveKind> waveKinds();
// The row of a wave class (null: none).
const WaveKind* waveKindOf(uint32_t classID);
