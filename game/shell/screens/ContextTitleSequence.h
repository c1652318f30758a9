// The timed title: the presenter line, the title logo with the copyright line, then the
// scrolling intro story; 77 seconds long, skippable, and it opens and closes through the
// screen wipe.
#pragma once

#include "screen/Context.h"

class IrisWipe;

class ContextTitleSequence : public Context {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The wipe is the screen manager's; null: no wipe.
    explicit ContextTitleSequence(IrisWipe* wipe);

    // Closes the wipe at once, so that the title opens from black.
    void onActivate(bool first) override;
    // The cues of this frame, then the children.
    void tickContents(double time, double dt) override;

private:
    IrisWipe* wipe_;
};
