// One bonus notice of the HUD: a band in the bonus's colour with its title and, below it, the
// detail (the points, a weapon's or satellite's name, a count). It is local to the peer that
// shows the player's game and never registered. The HUD keeps the notices, sets each one's
// anchor (the band's left end, in HUD pixels) every frame before ticking it, and removes it;
// the notice slides in from the left edge over its first kSlideTime seconds and draws itself
// at the anchor.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "math/V3.h"
#include "render/Renderable.h"

class FontQuad;

class BonusNotice : public Renderable {
public:
    static constexpr double kSlideTime = 0.25;
    static constexpr float kWidth = 180.0f;
    static constexpr float kHeight = 26.0f;

    // The fonts are found by name ("fontSmall" for the title, "fontTiny" for the detail);
    // without them only the band is drawn.
    BonusNotice(const WString& title, const WString& detail, uint32_t colour);

    // The time shown grows; nothing else moves by itself.
    void tick(double time, double dt) override;
    // The band and the texts at the anchor, shifted left by what is left of the slide.
    void render() override;

    // 0 when it appears, 1 once it has slid in.
    float slideProgress() const;

    WString title;
    WString detail;
    uint32_t colour;
    V3 anchor;
    double timeShown = 0.0;
    FontQuad* titleFont = nullptr;  // not owned
    FontQuad* detailFont = nullptr; // not owned
};
