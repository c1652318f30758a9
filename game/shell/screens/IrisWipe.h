// The full-screen screen wipe: concentric black rings that close the picture (current 1) and
// open it again (current 0), moving toward their target at 3 per second. The screen manager
// opens it whenever the top screen changes; story scripts and the title close it.
#pragma once

#include "render/Renderable.h"

class IrisWipe : public Renderable {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    IrisWipe();

    void tick(double time, double dt) override;
    // Nothing while current is 0.
    void render() override;

    float current = 0.0f; // 0 picture visible, 1 screen black
    float target = 0.0f;
    // The screen stack's wipe while the stack lives (null: none, as in tests without one);
    // story scenes close and open it.
    static IrisWipe* screenStackWipe;
    // Soft ring edges (graphics detail above 0); the game sets it from its configuration.
    static bool bSoftEdges;
};
