// The career's medals screen: three pages side by side, one per difficulty, each with the
// thirteen medals of the current profile at fixed places. It opens zoomed out on all three;
// a difficulty button zooms onto its page, back zooms out again, and back once more closes.
// It only reads the profile, once, when it is built.
#pragma once

#include <cstdint>

#include "screens/ContextMenu.h"

class ContextBlender;
class MenuButton;

class ContextCareerMedals : public ContextMenu {
public:
    enum : int32_t { STATE_OVERVIEW = 1, STATE_PAGE = 2 };
    static constexpr int32_t kMedalsPerPage = 13;

    // The pages context with its overview camera and 39 medals, the title, back and the three
    // difficulty buttons; deleted when popped.
    ContextCareerMedals();
    ~ContextCareerMedals() override;

    // The difficulty buttons show only in the overview; a difficulty zooms onto its page,
    // back zooms out (the overview returns a second later) or closes from the overview.
    void tickContents(double time, double dt) override;

    // Where medal `order` of a page lies on it, which medal it is, and its skin offset
    // (the trophy takes one skin per difficulty).
    struct Placement {
        int32_t medal;
        float x, y;
        bool trophy;
    };
    static const Placement kPlacements[kMedalsPerPage];

    ContextBlender* pages = nullptr;
    MenuButton* backButton = nullptr;
    MenuButton* difficultyButtons[3] = {};
};
