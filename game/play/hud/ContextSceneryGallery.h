// A debug screen that shows one scenery kind of the in-game background as the game shows it:
// a game controller that is not running holds the background and the scenery screen over the
// play field, and a stand-in level whose camera sinks from the surface (y = 800) to the depth
// (y = -800) and rises again every 16 seconds drives the depth-dependent kinds. Opened by the
// console command "scenery N" (N 1 to 5); Escape closes it. The kinds of the planets that play
// on a level (2 to 5) also show that level's scenery over the background, its camera gliding
// along the level's rail from the first wave's start.
#pragma once

#include <cstdint>
#include <memory>

#include "screen/Context.h"

class ContextBackground;
class EditorLevel;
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
    // The level of the kind's planet, when the planet has one and its file loads.
    std::unique_ptr<EditorLevel> level;
    // The planet whose level a kind shows, -1 for none.
    static int32_t levelPlanetOfKind(int32_t kind);
    // How fast the level's camera glides along the rail, units per second.
    static constexpr float kRailGlide = 100.0f;
};
