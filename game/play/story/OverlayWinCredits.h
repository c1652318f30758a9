// The end of the game: "presented", the game's logo and the credits rolling up to "THE END";
// the scene closes once the credits have scrolled away, and never before 28 s.
#pragma once

#include "story/StoryOverlay.h"

class ContextTextScroller;

class OverlayWinCredits : public StoryOverlay {
public:
    static constexpr double kShortest = 28.0;

    OverlayWinCredits();
    ~OverlayWinCredits() override;

    void tickContents(double time, double dt) override;

    ContextTextScroller* scroller = nullptr; // a child of the overlay once the credits roll
};
