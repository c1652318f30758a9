// A debug screen that shows one scenery kind of the in-game background as the game shows it:
// a game controller that is not running holds the background and the scenery screen over the
// play field, and a stand-in level whose camera sinks from the surface (y = 800) to the depth
// (y = -800) and rises again every 16 seconds drives the depth-dependent kinds. Opened by the
// console command "scenery N" (N 1 to 5); Escape closes it.
#pragma once

#include <cstdint>
#include <memory>

#include "screen/Context.h"

class ContextBackground;
class GameController;

class ContextSceneryGallery : public Context {
public:
    static constexpr double kDescentPeriod = 16.0;

    explicit ContextSceneryGallery(int32_t kind);
    ~ContextSceneryGallery() override;

    void tickContents(double time, double dt) override;
    void renderContents() override;

    int32_t kind;
    std::unique_ptr<GameController> game; // not in the tree: only its two screens are used
    ContextBackground* background = nullptr;
};
