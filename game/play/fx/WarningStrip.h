// A ring that marks a zone of the play field around a point for three seconds: the sprite
// "warningStrip:0" bent into a ring of the given radius (its edges half the sprite's height
// inside and outside), with a text, in a colour; it turns slowly, fades in over the first
// half second and out over the last, and then removes itself. Local only: never registered.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "render/Renderable.h"

class FontQuad;

class WarningStrip : public Renderable {
public:
    static constexpr double kLifetime = 3.0;
    static constexpr double kFadeTime = 0.5;
    static constexpr float kTurnRate = 0.2f; // radians per second

    WarningStrip(float x, float y, float z, float radius, uint32_t colour, const WString& text);
    ~WarningStrip() override;

    // Turns, fades, and marks itself deleted once its three seconds are over.
    void tick(double time, double dt) override;
    void render() override;

    // The opacity (0 to 1) at an age in seconds.
    static float opacityAt(double age);

    float radius;
    uint32_t baseColour;
    WString text;
    double age = 0.0;
    FontQuad* font = nullptr;
};

// The zone the players should reach: the text SAFEZONE in opaque green.
class SafeZoneStrip : public WarningStrip {
public:
    SafeZoneStrip(float x, float y, float z, float radius);
};

// The zone to leave: the text DANGERZONE in orange-red.
class DangerZoneStrip : public WarningStrip {
public:
    DangerZoneStrip(float x, float y, float z, float radius);
};
