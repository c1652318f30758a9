// A planet's pictures on the card before its first frame: a solo game on the loaded stand-in
// data set started at a planet's first wave (its story left out or played first), drawn
// through the OpenGL backend (SDL's off-screen driver, or x11 on the private virtual display of
// the drawing tests). Every picture of the first planet is asked for before its first frame
// and is on the card after its first frames, or after the story before it; and the table of
// the planet's pictures names only registered textures. A planet reached through the flight
// from the one before finds its pictures on the card before its set-up. Each planet's start,
// its story first, draws no picture that was not asked for ahead, nor does each planet's boss
// wave (nor, in a longer check, every later wave). Before any game, the front end's screens
// upload the menus' backdrop, their items' frames and the pictures of every planet's first
// frame, and those of the chapter chosen on the mission's screen; the mission's screen then
// draws no picture that was not asked for ahead. Skipped only where no GL driver can start.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "GamePictureFixture.h"
#include "base/Text.h"
#include "career/ContextFlyMission.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlanetPictures.h"
#include "gui/MenuButton.h"
#include "gui/MenuItem.h"
#include "net/Client.h"
#include "overlay/OverlayStack.h"
#include "persistence/ProfileData.h"
#include "persistence/SpaceshipCustomizationData.h"
#include "plat/AddressSanitizer.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "screens/ContextMenuBackground.h"
#include "screens/IrisWipe.h"
#include "services/GameServices.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"

namespace {

// On the card: the texture's own card texture, or its tiles' when it is split into tiles.
bool onTheCard(const Texture& texture) {
    if (texture.dxTexture) return true;
    const auto* tile = static_cast<const Texture*>(texture.tileHolder->firstChild);
    return tile && tile->dxTexture;
}

class PlanetPicturesAheadTest : public GamePictureFixture {
protected:
    PlanetPicturesAheadTest() : GamePictureFixture(800, 600, 1.0 / 60.0) {}

    // The game started at the wave (without the planets' stories), joined but not yet drawn;
    // with empty waves, each wave ends as soon as it starts.
    void startAtWave(int32_t wave, double frameTime, bool emptyWaves = false) {
        installGameInDataFolder();
        if (HasFatalFailure()) return;
        gameHooks().createStoryOverlay = nullptr;
        gameHooks().bEmptyWaves = emptyWaves;
        SoloSession::Options options;
        options.frameTime = frameTime;
        options.startWave = wave;
        startSession(options);
    }
    void startAtPlanet(int32_t planet) { startAtWave(planet * 10, 1.0 / 60.0); }
    // The game started at the wave with the planet's story first.
    void startWithStoryAtWave(int32_t wave) {
        installGameInDataFolder();
        if (HasFatalFailure()) return;
        SoloSession::Options options;
        options.frameTime = 1.0 / 60.0;
        options.startWave = wave;
        startSession(options);
    }
    // The story the client shows, or null.
    OverlayStack* clientStory() const {
        return dynamic_cast<OverlayStack*>(static_cast<MyRootObject*>(session->client()->root)->contextOverlay.get());
    }

    // Whether every picture of the planet is on the card.
    static bool allOnTheCard(int32_t planet) {
        for (const char16_t* name : planet_pictures::namesOf(planet)) {
            auto* texture = ResourceManager::findInstalled<Texture>(false, name);
            if (!texture || !onTheCard(*texture)) return false;
        }
        return true;
    }
    GameController* clientGame() const {
        return static_cast<MyRootObject*>(session->client()->root)->gameController.get();
    }
};

// One planet of each scenery kind: space, under water, the cave, the storm over ice, the earth.
class PlanetPicturesAheadOfKindTest : public PlanetPicturesAheadTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PlanetPicturesAheadOfKindTest, TheFirstPlanetAsksForAllItsPicturesAndUploadsThemOverItsFirstFrames) {
    const int32_t planet = GetParam();
    startAtPlanet(planet);
    if (HasFatalFailure() || IsSkipped()) return;
    for (const char16_t* name : planet_pictures::namesOf(planet)) {
        auto* texture = ResourceManager::findInstalled<Texture>(false, name);
        ASSERT_NE(texture, nullptr) << testUtf8(name);
        EXPECT_TRUE(texture->isDecodingAhead() || onTheCard(*texture)) << testUtf8(name) << " was not asked for";
    }
    // The planet's set-up, its scenery hung and the ship, HUD and texts drawn over it, while
    // the rest are uploaded one a frame; the pictures of its later waves and of the flight that
    // leaves it are asked for in the frame after.
    const int32_t frames = int32_t(planet_pictures::namesOf(planet).size()) + 3;
    for (int frame = 0; frame < frames || (Texture::pendingAhead() > 0 && frame < 5000); ++frame) {
        session->frame();
        drawClient();
        ASSERT_FALSE(HasFatalFailure());
        if (frame == 1)
            for (const auto names :
                 {planet_pictures::namesOfLaterWaves(planet), planet_pictures::namesOfFlightFrom(planet)})
                for (const char16_t* name : names) {
                    auto* texture = ResourceManager::findInstalled<Texture>(false, name);
                    ASSERT_NE(texture, nullptr) << testUtf8(name);
                    EXPECT_TRUE(texture->isDecodingAhead() || onTheCard(*texture))
                        << testUtf8(name) << " was not asked for";
                }
        // The workers decode while the frames pass, as they do between the program's frames.
        if (Texture::pendingAhead() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(allOnTheCard(planet)) << "planet " << planet;
}

// The menus' backdrop, their items' frames and the pictures every planet shows from its first
// frame are asked for when the loading ends and go to the card over the front end's frames, a
// share a frame, before any game starts: neither the first menu nor the story's first frame of
// whichever planet a game starts at decodes them.
TEST_F(PlanetPicturesAheadTest, TheFrontEndsFramesUploadTheMenusBackdropAndThePicturesOfEveryPlanetsFirstFrame) {
    installGameInDataFolder();
    if (HasFatalFailure()) return;
    std::vector<const Texture*> pictures;
    std::vector<const char16_t*> names{ContextMenuBackground::kStarfieldPicture, MenuButton::kFramePicture,
                                       MenuItem::kFramePicture};
    names.insert(names.end(), planet_pictures::namesOfEveryPlanet().begin(),
                 planet_pictures::namesOfEveryPlanet().end());
    for (const char16_t* name : names) {
        auto* texture = ResourceManager::findInstalled<Texture>(false, name);
        ASSERT_NE(texture, nullptr) << testUtf8(name);
        EXPECT_TRUE(texture->isDecodingAhead() || onTheCard(*texture)) << testUtf8(name) << " was not asked for";
        pictures.push_back(texture);
    }
    const auto onCard = [&] {
        return std::count_if(pictures.begin(), pictures.end(), [](const Texture* t) { return onTheCard(*t); });
    };
    int frames = 0;
    for (; frames < 5000 && onCard() < std::ssize(pictures); ++frames) {
        manager().managedTick(0.0, 1.0 / 60.0);
        ASSERT_FALSE(HasFatalFailure());
        // The workers decode while the frames pass, as they do between the program's frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(onCard(), std::ssize(pictures));
    // Spread over frames, not all in one.
    EXPECT_GT(frames, 1);
}

// A planet's first wave played to its end by the test autopilot's volleys, drawn frame by frame
// once its pictures are on the card: none of what it shows (its enemies, what their kills throw
// about) is a picture read and decoded at its first use, whose making would cost that frame.
// Every kill drops all that its enemy's drop table can drop, so that a pickup that falls only
// now and then (a saucer's food) is not left to chance.
class PlanetFirstWavePicturesTest : public PlanetPicturesAheadTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(PlanetFirstWavePicturesTest, TheFirstWaveDrawsNoPictureThatWasNotAskedForAhead) {
    const int32_t planet = GetParam();
    startAtPlanet(planet);
    if (HasFatalFailure() || IsSkipped()) return;
    gameHooks().bEveryDropFalls = true;
    for (int frame = 0; frame < 5000 && !allOnTheCard(planet); ++frame) {
        session->frame();
        drawClient();
        ASSERT_FALSE(HasFatalFailure());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(allOnTheCard(planet));
    static std::vector<std::string>* made = nullptr;
    std::vector<std::string> names;
    made = &names;
    Texture::madeAtUse = [](const Texture& texture) { made->push_back(testUtf8(texture.fileName)); };
    for (int frame = 0; frame < 60 * 90 && clientGame()->wave == planet * 10; ++frame) {
        if (frame % kTestAutopilotVolleyEvery == 0) testAutopilotVolley(session->server(), kTestAutopilotVolleyDamage);
        session->frame();
        drawClient();
        if (HasFatalFailure()) break;
    }
    Texture::madeAtUse = nullptr;
    EXPECT_GT(clientGame()->wave, planet * 10) << "the first wave did not end";
    std::string list;
    for (const std::string& name : names) list += " " + name;
    EXPECT_TRUE(names.empty()) << "decoded at their first use:" << list;
}

// Every planet's (the ninth's quadrant reinforcements bring the first planet's enemies in after
// its own, about thirteen seconds into the wave). The list is the same in both builds: the
// sanitizer's, five times slower, plays the first planet's and the ninth's.
#ifdef QOV_ADDRESS_SANITIZER
INSTANTIATE_TEST_SUITE_P(Planets, PlanetFirstWavePicturesTest, ::testing::Values(0, 8));
#else
INSTANTIATE_TEST_SUITE_P(Planets, PlanetFirstWavePicturesTest, ::testing::Range(0, 12));
#endif

// The mission's screen opened once the front end's frames have put the pictures asked for when
// the loading ended on the card: its first frames, drawn, read and decode no picture at its
// first use (its buttons, boxes and spin boxes draw the items' frames among those pictures).
TEST_F(PlanetPicturesAheadTest, TheMissionsScreenDrawsNoPictureThatWasNotAskedForAhead) {
    installGameInDataFolder();
    if (HasFatalFailure()) return;
    ProfileData& profile = global->profiles.getCurrentProfile();
    profile.highestPlanet = 11;
    ContextFlyMission::lastGameChoice = ContextFlyMission::FLY_SOLO;
    for (int frame = 0; frame < 5000 && (frame < 60 || Texture::pendingAhead() > 0); ++frame) {
        manager().managedTick(0.0, 1.0 / 60.0);
        // The workers decode while the frames pass, as they do between the program's frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(Texture::pendingAhead(), 0);
    static std::vector<std::string>* made = nullptr;
    std::vector<std::string> names;
    made = &names;
    Texture::madeAtUse = [](const Texture& texture) { made->push_back(testUtf8(texture.fileName)); };
    auto* mission = new ContextFlyMission();
    mission->deleteOnPop = true;
    manager().pushContext(mission);
    for (int frame = 0; frame < 10; ++frame) {
        manager().managedTick(0.0, 1.0 / 60.0);
        drawScreens();
        if (HasFatalFailure()) break;
    }
    Texture::madeAtUse = nullptr;
    std::string list;
    for (const std::string& name : names) list += " " + name;
    EXPECT_TRUE(names.empty()) << "decoded at their first use:" << list;
}

// A new mission's chapter, chosen on the mission's screen, has its pictures (its story's, its
// first frames') asked for once the choice has stood for a moment and uploaded over the
// screen's frames; a chapter the player clicks past is not asked for.
TEST_F(PlanetPicturesAheadTest, TheMissionsScreenUploadsTheChosenChaptersPicturesNotThosePassed) {
    installGameInDataFolder();
    if (HasFatalFailure()) return;
    ProfileData& profile = global->profiles.getCurrentProfile();
    profile.highestPlanet = 11; // every chapter open
    profile.bWaveSaveExists = profile.bPlanetSaveExists = false;
    // A solo game, whatever kind the tests before chose (a playback flies no mission).
    ContextFlyMission::lastGameChoice = ContextFlyMission::FLY_SOLO;
    manager().pushContext(new ContextFlyMission());
    const auto frames = [this](int count) {
        for (int i = 0; i < count; ++i) {
            manager().managedTick(0.0, 1.0 / 60.0);
            // The workers decode while the frames pass, as they do between the program's frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    frames(2);
    profile.startPlanet = 7;
    frames(2);
    profile.startPlanet = 8;
    const std::vector<const char16_t*> chosen = planet_pictures::namesOf(7, true);
    const std::vector<const char16_t*> passed = planet_pictures::namesOf(6, true);
    const std::vector<const char16_t*> first = planet_pictures::namesOf(0, true);
    const auto among = [](const char16_t* name, const std::vector<const char16_t*>& names) {
        return std::any_of(names.begin(), names.end(), [name](const char16_t* n) { return WString(n) == name; });
    };
    const auto texture = [](const char16_t* name) { return ResourceManager::findInstalled<Texture>(false, name); };
    const auto chosenOnCard = [&] {
        return std::all_of(chosen.begin(), chosen.end(), [&](const char16_t* n) { return onTheCard(*texture(n)); });
    };
    for (int frame = 0; frame < 5000 && !chosenOnCard(); ++frame) frames(1);
    EXPECT_TRUE(chosenOnCard());
    int32_t passedOnly = 0;
    for (const char16_t* name : passed)
        if (!among(name, chosen) && !among(name, first)) {
            ++passedOnly;
            ASSERT_NE(texture(name), nullptr) << testUtf8(name);
            EXPECT_FALSE(texture(name)->isDecodingAhead() || onTheCard(*texture(name))) << testUtf8(name);
        }
    EXPECT_GT(passedOnly, 0);
}

// The story before the first planet's first wave holds the game still; its frames upload the
// planet's pictures, a share a frame, so that the game's first frame after it finds every one
// on the card. The player waits until nothing is left to upload, then skips scene after scene.
TEST_F(PlanetPicturesAheadTest, TheStoryBeforeTheFirstWaveUploadsThePlanetsPictures) {
    startWithStoryAtWave(30);
    if (HasFatalFailure() || IsSkipped()) return;
    const auto story = [this] { return clientStory(); };
    bool storySeen = false;
    for (int frame = 0; frame < 5000 && !(storySeen && !story()); ++frame) {
        storySeen = storySeen || story();
        if (story() && Texture::pendingAhead() == 0)
            if (Context* scene = story()->current()) scene->closing = true;
        session->frame();
        drawClient();
        ASSERT_FALSE(HasFatalFailure());
        // The workers decode while the frames pass, as they do between the program's frames.
        if (Texture::pendingAhead() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(storySeen) << "no story before the planet";
    ASSERT_EQ(story(), nullptr) << "the story never ended";
    EXPECT_EQ(clientGame()->planet, 3);
    EXPECT_TRUE(allOnTheCard(3));
}

// A game that starts at a planet with nothing of it asked for before (a saved game continued
// there, a game joined there) asks for the planet's pictures as it starts: the story's first
// scene waits behind the wipe, held closed with nothing of the game drawn under it, while they
// go to the card a share a frame, and is first drawn with the pictures of the planet's start all
// there, instead of making them in that frame.
TEST_F(PlanetPicturesAheadTest, AStoryStartedWithThePlanetsPicturesOnTheirWayShowsItsFirstSceneOnceTheyAreOnTheCard) {
    startWithStoryAtWave(70);
    if (HasFatalFailure() || IsSkipped()) return;
    const auto story = [this] { return clientStory(); };
    const auto startPicturesOnTheCard = [] {
        for (const char16_t* name : planet_pictures::namesOf(7, true))
            if (!onTheCard(*ResourceManager::findInstalled<Texture>(false, name))) return false;
        return true;
    };
    int madeAtUse = 0;
    static int* made = nullptr;
    made = &madeAtUse;
    Texture::madeAtUse = [](const Texture&) { ++*made; };
    bool waited = false, onTheCardWhenShown = false, wipeOpenedWhileWaiting = false;
    for (int frame = 0; frame < 5000 && !(story() && story()->bShown); ++frame) {
        if (story() && story()->bBuilt && !story()->bShown) waited = true;
        session->frame();
        const IrisWipe* wipe = IrisWipe::screenStackWipe;
        if (story() && !story()->bShown && wipe && (wipe->current < 1.0f || wipe->target < 1.0f))
            wipeOpenedWhileWaiting = true;
        // Before the frame that first shows the scene is drawn.
        if (story() && story()->bShown) onTheCardWhenShown = startPicturesOnTheCard();
        drawClient();
        ASSERT_FALSE(HasFatalFailure());
        // The workers decode while the frames pass: the next frame comes once a picture is ready
        // for the card, so that the wait never ends on its limit however loaded the machine is
        // (within a generous bound, past which the check above tells).
        for (int slept = 0; slept < 1000 && Texture::pendingAhead() > 0 && !Texture::readyAhead(); ++slept)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Texture::madeAtUse = nullptr;
    ASSERT_NE(story(), nullptr) << "no story before the planet";
    ASSERT_TRUE(story()->bShown) << "the story's first scene never came";
    EXPECT_TRUE(waited) << "the planet's pictures were on the card before the story came: nothing was waited for";
    EXPECT_TRUE(onTheCardWhenShown) << "the first scene came before the planet's pictures were on the card";
    EXPECT_EQ(madeAtUse, 0) << "pictures were made at their first use while the story waited";
    EXPECT_FALSE(wipeOpenedWhileWaiting) << "the wipe did not stay closed while the story waited";
}

// The last wave of the second space planet, its waves empty, then the flight to the planet under
// water: its pictures are asked for one a frame while the game flies there and are on the card
// in the last frame of the fade-out, before the planet's set-up would make them at once.
TEST_F(PlanetPicturesAheadTest, TheFlightToAPlanetUploadsItsPicturesBeforeItsSetUp) {
    startAtWave(29, 0.05, true);
    if (HasFatalFailure() || IsSkipped()) return;
    ASSERT_FALSE(allOnTheCard(3));
    bool flown = false, readyAtTheEndOfTheFlight = false;
    for (int frame = 0; frame < 2000 && !(flown && clientGame()->state == GameController::STATE_PLANET_SETUP);
         ++frame) {
        session->frame();
        if (clientGame()->state == GameController::STATE_PLANET_FADE_OUT) {
            flown = true;
            readyAtTheEndOfTheFlight = allOnTheCard(3);
        }
        // The workers decode while the frames pass, as they do between the program's frames.
        if (clientGame()->state == GameController::STATE_HYPERSPACE_FLIGHT || flown)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(flown) << "the game never flew to the next planet";
    EXPECT_EQ(clientGame()->planet, 3);
    EXPECT_TRUE(readyAtTheEndOfTheFlight);
}

// Each planet's start as the program shows it: its story played by a quick player, whose ship
// wears a paint job, who skips each scene a quarter of a second in, then the game's first
// twelve seconds with the autopilot's volleys hitting the first waves. Every picture these
// frames draw was asked for ahead (their decodes may still be under way): none is read and
// decoded at its first use.
class PlanetStartPicturesTest : public PlanetPicturesAheadTest, public ::testing::WithParamInterface<int32_t> {
protected:
    static inline std::vector<std::string>* madeAtUse_ = nullptr;
    void TearDown() override {
        Texture::madeAtUse = nullptr;
        madeAtUse_ = nullptr;
        PlanetPicturesAheadTest::TearDown();
    }
};

TEST_P(PlanetStartPicturesTest, DrawsNoPictureThatWasNotAskedForAhead) {
    const int32_t planet = GetParam();
    installGameInDataFolder();
    if (HasFatalFailure()) return;
    // The player's ship wears a paint job, another on each planet, so that the planets together
    // show every layer of every part.
    ProfileData* profile = gameServices().currentProfile();
    ASSERT_NE(profile, nullptr);
    profile->setDefaults();
    uint32_t* paint = profile->paint.words;
    paint[SpaceshipCustomizationData::FUSELAGE_PAINTJOB] = uint32_t(planet % 4 + 1);
    paint[SpaceshipCustomizationData::PODS_PAINTJOB] = uint32_t(planet % 3 + 1);
    paint[SpaceshipCustomizationData::WING_PAINTJOB] = uint32_t((planet + 1) % 4 + 1);
    for (const char16_t* name : planet_pictures::namesOf(planet, true))
        ASSERT_NE(ResourceManager::findInstalled<Texture>(false, name), nullptr) << testUtf8(name);
    std::vector<std::string> made;
    madeAtUse_ = &made;
    Texture::madeAtUse = [](const Texture& texture) { madeAtUse_->push_back(testUtf8(texture.fileName)); };
    SoloSession::Options options;
    options.frameTime = 1.0 / 60.0;
    options.startWave = planet * 10;
    options.bInvincibleShips = true;
    startSession(options);
    if (HasFatalFailure() || IsSkipped()) return;
    const auto story = [this] {
        return dynamic_cast<OverlayStack*>(static_cast<MyRootObject*>(session->client()->root)->contextOverlay.get());
    };
    bool storySeen = false;
    for (int frame = 0; frame < 60 * 60 && !(storySeen && !story()); ++frame) {
        storySeen = storySeen || story();
        if (story() && frame % 15 == 14)
            if (Context* scene = story()->current()) scene->closing = true;
        session->frame();
        renderClient();
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(storySeen) << "no story before planet " << planet;
    ASSERT_EQ(story(), nullptr) << "the story never ended";
    for (int frame = 0; frame < 60 * 12; ++frame) {
        if (frame % kTestAutopilotVolleyEvery == 0) testAutopilotVolley(session->server(), kTestAutopilotVolleyDamage);
        session->frame();
        renderClient();
        ASSERT_FALSE(HasFatalFailure());
    }
    std::string names;
    for (const std::string& name : made) names += " " + name;
    EXPECT_TRUE(made.empty()) << "planet " << planet << " decoded at their first use:" << names;
}

INSTANTIATE_TEST_SUITE_P(EveryPlanet, PlanetStartPicturesTest, ::testing::Range(0, 12));

// The flight that leaves each planet but the last, drawn frame by frame from its last wave (left
// empty) to the next planet's set-up: every picture it draws was asked for with the planet's
// own, ten waves ahead in a whole game, and none is read and decoded at its first use.
using PlanetFlightPicturesTest = PlanetStartPicturesTest;

TEST_P(PlanetFlightPicturesTest, DrawsNoPictureThatWasNotAskedForAhead) {
    const int32_t planet = GetParam();
    startAtWave(planet * 10 + 9, 1.0 / 60.0, true);
    if (HasFatalFailure() || IsSkipped()) return;
    std::vector<std::string> made;
    madeAtUse_ = &made;
    Texture::madeAtUse = [](const Texture& texture) { madeAtUse_->push_back(testUtf8(texture.fileName)); };
    const auto arrived = [&] {
        return clientGame()->planet == planet + 1 && clientGame()->state == GameController::STATE_PLANET_SETUP;
    };
    for (int frame = 0; frame < 60 * 60 && !arrived(); ++frame) {
        session->frame();
        renderClient();
        ASSERT_FALSE(HasFatalFailure());
    }
    ASSERT_TRUE(arrived()) << "the game never flew from planet " << planet << ": planet " << clientGame()->planet
                           << ", wave " << clientGame()->wave << ", state " << clientGame()->state;
    std::string names;
    for (const std::string& name : made) names += " " + name;
    EXPECT_TRUE(made.empty()) << "the flight from planet " << planet << " decoded at their first use:" << names;
}

// The planets whose last wave an empty script ends at once; the others' last waves play along
// their levels (3, 5, 7 and 10), and their flights are seen in the program's benchmark, whose
// frame log names each picture made at its first draw. The sanitizer's build, five times
// slower, flies from the fifth planet and the ninth.
#ifdef QOV_ADDRESS_SANITIZER
INSTANTIATE_TEST_SUITE_P(EveryFlight, PlanetFlightPicturesTest, ::testing::Values(4, 8));
#else
INSTANTIATE_TEST_SUITE_P(EveryFlight, PlanetFlightPicturesTest, ::testing::Values(0, 1, 2, 4, 6, 8, 9));
#endif

// A planet's later wave played from its start, as a game started there plays it, once all that
// the planet's set-up asked for is on the card (in a whole game the waves before give the
// time): the test autopilot's volleys at the given strength hit it (weak ones let its enemies
// and boss show their attacks) and every kill drops all that its drop table can drop. Every
// picture its frames draw, to the wave's end or the time given, was asked for ahead: none is
// read and decoded at its first use.
class PlanetLaterWavePicturesTest : public PlanetStartPicturesTest {
protected:
    void expectNoPictureMadeAtUse(int32_t wave, int32_t volleyDamage, int32_t seconds) {
        const int32_t planet = wave / 10;
        installGameInDataFolder();
        if (HasFatalFailure()) return;
        for (const char16_t* name : planet_pictures::namesOfLaterWaves(planet))
            ASSERT_NE(ResourceManager::findInstalled<Texture>(false, name), nullptr) << testUtf8(name);
        gameHooks().createStoryOverlay = nullptr;
        SoloSession::Options options;
        options.frameTime = 1.0 / 60.0;
        options.startWave = wave;
        options.bInvincibleShips = true;
        startSession(options);
        if (HasFatalFailure() || IsSkipped()) return;
        gameHooks().bEveryDropFalls = true;
        for (int frame = 0; frame < 5000 && (frame < 2 || Texture::pendingAhead() > 0); ++frame) {
            session->frame();
            renderClient();
            ASSERT_FALSE(HasFatalFailure());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(Texture::pendingAhead(), 0);
        std::vector<std::string> made;
        madeAtUse_ = &made;
        Texture::madeAtUse = [](const Texture& texture) { madeAtUse_->push_back(testUtf8(texture.fileName)); };
        bool running = false;
        for (int frame = 0; frame < 60 * seconds && clientGame()->wave == wave; ++frame) {
            const int32_t state = clientGame()->state;
            running = running || state == GameController::STATE_WAVE_RUNNING;
            if (running && state != GameController::STATE_WAVE_RUNNING) break;
            if (frame % kTestAutopilotVolleyEvery == 0) testAutopilotVolley(session->server(), volleyDamage);
            session->frame();
            renderClient();
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_TRUE(running) << "wave " << wave << " never ran";
        std::string names;
        for (const std::string& name : made) names += " " + name;
        EXPECT_TRUE(made.empty()) << "wave " << wave << " decoded at their first use:" << names;
    }
};

// Each planet's boss wave, the boss brought down by the full volleys once it has shown its
// first attacks: the boss's body and limbs, its beams and shots and its health bar were asked
// for with the planet's pictures, not made in the frame that first shows them. The sanitizer's
// build, five times slower, plays the first planet's and the tenth's.
TEST_P(PlanetLaterWavePicturesTest, TheBossWaveDrawsNoPictureThatWasNotAskedForAhead) {
    expectNoPictureMadeAtUse(GetParam() * 10 + 9, kTestAutopilotVolleyDamage, 120);
}

#ifdef QOV_ADDRESS_SANITIZER
INSTANTIATE_TEST_SUITE_P(EveryBoss, PlanetLaterWavePicturesTest, ::testing::Values(0, 9));
#else
INSTANTIATE_TEST_SUITE_P(EveryBoss, PlanetLaterWavePicturesTest, ::testing::Range(0, 12));
#endif

// Every wave after each planet's first, with volleys a two-hundredth as strong, so that each
// wave's enemies live to show their shots and each boss its attacks until the wave ends or
// four minutes pass. Some minutes of drawing: run by `ctest -L long` (the test command leaves
// it out), after a change to the waves or to what they show.
class EveryLaterWavePicturesTest : public PlanetLaterWavePicturesTest {};

TEST_P(EveryLaterWavePicturesTest, DISABLED_DrawsNoPictureThatWasNotAskedForAhead) {
    expectNoPictureMadeAtUse(GetParam(), kTestAutopilotVolleyDamage / 200, 240);
}

std::vector<int32_t> everyLaterWave() {
    std::vector<int32_t> waves;
    for (int32_t wave = 0; wave < GameController::NUMPLANETS * 10; ++wave)
        if (wave % 10 != 0) waves.push_back(wave);
    return waves;
}
INSTANTIATE_TEST_SUITE_P(EveryWave, EveryLaterWavePicturesTest, ::testing::ValuesIn(everyLaterWave()));

INSTANTIATE_TEST_SUITE_P(SceneryKinds, PlanetPicturesAheadOfKindTest, ::testing::Values(0, 3, 5, 7, 10));

} // namespace
