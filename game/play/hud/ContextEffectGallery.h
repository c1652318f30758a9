// A debug screen showing the game's local effects side by side, each in a cell of a 4 x 3
// grid with its name: short-lived effects are started again every two seconds, lasting ones
// (artifacts, the sun) stay. Opened by the console command "fxgallery"; Escape closes it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/WString.h"
#include "screen/Context.h"

class ContextEffectGallery : public Context {
public:
    static constexpr double kRestartInterval = 2.0;

    ContextEffectGallery();
    ~ContextEffectGallery() override;

    void tickContents(double time, double dt) override;
    void renderContents() override;

    struct Cell {
        WString name;
        float x, y;
        // Starts the effect at (x, y) and returns it (added to the screen as a child).
        std::function<QovBase*(float x, float y)> start;
        bool repeats = true;
    };
    std::vector<Cell> cells;
    double nextRestart = 0.0;
};
