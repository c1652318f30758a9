// The players screen: the list of player profiles over the main menu, the current one
// marked, with buttons to add a player (through the name entry) and to delete the current
// one after a confirmation. Pointing at a name makes that profile the current one.
#pragma once

#include <cstdint>
#include <vector>

#include "screens/ContextMenu.h"

class MenuButton;
class ProfileListItem;

class ContextPlayers : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    // Room for at most this many profiles through this screen (the store has ten slots).
    static constexpr int32_t kMaxProfiles = 8;

    // Deleted when popped; Escape closes it.
    ContextPlayers();
    ~ContextPlayers() override;

    void tickContents(double time, double dt) override;
    // The screen beneath (the main menu), the panel and buttons, then the names.
    void renderContents() override;

    // The profile slots the rows show, top row first: the used slots in slot order.
    static std::vector<int32_t> listedSlots();

    MenuButton* addButton = nullptr;
    MenuButton* deleteButton = nullptr;
    ProfileListItem* profileList = nullptr;
};
