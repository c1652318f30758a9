// The career menu and the mission start on the game object's screen stack: the road from
// Start game to the match-making screen of the kind of game chosen, what each choice writes
// into the current profile,
// which items a mode enables, and the limits that keep a damaged profile from asking for a
// chapter or a difficulty that does not exist.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FrontendFixture.h"
#include "career/ContextCareer.h"
#include "career/ContextFlyMission.h"
#include "gui/MenuButton.h"
#include "gui/RadioButton.h"
#include "gui/SpinBox.h"
#include "gui/TextSpinBox.h"
#include "language/TextIds.h"
#include "net/NetHost.h"
#include "netgame/ContextNetManager.h"
#include "io/SetAsideFiles.h"
#include "persistence/ProfileData.h"
#include "persistence/SavegameSnapshot.h"
#include "screens/ContextMessageBox.h"
#include "wire/Packet.h"
#include "screens/ContextMenuBackground.h"
#include "text/TextRenderable.h"

namespace {

class ContextFlyMissionTest : public FrontendFixture {
protected:
    void SetUp() override {
        FrontendFixture::SetUp();
        if (HasFatalFailure()) return;
        frameTexture(u"percentageBar");
        profile().highestPlanet = 0;
        profile().bWaveSaveExists = profile().bPlanetSaveExists = false;
        ContextFlyMission::lastGameChoice = ContextFlyMission::FLY_SOLO;
    }
    ProfileData& profile() { return global->profiles.getCurrentProfile(); }
    static WString text(int32_t id) { return GameServices::text(id); }
    // The hint lines the screen shows, top to bottom.
    static std::vector<WString> hints(ContextFlyMission* screen) {
        std::vector<WString> out;
        for (BasicLink* c = screen->firstChild; c; c = c->next)
            if (auto* line = dynamic_cast<TextRenderable*>(c); line && line->color == 0xff408040u)
                out.push_back(line->text);
        return out;
    }
};

TEST_F(ContextFlyMissionTest, TheCareerMenuLeadsToTheMissionStart) {
    auto* career = open(new ContextCareer());
    EXPECT_EQ(career->underlay, global->backgroundContext);
    EXPECT_EQ(career->flyMissionButton->position.y, 100.0f) << "a row apart above the others";
    EXPECT_EQ(career->statisticsButton->position.y, -150.0f);
    EXPECT_FALSE(career->medalsButton->bDisabled);

    profile().startPlanet = 4;
    career->flyMissionButton->bClicked = true;
    frames(2);
    auto* mission = dynamic_cast<ContextFlyMission*>(top());
    ASSERT_NE(mission, nullptr);
    EXPECT_EQ(profile().startPlanet, 1) << "every visit starts at the first chapter";
    mission->closing = true;
    frames(2);
    EXPECT_EQ(top(), career) << "Back returns one screen";
}

TEST_F(ContextFlyMissionTest, TheSavedGamesDecideTheModeAndTheHints) {
    struct Case {
        bool waveSave, planetSave;
        int32_t mode;
        std::vector<int32_t> hints;
    } cases[] = {
        {false, false, 1, {TXT_SOLONEWGAMEHINT2}},
        {true, false, 0, {TXT_SOLOCONTINUEGAMEHINT1, TXT_SOLONEWGAMEHINT1}},
        {false, true, 0, {TXT_SOLOCONTINUEGAMEHINT2, TXT_SOLONEWGAMEHINT1}},
        {true, true, 0, {TXT_SOLOCONTINUEGAMEHINT1, TXT_SOLONEWGAMEHINT1}},
    };
    profile().highestPlanet = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waveSave * 2 + c.planetSave);
        profile().bWaveSaveExists = c.waveSave;
        profile().bPlanetSaveExists = c.planetSave;
        auto* screen = open(new ContextFlyMission());
        EXPECT_EQ(screen->missionMode, c.mode);
        std::vector<WString> expected;
        for (int32_t id : c.hints) expected.push_back(text(id));
        EXPECT_EQ(hints(screen), expected);
        const bool continuable = c.mode == 0;
        EXPECT_EQ(screen->continueButton->bDisabled, !continuable);
        if (!continuable) {
            EXPECT_EQ(screen->continueButton->disabledDescription, text(TXT_SOLOCONTINUEGAMEHINTDISABLED));
        }
        // Continuing keeps the saved game's difficulty and chapter: their items wait for a new
        // mission to be chosen.
        EXPECT_EQ(screen->difficultyButtons[0]->bDisabled, continuable);
        EXPECT_EQ(screen->chapterSpinBox->bDisabled, continuable);
        screen->missionMode = 1;
        frame();
        EXPECT_FALSE(screen->difficultyButtons[1]->bDisabled);
        EXPECT_FALSE(screen->chapterSpinBox->bDisabled);
        EXPECT_TRUE(screen->difficultyButtons[2]->bDisabled) << "the hardest is locked";
        EXPECT_EQ(screen->difficultyButtons[2]->disabledDescription, text(TXT_FEATURELOCKED));
        screen->closing = true;
        frames(2);
    }
}

TEST_F(ContextFlyMissionTest, ItemsStandWhereTheLayoutPutsThem) {
    auto* screen = open(new ContextFlyMission());
    auto at = [](const MenuItem* item) { return std::make_pair(item->position.x, item->position.y); };
    EXPECT_EQ(at(screen->continueButton), std::make_pair(-128.0f, 125.0f));
    const float ys[3] = {-25.0f, -65.0f, -105.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(at(screen->difficultyButtons[i]), std::make_pair(-48.0f, ys[i])) << i;
        EXPECT_EQ(screen->difficultyButtons[i]->baseScale, 0.75f);
    }
    EXPECT_EQ(at(screen->chapterSpinBox), std::make_pair(-48.0f, -145.0f));
    EXPECT_EQ(screen->chapterSpinBox->captionLocation, 6);
    EXPECT_EQ(screen->nextButton->position.x, float(screen->cornerX - 80));
    EXPECT_EQ(screen->nextButton->position.y, float(-screen->cornerY));
}

// A damaged profile may hold any highest planet and any difficulty: the chapters end at the
// last planet, and a difficulty outside the three comes back into them.
TEST_F(ContextFlyMissionTest, TheChapterAndTheDifficultyStayAmongThoseThatExist) {
    const struct {
        int32_t highestPlanet, lastChapter;
        bool chapterEnabled;
    } chapters[] = {{0, 1, false}, {5, 6, true}, {11, 12, true}, {40, 12, true}, {-3, 1, true}};
    for (const auto& c : chapters) {
        SCOPED_TRACE(c.highestPlanet);
        profile().highestPlanet = c.highestPlanet;
        auto* screen = open(new ContextFlyMission());
        EXPECT_EQ(screen->chapterSpinBox->minimum, 1);
        EXPECT_EQ(screen->chapterSpinBox->maximum, c.lastChapter);
        EXPECT_EQ(screen->chapterSpinBox->bDisabled, !c.chapterEnabled);
        screen->closing = true;
        frames(2);
    }

    const struct {
        int32_t stored;
        bool hardestUnlocked;
        int32_t kept;
    } difficulties[] = {{0, false, 0}, {1, false, 1}, {2, false, 1},  {2, true, 2},   {3, false, 1},
                        {3, true, 2},  {-1, true, 1}, {-7, false, 1}, {1000, true, 2}};
    for (const auto& d : difficulties) {
        SCOPED_TRACE(testing::Message() << d.stored << (d.hardestUnlocked ? " unlocked" : " locked"));
        profile().difficulty = d.stored;
        profile().extrasEnabled[ContextFlyMission::kHardestDifficultyExtra] = d.hardestUnlocked;
        auto* screen = open(new ContextFlyMission());
        EXPECT_EQ(profile().difficulty, d.kept) << "on the first frame";
        screen->closing = true;
        frames(2);
    }
}

TEST_F(ContextFlyMissionTest, NextGivesUpTheSavedGamesOnlyForANewMissionAndStartsALocalGame) {
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        profile().bWaveSaveExists = profile().bPlanetSaveExists = true;
        profile().highestPlanet = 5;
        auto* screen = open(new ContextFlyMission());
        screen->missionMode = mode;
        if (mode == 1) {
            screen->difficultyButtons[0]->bClicked = true; // as a click stores it
            profile().difficulty = 0;
            profile().startPlanet = 3;
        }
        screen->nextButton->bClicked = true;
        frame();
        EXPECT_TRUE(screen->closing);
        EXPECT_EQ(profile().bWaveSaveExists, mode == 0);
        EXPECT_EQ(profile().bPlanetSaveExists, mode == 0);
        frame();
        auto* manager = dynamic_cast<ContextNetManager*>(top());
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->gameType, NetHost::GAME_LOCAL);
        EXPECT_FALSE(manager->bFriendsGame);
        EXPECT_FALSE(manager->bDoNotMatch);
        if (mode == 1) {
            EXPECT_EQ(profile().startPlanet, 3) << "the game reads the choices from the profile";
            EXPECT_EQ(profile().difficulty, 0);
        }
        startGame(); // a new game object, its stack without the game
    }
}

// Continue mission on a damaged saved game says so as Next is clicked, before anything of the
// game starts: what could not be read, where it is kept, and how the game goes on (from the last
// star system's save, or a new mission); the game starts once the boxes are closed.
TEST_F(ContextFlyMissionTest, ContinueOnADamagedSavedGameSaysSoBeforeTheGameStarts) {
    enum Save { NONE, WHOLE, DAMAGED };
    const struct {
        Save wave, planet;
        std::vector<std::string> told; // top first; "@0" and "@1" stand for the kept files
    } cases[] = {
        {DAMAGED, WHOLE,
         {"The saved game could not be read.|It is kept as|@0|The mission restarts from the last star system you "
          "reached."}},
        {DAMAGED, NONE, {"The saved game could not be read.|It is kept as|@0|A new mission begins."}},
        {DAMAGED, DAMAGED,
         {"The saved game could not be read.|It is kept as|@0",
          "The saved game could not be read.|It is kept as|@1|A new mission begins."}},
        {NONE, DAMAGED, {"The saved game could not be read.|It is kept as|@1|A new mission begins."}},
        {WHOLE, DAMAGED, {}}, // the wave's save continues: the planet's is not read
        {WHOLE, NONE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.wave) + " " + std::to_string(c.planet));
        SetAsideFiles::forgetAll();
        const Save saves[2] = {c.wave, c.planet};
        std::string kept[2];
        for (int32_t type : {0, 1}) {
            const std::string path = testUtf8(profile().getSavegameFile(type));
            kept[type] = path + ".corrupt";
            std::remove(path.c_str());
            std::remove(kept[type].c_str());
            profile().savegameFlag(type) = false;
            if (saves[type] == WHOLE) {
                std::unique_ptr<Packet> snapshot = newSavegameSnapshot();
                ASSERT_TRUE(profile().saveSavegamePacket(type, *snapshot));
            } else if (saves[type] == DAMAGED) {
                std::ofstream(path, std::ios::binary) << "not a saved game, damaged";
                profile().savegameFlag(type) = true;
            }
        }
        auto* screen = open(new ContextFlyMission());
        ASSERT_EQ(screen->missionMode, 0);
        screen->nextButton->bClicked = true;
        frame();
        std::vector<std::string> told;
        for (size_t i = 0; i < c.told.size(); ++i) {
            auto* box = dynamic_cast<ContextMessageBox*>(top());
            ASSERT_TRUE(box) << "box " << i;
            EXPECT_FALSE(screen->closing) << "nothing starts while the player reads";
            told.push_back(testUtf8(box->message));
            box->choose(0);
            frame();
        }
        std::vector<std::string> expected = c.told;
        for (std::string& line : expected)
            for (int32_t type : {0, 1})
                if (const size_t at = line.find("@" + std::to_string(type)); at != std::string::npos)
                    line.replace(at, 2, kept[type]);
        EXPECT_EQ(told, expected);
        for (int i = 0; i < 3 && !dynamic_cast<ContextNetManager*>(top()); ++i) frame();
        EXPECT_TRUE(dynamic_cast<ContextNetManager*>(top())) << "the game starts after the boxes";
        EXPECT_TRUE(screen->closing);
        for (int32_t type : {0, 1}) {
            const bool read = type == 0 || c.wave != WHOLE;
            EXPECT_EQ(profile().savegameFlag(type), saves[type] == WHOLE || (saves[type] == DAMAGED && !read)) << type;
            std::ifstream file(kept[type]);
            EXPECT_EQ(file.good(), saves[type] == DAMAGED && read) << kept[type];
            std::remove(kept[type].c_str());
        }
        EXPECT_FALSE(SetAsideFiles::anyUntold()) << "nothing is told twice, in the game";
        startGame(); // a new game object, its stack without the game
    }
}

TEST_F(ContextFlyMissionTest, BackKeepsTheSavedGamesAndTheChoicesMade) {
    profile().bWaveSaveExists = true;
    profile().highestPlanet = 5;
    profile().difficulty = 1;
    auto* screen = open(new ContextFlyMission());
    screen->missionMode = 1;
    profile().difficulty = 0;
    profile().startPlanet = 6;
    screen->closing = true;
    frames(2);
    EXPECT_EQ(top(), mainMenu);
    EXPECT_TRUE(profile().bWaveSaveExists);
    EXPECT_EQ(profile().difficulty, 0);
    EXPECT_EQ(profile().startPlanet, 6);
    // The kind of game chosen is kept for the next visit, as the mission's choices are.
    screen = open(new ContextFlyMission());
    screen->gameChoice = ContextFlyMission::IN_HOUSE;
    frame();
    screen->closing = true;
    frames(2);
    EXPECT_EQ(open(new ContextFlyMission())->gameChoice, ContextFlyMission::IN_HOUSE);
}

} // namespace

// The kind of game: a solo game at first, then on every visit the kind chosen last (kept while
// the program runs, also when Back leaves the screen), each kind's name in the box and its
// description on the box's help line, and the match-making screen of that kind. A playback
// flies no mission of this player: it leaves the mission choices and the saved games alone.
TEST_F(ContextFlyMissionTest, TheKindOfGameChosenIsTheMatchMakingScreensGameType) {
    const struct {
        int32_t choice, name, description, gameType;
        bool bFriendsGame;
    } kinds[] = {
        {ContextFlyMission::FLY_SOLO, TXT_LOCALGAME, TXT_LOCALGAMETEXT, NetHost::GAME_LOCAL, false},
        {ContextFlyMission::FLY_WITH_WINGMAN, TXT_DOUBLEGAME, TXT_DOUBLEGAMETEXT, NetHost::GAME_LOCAL2, false},
        {ContextFlyMission::IN_HOUSE, TXT_LANGAME, TXT_LANGAMETEXT, NetHost::GAME_LAN, false},
        {ContextFlyMission::FRIENDS, TXT_INTERNETPRIVATEGAME, TXT_INTERNETPRIVATEGAMETEXT, NetHost::GAME_INTERNET,
         true},
        {ContextFlyMission::INTERNET, TXT_INTERNETGAME, TXT_INTERNETGAMETEXT, NetHost::GAME_INTERNET, false},
        {ContextFlyMission::PLAYBACK, TXT_PLAYBACKGAME, TXT_PLAYBACKGAMETEXT, NetHost::GAME_PLAYBACK, false},
    };
    // The LAN game's first frame looks for a server: on loopback, at a port nobody serves.
    struct LanGuard {
        uint16_t port = ContextNetManager::lanPort;
        uint32_t broadcast = ContextNetManager::lanBroadcastAddress;
        ~LanGuard() {
            ContextNetManager::lanPort = port;
            ContextNetManager::lanBroadcastAddress = broadcast;
        }
    } lanGuard;
    ContextNetManager::lanPort = 9; // discard
    ContextNetManager::lanBroadcastAddress = 0x7F000001;
    int32_t before = ContextFlyMission::FLY_SOLO;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.choice);
        profile().bWaveSaveExists = profile().bPlanetSaveExists = true;
        profile().highestPlanet = 5;
        auto* screen = open(new ContextFlyMission());
        EXPECT_EQ(screen->gameChoice, before) << "solo at first, then the kind chosen last";
        before = k.choice;
        ASSERT_NE(screen->gameChoiceSpinBox, nullptr);
        EXPECT_EQ(screen->gameChoiceSpinBox->position.y, float(-screen->cornerY)) << "between Back and Next";
        screen->gameChoice = k.choice;
        screen->missionMode = 1;
        frame();
        EXPECT_EQ(screen->gameChoiceSpinBox->valueText(), text(k.name));
        EXPECT_EQ(screen->gameChoiceSpinBox->description, text(k.description));
        const bool playback = k.choice == ContextFlyMission::PLAYBACK;
        EXPECT_EQ(screen->continueButton->bDisabled, playback);
        EXPECT_EQ(screen->difficultyButtons[0]->bDisabled, playback);
        EXPECT_EQ(screen->chapterSpinBox->bDisabled, playback);
        screen->nextButton->bClicked = true;
        frame();
        EXPECT_EQ(profile().bWaveSaveExists, playback) << "a new mission gives the saves up";
        frame();
        auto* manager = dynamic_cast<ContextNetManager*>(top());
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(manager->gameType, k.gameType);
        EXPECT_EQ(manager->bFriendsGame, k.bFriendsGame);
        EXPECT_FALSE(manager->bDoNotMatch);
        startGame();
    }
}
