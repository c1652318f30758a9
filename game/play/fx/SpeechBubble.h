// A speech bubble: a framed line of text ("gui-game-speechBubble", frame 0 or 1 by style, 2 or
// 3 with the alternate look) in the small font, green (the alternate look magenta). It shows
// its text for a time and then removes itself. Local only: never registered.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "render/Renderable.h"

class FontQuad;
class Skin;

class SpeechBubble : public Renderable {
public:
    static constexpr uint32_t kColour = 0xFF80FF80u;
    static constexpr uint32_t kAlternateColour = 0xFFFF00FFu;
    static constexpr double kSecondsPerCharacter = 0.1;
    static constexpr double kMinimumSeconds = 2.5;

    SpeechBubble(int32_t style, bool alternateLook);

    // Width <= 0 takes a third of the screen's width; seconds <= 0 give 0.1 s per character
    // (markup included), at least 2.5 s. An empty text shows nothing and ends the bubble.
    void setText(float width, const WString& text, double seconds);
    // Counts down and marks itself deleted when its time is over.
    void tick(double time, double dt) override;
    void render() override;

    // The time a text is shown when no time is given.
    static double defaultDuration(const WString& text);

    int32_t style;
    bool bAlternateLook;
    int32_t frameIndex;
    uint32_t textColour;
    WString text;
    float width = 0.0f;
    double remaining = 0.0;
    FontQuad* font = nullptr;
    Skin* frameSkin = nullptr;
};
