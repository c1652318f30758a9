// The mission start's layout, its rules for the items and the hand-over to the game.
#include "career/ContextFlyMission.h"

#include <algorithm>
#include <cmath>

#include "controller/GameHooks.h"
#include "controller/PlanetPictures.h"
#include "base/Log.h"
#include "font/FontQuad.h"
#include "frontend/MenuScreenParts.h"
#include "gui/MenuButton.h"
#include "gui/RadioButton.h"
#include "gui/SpinBox.h"
#include "gui/TextSpinBox.h"
#include "language/TextIds.h"
#include "net/NetHost.h"
#include "netgame/ContextNetManager.h"
#include "persistence/ProfileData.h"
#include "persistence/SavegameResume.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "screens/ContextManager.h"
#include "screens/ContextMessageBox.h"
#include "services/GameServices.h"
#include "services/SetAsideNotice.h"
#include "text/TextRenderable.h"

QOV_RUNTIME_CLASS(ContextFlyMission, ContextMenu, nullptr)

namespace {

// A hint line under an option, on the leading side of the reading order.
void addHint(ContextMenu& menu, float y, int32_t textId) {
    auto* hint = new TextRenderable(-98.0f * gLayoutDirectionF, y, 0.0f, GameServices::text(textId),
                                    gameServices().font(FONT_SMALL), 0xff408040u);
    hint->flags = uint32_t(gAlignLeading);
    hint->bShadow = false;
    menu.addChild(hint);
}

// Each kind of game's name and description, in the order of GameChoice.
constexpr int32_t kGameChoiceTexts[ContextFlyMission::GAME_CHOICE_COUNT][2] = {
    {TXT_LOCALGAME, TXT_LOCALGAMETEXT},       {TXT_DOUBLEGAME, TXT_DOUBLEGAMETEXT},
    {TXT_LANGAME, TXT_LANGAMETEXT},           {TXT_INTERNETPRIVATEGAME, TXT_INTERNETPRIVATEGAMETEXT},
    {TXT_INTERNETGAME, TXT_INTERNETGAMETEXT}, {TXT_PLAYBACKGAME, TXT_PLAYBACKGAMETEXT},
};

} // namespace

int32_t ContextFlyMission::lastGameChoice = ContextFlyMission::FLY_SOLO;

ContextFlyMission::NetManagerArguments ContextFlyMission::netManagerArguments(int32_t choice) {
    switch (choice) {
    case FLY_WITH_WINGMAN:
        return {NetHost::GAME_LOCAL2, false};
    case IN_HOUSE:
        return {NetHost::GAME_LAN, false};
    case FRIENDS:
        return {NetHost::GAME_INTERNET, true};
    case INTERNET:
        return {NetHost::GAME_INTERNET, false};
    case PLAYBACK:
        return {NetHost::GAME_PLAYBACK, false};
    default:
        return {NetHost::GAME_LOCAL, false};
    }
}

ContextFlyMission::ContextFlyMission()
    : gameChoice(std::clamp(lastGameChoice, 0, GAME_CHOICE_COUNT - 1)), profile_(gameServices().currentProfile()) {
    menu_parts::useMenuBackground(*this);
    if (profile_) profile_->startPlanet = 1;
    menu_parts::addTitle(*this, TXT_FLYMISSIONTITLE);
    if (!profile_) {
        menu_parts::addBackButton(*this, TXT_BACK);
        return;
    }
    const float s = float(itemSpacing);
    const float y0 = std::trunc(2.5f * s);
    const auto text = &GameServices::text;

    continueButton = new RadioButton(-128.0f, y0, 0.0f, &missionMode, 0, text(TXT_SOLOCONTINUEGAME), WString());
    addItem(continueButton);
    const bool waveSave = profile_->bWaveSaveExists, planetSave = profile_->bPlanetSaveExists;
    if (waveSave) {
        addHint(*this, y0 - 15.0f, TXT_SOLOCONTINUEGAMEHINT1);
    } else if (planetSave) {
        addHint(*this, y0 - 15.0f, TXT_SOLOCONTINUEGAMEHINT2);
    } else {
        continueButton->bDisabled = true;
        continueButton->disabledDescription = text(TXT_SOLOCONTINUEGAMEHINTDISABLED);
        missionMode = 1;
    }
    addItem(new RadioButton(-128.0f, y0 - 75.0f, 0.0f, &missionMode, 1, text(TXT_SOLONEWGAME), WString()));
    addHint(*this, y0 - 90.0f, waveSave || planetSave ? TXT_SOLONEWGAMEHINT1 : TXT_SOLONEWGAMEHINT2);

    const int32_t captions[3] = {TXT_ENUMDIFFICULTY0, TXT_ENUMDIFFICULTY1, TXT_ENUMDIFFICULTY2};
    const int32_t hints[3] = {TXT_DIFFICULTY0HINT, TXT_DIFFICULTY1HINT, TXT_DIFFICULTY2HINT};
    for (int32_t i = 0; i < 3; ++i) {
        auto* button = new RadioButton(-48.0f, y0 - 150.0f - 40.0f * float(i), 0.0f, &profile_->difficulty, i,
                                       text(captions[i]), text(hints[i]));
        button->baseScale = 0.75f;
        addItem(button);
        difficultyButtons[i] = button;
    }
    difficultyButtons[2]->disabledDescription = text(TXT_FEATURELOCKED);

    // The last chapter is the last planet, whatever a damaged profile holds.
    const int32_t lastChapter = std::clamp(profile_->highestPlanet + 1, 1, kPlanetCount);
    chapterSpinBox = new SpinBox(-48.0f, y0 - 270.0f, 0.0f, &profile_->startPlanet, 1, lastChapter, 1,
                                 text(TXT_SOLOSTARTINGPLANET), WString());
    chapterSpinBox->captionLocation = 6; // to the right of the box in either reading order
    chapterSpinBox->setWidth(100);
    chapterSpinBox->baseScale = 0.75f;
    addItem(chapterSpinBox);

    // The kind of game sits on the bottom row between Back and Next, where the player looks
    // before going on; the hovered box's description line names what the shown kind is.
    for (const auto& texts : kGameChoiceTexts) gameChoiceNames_.push_back(text(texts[0]));
    gameChoiceSpinBox = new TextSpinBox(0.0f, float(-cornerY), 0.0f, &gameChoice, 0, GAME_CHOICE_COUNT - 1,
                                        &gameChoiceNames_, WString(), WString());
    // Wide enough that the longest English kind stands whole between the arrows.
    gameChoiceSpinBox->setWidth(340);
    gameChoiceSpinBox->baseScale = 0.75f;

    menu_parts::addBackButton(*this, TXT_BACK);
    addItem(gameChoiceSpinBox);
    nextButton = new MenuButton(float(cornerX - 80), float(-cornerY), 0.0f, text(TXT_NEXT), WString());
    nextButton->setWidth(160);
    addItem(nextButton);
}

ContextFlyMission::~ContextFlyMission() = default;

void ContextFlyMission::tickContents(double time, double dt) {
    if (!profile_) {
        ContextMenu::tickContents(time, dt);
        return;
    }
    if (gameChoice != describedChoice_) {
        describedChoice_ = lastGameChoice = gameChoice = std::clamp(gameChoice, 0, GAME_CHOICE_COUNT - 1);
        gameChoiceSpinBox->description = GameServices::text(kGameChoiceTexts[gameChoice][1]);
    }
    // A playback shows a recorded game: no mission of this player is flown.
    const bool playback = gameChoice == PLAYBACK;
    const bool newMission = missionMode == 1 && !playback;
    const bool hardestAvailable = profile_->extrasEnabled[kHardestDifficultyExtra] != 0;
    continueButton->bDisabled = playback || !(profile_->bWaveSaveExists || profile_->bPlanetSaveExists);
    difficultyButtons[0]->bDisabled = !newMission;
    difficultyButtons[1]->bDisabled = !newMission;
    difficultyButtons[2]->bDisabled = !(newMission && hardestAvailable);
    chapterSpinBox->bDisabled = !(newMission && profile_->highestPlanet != 0);
    // Only the three difficulties exist; the hardest only once it is unlocked. A stored value
    // outside them (a damaged profile) becomes the middle one, or the hardest when it was above
    // the hardest and that is unlocked.
    int32_t& difficulty = profile_->difficulty;
    if (difficulty < 0 || difficulty > 2)
        difficulty = difficulty > 2 && hardestAvailable ? 2 : 1;
    else if (!hardestAvailable && difficulty > 1)
        difficulty = 1;

    ContextMenu::tickContents(time, dt);
    if (newMission) askForChapterPictures(dt);
    // Back on top once the notices of the saved games set aside are closed: the game starts.
    if (startAfterNotices_) {
        startAfterNotices_ = false;
        startGame();
        return;
    }
    if (!nextButton->takeClicked()) return;
    if (newMission) {
        // Any saved progress of the profile is given up.
        profile_->bWaveSaveExists = false;
        profile_->bPlanetSaveExists = false;
    } else if (gameChoice == FLY_SOLO && tellSavedGamesSetAside(checkSavedGamesToContinue(*profile_))) {
        // Only a game of one player on this computer continues a saved game.
        startAfterNotices_ = true;
        return;
    }
    startGame();
}

void ContextFlyMission::startGame() {
    closing = true;
    const NetManagerArguments arguments = netManagerArguments(gameChoice);
    gameServices().pushScreen(new ContextNetManager(arguments.gameType, arguments.bFriendsGame, false));
}

bool ContextFlyMission::tellSavedGamesSetAside(int32_t continuedType) {
    const std::vector<SetAsideFile> files = takeSavedGamesSetAside(*profile_);
    if (files.empty()) return false;
    const int32_t next = continuedType < 0 ? TXT_SAVEDGAMENEWMISSION : TXT_SAVEDGAMEFROMSTARSYSTEM;
    for (size_t i = files.size(); i-- > 0;) {
        auto* box = new ContextMessageBox();
        box->message = setAsideNotice(files[i]);
        // The last box says how the game goes on.
        if (i + 1 == files.size()) box->message += u"|" + GameServices::text(next);
        box->build();
        QOV_LOG(u"Told on screen: %s", box->message);
        gameServices().pushScreen(box);
    }
    return true;
}

// A new mission starts at the chosen chapter, with its story first: once the choice has stood
// for a moment (a player clicking through the chapters asks for none of those passed), the
// screen stack uploads their pictures a share a frame while the player reads on, so that the
// story's first frame does not make them all. A chapter chosen and left again keeps its
// pictures on the card.
void ContextFlyMission::askForChapterPictures(double dt) {
    const int32_t chapter = std::clamp(profile_->startPlanet, 1, kPlanetCount);
    if (chapter != shownChapter_) {
        shownChapter_ = chapter;
        chapterShownFor_ = 0.0;
    }
    chapterShownFor_ += dt;
    if (chapter == picturesChapter_ || chapterShownFor_ < kChapterSteadySeconds) return;
    auto* manager = dynamic_cast<ContextManager*>(getParent());
    if (!manager) return;
    picturesChapter_ = chapter;
    std::vector<Texture*> pictures;
    for (const char16_t* name : planet_pictures::namesOf(chapter - 1, gameHooks().createStoryOverlay != nullptr))
        pictures.push_back(ResourceManager::findInstalled<Texture>(false, name));
    manager->uploadAheadOverFrames(pictures);
}
