// The hall of fame: the ten rows of the high-score table (name, wave reached, score), the
// newest row pulsing between two greens, with a button to the table's options and OK to go
// back. The main menu opens it, and so does the end of a game.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/WString.h"
#include "screens/ContextMenu.h"

class MenuButton;
class TextRenderable;

class ContextHighscores : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // The wave number that marks a won game.
    static constexpr int32_t kWaveWon = 121;

    // Deleted when popped; drawn over the shared menu backdrop.
    ContextHighscores();
    ~ContextHighscores() override;

    // Lays the table out again on every activation, so that a reset in the options shows.
    void onActivate(bool first) override;
    void tickContents(double time, double dt) override;
    // The title and buttons, then the table.
    void renderContents() override;

    uint32_t highlightColour = 0xffffffffu;
    MenuButton* optionsButton = nullptr;

private:
    // A row of the table as laid out at the last activation.
    struct Row {
        std::unique_ptr<TextRenderable> name;
        WString wave;
        WString score;
    };
    std::vector<Row> rows;
};
