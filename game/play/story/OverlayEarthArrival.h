// The arrival at Earth: the sun above is darkened by a cloud of feathers, Earth hangs on the
// right, and for fifteen seconds a stream of chickens flies out of Earth toward the hero's
// ship, growing as they come, their plucking getting louder.
#pragma once

#include "story/StoryOverlay.h"

class SoundGroup;

class OverlayEarthArrival : public StoryOverlay {
public:
    static constexpr int32_t kCloudSize = 100;
    static constexpr double kStreamFrom = 22.1;
    static constexpr double kStreamTo = 37.1;

    OverlayEarthArrival();
    ~OverlayEarthArrival() override;

    void tickContents(double time, double dt) override;

    // The chickens' loudness at the time: 0 when the stream begins, 1 at its end.
    static float streamVolume(double time);
    // One frame of the stream: at most one spawn of two chickens near Earth when the gathered
    // time reaches the interval (the rest dropped), then every chicken on toward the ship.
    void streamStep(double time, double dt);

    QovBase* chickenStream = nullptr; // in the scene; newest chickens first
    double spawnTimer = 0.0;
    double spawnInterval = 0.1;

private:
    SoundGroup* plucks_ = nullptr;
};
