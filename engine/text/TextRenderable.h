// A renderable that draws one string in a bitmap font, with a start delay, a lifetime, fades
// and an optional drop shadow: the captions, titles and messages of screens and overlays.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "render/Renderable.h"

class FontQuad;

class TextRenderable : public Renderable {
public:
    TextRenderable(float x, float y, float z, const WString& text, FontQuad* font, uint32_t colour);
    ~TextRenderable() override;

    // Counts the delay down, then the time shown up to the duration, and fades the alpha;
    // no state machine or children are advanced.
    void tick(double time, double dt) override;
    // Nothing while hidden, waiting or finished.
    void render() override;
    // Shrinks the text to maxWidth screen units (never enlarges); uniform scales y too.
    void fitToWidth(int32_t maxWidth, bool uniform);

    bool bRemoveWhenDone = true;
    bool bShadow = true;
    double delay = 0.0;
    double duration = 999999.0; // for ever
    double fadeIn = 0.0;
    double fadeOut = 0.0;
    uint32_t flags = 5;
    FontQuad* font = nullptr; // not owned
    WString text;
    double shownTime = 0.0;
};
