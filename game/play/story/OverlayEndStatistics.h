// The mission overview that ends every story sequence of a solo game: the mission's progress
// as a bar and a percentage, and what the player has found so far (artifacts, satellites,
// weapons, bonuses, medals, extras), with what was gained since the game's earlier record
// highlighted. Built once from the game's copy of the records where the game is shown; it
// stays until the overlay stack closes it on the player's click or key.
#pragma once

#include <array>
#include <cstdint>

#include "base/WString.h"
#include "screens/ContextMenu.h"

class OverlayEndStatistics : public ContextMenu {
public:
    // Colours of items not yet found (and every caption), found, and new since the earlier
    // record.
    static constexpr uint32_t kDim = 0xFF408040u;
    static constexpr uint32_t kFound = 0xFF80FF80u;
    static constexpr uint32_t kNew = 0xFF80FF00u;

    // Where the progress record keeps each kind of counter (13 medals, 13 weapons, 4
    // satellites, 14 bonuses).
    static constexpr int32_t kMedalBase = 0, kWeaponBase = 13, kSatelliteBase = 26, kBonusBase = 30;

    // The page's geometry for a screen size: the panels' centres and sizes in the order
    // artifacts, satellites, weapons, bonuses, medals, extras.
    struct Panel {
        float x, y, width, height;
    };
    struct Layout {
        int32_t halfW, halfH, pw, yBase;
        std::array<Panel, 6> panels;
    };
    static Layout layoutFor(int32_t screenWidth, int32_t screenHeight);
    // The x of medal i (0 to 12) and of extra i (0 to 30) on a page whose wide panels are pw.
    static float medalX(int32_t i, int32_t pw);
    static float unlockableX(int32_t i, int32_t pw);
    // "49.58%" for 0.4957983: the progress as a percentage with two decimals.
    static WString percentText(float progress);

    // What the page shows: the mission's progress (0 to 1), the planet index, the difficulty
    // and the current and earlier progress records (44 counters each).
    struct Records {
        float progress = 0.0f;
        int32_t planet = 0;
        int32_t difficulty = 0;
        std::array<int32_t, 44> current{};
        std::array<int32_t, 44> earlier{};
    };
    // The running game's copy of the records (zeros without a game). A game that never
    // counted weapon 10 counts it once here, so that the weapon the ship starts with shows.
    static Records readGame();

    // `final`: after the ending sequence (the title reads mission complete).
    explicit OverlayEndStatistics(bool final);
    OverlayEndStatistics(bool final, const Records& records);
    ~OverlayEndStatistics() override;
};
