// A screen layer that rolls a column of text lines slowly up the screen, seen at a slant from
// below: each line fades in near the bottom edge, fades out near the top edge and is dropped
// once it has left. The title at start-up rolls its story with it, the credits screen and the
// end of the story roll the credits. The roll is over when the content node has no line left.
#pragma once

#include "base/WString.h"
#include "math/V3.h"
#include "screen/Context.h"

class FontQuad;

class ContextTextScroller : public Context {
public:
    // Deleted when popped; the camera's eye is lowered to -H/2 (H the screen height), so the
    // text plane is seen from below; the content node is the one child.
    ContextTextScroller();

    // One line at the cursor in the medium font: blank (both empty), centred (right empty),
    // or two columns meeting three blanks either side of the centre line (sides swapped in
    // right-to-left languages). A grey shadow layer joins it with the detail level at 1 or more.
    // A centred line wider than the wrap width becomes several lines, broken at its spaces.
    void addLine(const WString& left, const WString& right);
    // A title at the cursor in the large font: two grey layers behind a white one.
    void addTitle(const WString& text);
    // The game's credits in the current language.
    void addCredits();

    // Moves every line by the velocity, fades it by its height in the view and drops it once
    // it is more than 64 units above the top edge.
    void tickContents(double time, double dt) override;

    // 0.9 of the screen's width.
    static float wrapWidth();

    QovBase* content;               // owned as the first child; every line is a child of it
    V3 velocity{0.0f, 20.0f, 0.0f}; // units per second
    float cursor;                   // y of the next line

private:
    void addOneLine(FontQuad* font, const WString& left, const WString& right);
};
