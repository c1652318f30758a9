// The mission start: continue the saved mission or start a new one, with its difficulty and
// starting chapter, and the kind of game (solo, with a wingman on this computer, in the local
// network, with friends or random pilots over the internet, or the playback of the last
// recording), then on to the match-making screen, which makes the game. The mission choices
// are not handed over: they are written into the current profile at once, where the game reads
// them (the difficulty, the start planet, and whether a saved game exists to continue); the
// kind of game becomes the match-making screen's game type.
//
// Continue mission in a solo game reads the saved games first: one damaged is set aside and told
// in a box right then, with what follows (the last star system's save or a new mission), and the
// game starts once the player has closed the boxes.
//
// A damaged profile cannot lead to a game that does not exist: the chapter choice ends at the
// last planet whatever the profile's highest planet says, and a stored difficulty outside the
// three is brought back into them on the first frame.
#pragma once

#include <cstdint>
#include <vector>

#include "base/WString.h"

#include "screens/ContextMenu.h"

class MenuButton;
class ProfileData;
class RadioButton;
class SpinBox;
class TextSpinBox;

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

    // The kinds of game, in the order of their names in the language tables.
    enum GameChoice : int32_t {
        FLY_SOLO = 0,
        FLY_WITH_WINGMAN = 1,
        IN_HOUSE = 2,
        FRIENDS = 3,
        INTERNET = 4,
        PLAYBACK = 5,
        GAME_CHOICE_COUNT = 6,
    };
    // The match-making screen's arguments for a kind of game (no kind hosts without waiting
    // for a match: the screen is always asked to match).
    struct NetManagerArguments {
        int32_t gameType;
        bool bFriendsGame;
    };
    static NetManagerArguments netManagerArguments(int32_t gameChoice);

    // Enables the items for the chosen mode and keeps the difficulty among those available;
    // Next closes this screen, gives up the saved games when a new mission was chosen (not for
    // a playback, which plays no mission of this player) and pushes the match-making screen
    // of the chosen kind of game.
    void tickContents(double time, double dt) override;

    MenuButton* nextButton = nullptr;
    RadioButton* continueButton = nullptr;
    RadioButton* difficultyButtons[3] = {};
    SpinBox* chapterSpinBox = nullptr;
    int32_t missionMode = 0; // 0: continue the saved mission, 1: start a new one
    TextSpinBox* gameChoiceSpinBox = nullptr;
    int32_t gameChoice = FLY_SOLO; // the kind chosen last (lastGameChoice) until the player picks another
    // The kind of game the player chose last while the program runs (a solo game at first):
    // every visit of the screen starts with it, so players who fly together pick it once.
    static int32_t lastGameChoice;

private:
    // Closes this screen and pushes the match-making screen of the chosen kind of game.
    void startGame();
    // Tells the saved games set aside by the check before a solo game continues, one box each
    // (the first on top); false when there is none.
    bool tellSavedGamesSetAside(int32_t continuedType);

    ProfileData* profile_ = nullptr;
    bool startAfterNotices_ = false;
    std::vector<WString> gameChoiceNames_;
    int32_t describedChoice_ = -1;
    // The chapter whose pictures were asked for ahead (0: none yet), the chapter shown and for
    // how long it has stood; see askForChapterPictures.
    int32_t picturesChapter_ = 0;
    int32_t shownChapter_ = 0;
    double chapterShownFor_ = 0.0;
    // How long a chapter stands chosen before its pictures are asked for.
    static constexpr double kChapterSteadySeconds = 0.25;
    // Has the chosen chapter's pictures (its story's and its first frames') go to the card
    // while the player looks at the choice.
    void askForChapterPictures(double dt);
};
