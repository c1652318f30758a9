// A speech bubble: a framed text ("gui-game-speechBubble", frame 0 or 1 by style, 2 or 3 with
// the alternate look) in the small font, green (the alternate look magenta), wrapped to the
// width it is given. Its position is the corner of its tail: the bubble grows up and to the
// right of it, or to the left when its x scale is negative. It shows its text for a time and
// then removes itself. Local only: never registered.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/WString.h"
#include "render/Renderable.h"

class FontQuad;
class FrameSkin;
class Skin;

class SpeechBubble : public Renderable {
public:
    static constexpr uint32_t kColour = 0xFF80FF80u;
    static constexpr uint32_t kAlternateColour = 0xFFFF00FFu;
    static constexpr double kSecondsPerCharacter = 0.1;
    static constexpr double kMinimumSeconds = 2.5;
    // The frame around the text: the margin beside and above the lines, and below them the
    // margin and the tail, whose tip is the bubble's position.
    static constexpr float kMarginX = 10.0f;
    static constexpr float kMarginTop = 8.0f;
    static constexpr float kMarginBottom = 22.0f;
    // The frame's borders in the bubble picture: they keep their size when it is stretched.
    static constexpr int32_t kFrameBorder = 20;

    SpeechBubble(int32_t style, bool alternateLook);
    ~SpeechBubble() override;

    // Width <= 0 takes a third of the screen's width; the whole bubble, frame included, stays
    // within the width (a word wider than it stands alone on its line). Seconds <= 0 give 0.1 s
    // per character (markup included), at least 2.5 s. An empty text shows nothing and ends
    // the bubble.
    void setText(float width, const WString& text, double seconds);
    // Counts down and marks itself deleted when its time is over.
    void tick(double time, double dt) override;
    void render() override;

    // The time a text is shown when no time is given.
    static double defaultDuration(const WString& text);

    // The bubble's box around its position: left, bottom, right, top.
    void box(float (&rect)[4]) const;

    // A piece of a laid-out line: its text, its place from the box's top left corner (the
    // line's top) and its colour (1: the bubble's text colour).
    struct Run {
        WString text;
        float x = 0.0f, y = 0.0f;
        uint32_t colour = 1;
    };

    int32_t style;
    bool bAlternateLook;
    int32_t frameIndex;
    uint32_t textColour;
    WString text;
    float width = 0.0f;
    double remaining = 0.0;
    FontQuad* font = nullptr;
    Skin* frameSkin = nullptr;
    std::vector<Run> runs;
    // The size of the box the text needs: its widest line and its lines with the margins.
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;

private:
    std::unique_ptr<Renderable> frame_; // the stretched frame, when the picture exists
    FrameSkin* frameShape_ = nullptr;   // owned by frame_
};
