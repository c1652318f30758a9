// The mission start: continue the saved mission or start a new one, with its difficulty and
// starting chapter, then on to the match-making screen, which makes the game. Nothing is
// handed over: every choice is written into the current profile at once, where the game reads
// it (the difficulty, the start planet, and whether a saved game exists to continue).
//
// A damaged profile cannot lead to a game that does not exist: the chapter choice ends at the
// last planet whatever the profile's highest planet says, and a stored difficulty outside the
// three is brought back into them on the first frame.
#pragma once

#include <cstdint>

#include "screens/ContextMenu.h"

class MenuButton;
class ProfileData;
class RadioButton;
class SpinBox;

class ContextFlyMission : public ContextMenu {
public:
    QOV_DECLARE_RUNTIME_CLASS();

    static constexpr int32_t kPlanetCount = 12;
    // The unlockable that makes the third difficulty available.
    static constexpr int32_t kHardestDifficultyExtra = 10;

    // Sets the profile's start planet to 1 and builds the screen; without a current profile
    // the screen shows only its title and the back button. Deleted when popped.
    ContextFlyMission();
    ~ContextFlyMission() override;

    // Enables the items for the chosen mode and keeps the difficulty among those available;
    // Next closes this screen, gives up the saved games when a new mission was chosen and
    // pushes the match-making screen of a game on this computer.
    void tickContents(double time, double dt) override;

    MenuButton* nextButton = nullptr;
    RadioButton* continueButton = nullptr;
    RadioButton* difficultyButtons[3] = {};
    SpinBox* chapterSpinBox = nullptr;
    int32_t missionMode = 0; // 0: continue the saved mission, 1: start a new one

private:
    ProfileData* profile_ = nullptr;
};
