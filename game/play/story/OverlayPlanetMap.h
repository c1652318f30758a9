// The route map of the story: over the galaxy a fixed closed route, markers with the names of
// the stops reached or flown to, and the hero's ship travelling from one stop to the next
// with a ladder ribbon behind it. It runs 16 s: the ship waits 4 s at its stop, travels 8 s
// (eased in and out), waits 2 s; then the screen closes and 2 s later the map closes. Its
// timing runs on the overlay's own state machine through local requests, since story
// overlays exist only where the game is shown.
#pragma once

#include <cstdint>

#include "interpolation/InterpolatedValue.h"
#include "story/StoryOverlay.h"
#include "world/BezierPath.h"

class Ladder;
class SoundStream;

class OverlayPlanetMap : public StoryOverlay {
public:
    static constexpr int32_t kStopCount = 12;
    // The states: waiting at the stop, travelling, closing the screen, closed.
    enum : int32_t { STATE_WAIT = 0, STATE_TRAVEL = 1, STATE_WIPE = 2, STATE_CLOSED = 3 };

    // The journey from stop `stop` (0 to 10: it flies to the next one); the second argument
    // is not used; the music becomes current when the map shows.
    OverlayPlanetMap(int32_t stop, int32_t unused, SoundStream* music);
    ~OverlayPlanetMap() override;

    void tickContents(double time, double dt) override;
    void onStateChange() override;

    // Whether the map shows stop i's marker and name on the journey from `stop`: stops 0, 1,
    // 2, 4 and 6, up to the destination.
    static bool showsStop(int32_t i, int32_t stop);

    BezierPath route;
    Ladder* ladder = nullptr;
    float stopDistances[kStopCount] = {};
    InterpolatedValue travel{0.0f, 0.125f, 6, true, false};
};
