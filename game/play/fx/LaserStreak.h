// What a Laser Cannon band leaves on screen: a streak of the "laser" frame of its strength
// kind from the outlet to the point hit (or across the screen), its texture crawling along it,
// with a flare at each end; it fades out and removes itself 0.2 s after it was made. Local
// only: never registered.
#pragma once

#include <cstdint>

#include "render/Renderable.h"

class LaserStreak : public Renderable {
public:
    static constexpr double kLife = 0.2;

    LaserStreak(float x, float y, float z, float length, float angle, int32_t kind);

    // The alpha at an age: the integer part of 255 (1 - g^2), g = clamp(age / 0.2, 0, 1).
    static int32_t alphaAt(double age);
    // The flares' size factors before the flicker: (k + 0.8) at the start, 2k at the end.
    float startFlareFactor() const { return k + 0.8f; }
    float endFlareFactor() const { return 2.0f * k; }

    // Crawls the texture by -dt x 0.5 x k, flickers and shrinks the flares, fades; marks
    // itself deleted when the alpha reaches 0. Then children and state.
    void tick(double time, double dt) override;
    // The streak, then the flares over it.
    void render() override;

    int32_t kind;
    float k;
    double age = 0.0;
    Renderable* startFlare = nullptr; // children
    Renderable* endFlare = nullptr;
};
