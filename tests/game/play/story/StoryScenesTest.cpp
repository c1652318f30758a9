// The story scenes on their own, without the program's data (no pictures, sounds or texts:
// every lookup is empty), on the default 800 x 480 screen: each scene closes at its last cue
// however its frames fall, its ship's moves start once each, and the worked numbers of the
// scenes (route stops, travel timing and thrust, the close-up's pan, the shadow over the sun,
// the Earth's place, the cloud's draws; the places and moments of the ship, the other pilot
// and the bubbles, the chicken stream's spawns, draws and loudness, the fan's blades and the
// shadow, the villain's end and the credits' end).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "FixedScreenEngine.h"
#include "base/SharedRandom.h"
#include "camera/BlendingCamera.h"
#include "camera/CameraDisplay.h"
#include "fx/SpeechBubble.h"
#include "fx/SunSprite.h"
#include "math/Angles.h"
#include "player/SpaceshipModel.h"
#include "render/Quad.h"
#include "render/Renderable.h"
#include "render/Texture.h"
#include "screen/ScreenEngine.h"
#include "screens/ContextTextScroller.h"
#include "story/FanRig.h"
#include "story/HenSolo.h"
#include "story/OverlayCaveArrival.h"
#include "story/OverlayCaveDone.h"
#include "story/OverlayEarthArrival.h"
#include "story/OverlayFanLoop.h"
#include "story/OverlayFanStart.h"
#include "story/OverlayFanStop.h"
#include "story/OverlayFortuneTellerArrival.h"
#include "story/OverlayFortuneTellerReturn.h"
#include "story/OverlayIntroCloseUp.h"
#include "story/OverlayIntroEarth.h"
#include "story/OverlayIntroFeathers.h"
#include "story/OverlayIntroFreeze.h"
#include "story/OverlayIntroGalaxy.h"
#include "story/OverlayJourney.h"
#include "story/OverlayPlanetMap.h"
#include "story/OverlayStormArrival.h"
#include "story/OverlayStormDone.h"
#include "story/OverlayVillainExplosion.h"
#include "story/OverlayVillainReturn.h"
#include "story/OverlayWaterArrival.h"
#include "story/OverlayWaterDone.h"
#include "story/OverlayWinBurger.h"
#include "story/OverlayWinCongratulations.h"
#include "story/OverlayWinCredits.h"
#include "story/StoryScenery.h"
#include "story/TweenSprite.h"
#include "story/VevezevPuppet.h"

namespace {

class StoryScenesTest : public ::testing::Test {
protected:
    StoryScenesTest() : previous_(ScreenEngine::installed()) { ScreenEngine::install(&engine); }
    ~StoryScenesTest() override { ScreenEngine::install(previous_); }

    // Ticks the overlay as the stack does until it closes (or `limit` seconds), counting the
    // eased changes its script starts on the speaker ship (a new target, or a progress that
    // falls back); returns the overlay's time when it closed.
    double play(StoryOverlay& overlay, double dt, int* shipChanges = nullptr, double limit = 200.0,
                const std::function<void(StoryOverlay&)>& each = nullptr) {
        engine.step = dt;
        overlay.onActivate(true);
        struct Channel {
            float progress, target;
        };
        const auto channels = [](const SpaceshipModel& ship) {
            const V3& p = ship.targetPosition.target;
            return std::vector<Channel>{{ship.targetPosition.progress, p.x + 1e4f * p.y},
                                        {ship.heading.progress, ship.heading.target},
                                        {ship.modelScale.progress, ship.modelScale.target},
                                        {ship.thrust.progress, ship.thrust.target}};
        };
        std::vector<Channel> last;
        if (overlay.speakerShip) last = channels(*overlay.speakerShip);
        while (!overlay.closing && overlay.time < limit) {
            overlay.managedTick(0.0, dt);
            if (SpaceshipModel* ship = overlay.speakerShip; ship && shipChanges) {
                const std::vector<Channel> now = channels(*ship);
                for (size_t i = 0; i < now.size(); ++i)
                    if (now[i].progress < last[i].progress || now[i].target != last[i].target) ++*shipChanges;
                last = now;
            }
            if (each) each(overlay);
        }
        return overlay.time;
    }

    FixedScreenEngine engine;

private:
    ScreenEngine* previous_;
};

TEST_F(StoryScenesTest, EveryScenePlaysToItsLastCueAndStartsEachShipMoveOnce) {
    struct Row {
        const char* name;
        std::function<StoryOverlay*()> make;
        double closesAt;
        int shipChanges; // moves, turns, scalings and thrust changes the script starts
        bool timedStates = false;
    } rows[] = {
        {"galaxy", [] { return new OverlayIntroGalaxy(); }, 25.5, 0},
        {"earth", [] { return new OverlayIntroEarth(); }, 87.1, 5},
        {"close-up", [] { return new OverlayIntroCloseUp(); }, 23.1, 0},
        {"feathers", [] { return new OverlayIntroFeathers(); }, 16.1, 0},
        {"freeze", [] { return new OverlayIntroFreeze(); }, 31.0, 4},
        {"journey", [] { return new OverlayJourney(); }, 103.1, 2},
        {"route map", [] { return new OverlayPlanetMap(3, 0, nullptr); }, 16.0, 0, true},
    };
    // A short frame, and a long one that passes two cues at once now and then.
    for (double dt : {1.0 / 60.0, 0.7}) {
        for (const Row& r : rows) {
            std::unique_ptr<StoryOverlay> overlay(r.make());
            int changes = 0;
            const double closed = play(*overlay, dt, r.timedStates ? nullptr : &changes);
            EXPECT_TRUE(overlay->closing) << r.name;
            EXPECT_GE(closed, r.closesAt - 1e-6) << r.name << " dt " << dt;
            // A cue closes in the frame that passes its time; the map's three timed states
            // each start in the frame that passes their delay, so long frames add up there.
            const double late = r.timedStates ? 3.0 * dt : dt;
            EXPECT_LT(closed, r.closesAt + late + 1e-6) << r.name << " dt " << dt;
            EXPECT_EQ(changes, r.shipChanges) << r.name << " dt " << dt;
        }
    }
}

TEST_F(StoryScenesTest, TheIntroLastsItsFiveScenes) {
    double total = 0.0;
    std::unique_ptr<StoryOverlay> scenes[] = {std::make_unique<OverlayIntroGalaxy>(), std::make_unique<OverlayIntroEarth>(),
                                              std::make_unique<OverlayIntroCloseUp>(),
                                              std::make_unique<OverlayIntroFeathers>(),
                                              std::make_unique<OverlayIntroFreeze>()};
    for (auto& s : scenes) total += play(*s, 0.1);
    EXPECT_NEAR(total, 25.5 + 87.1 + 23.1 + 16.1 + 31.0, 0.5);
}

TEST_F(StoryScenesTest, RouteMapStopsLieOnTheLoop) {
    OverlayPlanetMap map(0, 0, nullptr);
    EXPECT_NEAR(map.route.getLength(), 1954.6f, 1.0f);
    struct Row {
        float distance, x, y;
    } rows[] = {{186, -113.7f, -39.3f},  {559, 205.3f, -113.0f},  {876, 286.8f, 139.2f},
                {1604, -233.7f, 64.0f}, {map.route.getLength(), -230.0f, -137.0f}, {0, -230.0f, -137.0f}};
    for (const Row& r : rows) {
        V3 p;
        map.route.evaluate(&p, r.distance, nullptr, false, false);
        EXPECT_NEAR(p.x, r.x, 4.0f) << "stop at " << r.distance;
        EXPECT_NEAR(p.y, r.y, 4.0f) << "stop at " << r.distance;
    }
    for (int32_t i = 9; i < OverlayPlanetMap::kStopCount; ++i) EXPECT_EQ(map.stopDistances[i], map.route.getLength());
}

TEST_F(StoryScenesTest, RouteMapShowsTheStopsReachedAndTheDestination) {
    struct Row {
        int32_t stop;
        std::set<int32_t> shown;
    } rows[] = {{0, {0, 1}}, {1, {0, 1, 2}}, {3, {0, 1, 2, 4}}, {5, {0, 1, 2, 4, 6}}, {7, {0, 1, 2, 4, 6}},
                {8, {0, 1, 2, 4, 6}}};
    for (const Row& r : rows) {
        std::set<int32_t> shown;
        for (int32_t i = 0; i < OverlayPlanetMap::kStopCount; ++i)
            if (OverlayPlanetMap::showsStop(i, r.stop)) shown.insert(i);
        EXPECT_EQ(shown, r.shown) << "from stop " << r.stop;
    }
}

TEST_F(StoryScenesTest, RouteMapWaitsTravelsAndClosesOnItsOwnClock) {
    OverlayPlanetMap map(5, 0, nullptr);
    struct Sample {
        double time;
        int32_t state;
        float thrust;
    };
    std::vector<Sample> samples;
    V3 start;
    map.route.evaluate(&start, 876.0f, nullptr, false, false);
    bool stoodStill = true;
    play(map, 0.05, nullptr, 30.0, [&](StoryOverlay& o) {
        auto& m = static_cast<OverlayPlanetMap&>(o);
        samples.push_back({o.time, m.state, m.speakerShip->thrust.value});
        if (o.time < 3.9 && m.speakerShip->position.distanceTo(start) > 0.01f) stoodStill = false;
    });
    EXPECT_TRUE(stoodStill) << "the ship waits at its stop for 4 s";
    const auto firstIn = [&](int32_t state) {
        for (const Sample& s : samples)
            if (s.state == state) return s.time;
        return -1.0;
    };
    EXPECT_NEAR(firstIn(OverlayPlanetMap::STATE_TRAVEL), 4.0, 0.051);
    EXPECT_NEAR(firstIn(OverlayPlanetMap::STATE_WIPE), 14.0, 0.051);
    EXPECT_NEAR(samples.back().time, 16.0, 0.051);
    EXPECT_FLOAT_EQ(samples.front().thrust, 0.25f) << "idle at the stop";
    for (const Sample& s : samples) {
        const double p = std::clamp((s.time - 4.0) / 8.0, 0.0, 1.0);
        if (std::fabs(p - 0.5) < 0.004) {
            EXPECT_NEAR(s.thrust, 1.0f, 1e-3f) << "full halfway";
        }
        if (std::fabs(p - 0.25) < 0.004) {
            EXPECT_NEAR(s.thrust, 0.8125f, 1e-2f);
        }
    }
    V3 end;
    map.route.evaluate(&end, 1604.0f, nullptr, false, false);
    EXPECT_LT(map.speakerShip->position.distanceTo(end), 0.01f) << "at the next stop when the map closes";
    EXPECT_NEAR(map.travel.value, 1604.0f, 1e-3f);
}

TEST_F(StoryScenesTest, CloseUpPansAcrossThePictureEitherWay) {
    struct Row {
        float skinWidth;
        int32_t screenWidth;
        double t;
        float x;
    } rows[] = {{1600, 800, 0.0, 400}, {1600, 800, 12.5, 200}, {1600, 800, 25.0, -400}, {1600, 800, 40.0, -400},
                {600, 800, 0.0, -100},  {600, 800, 25.0, 100},  {1601, 800, 25.0, -400}};
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(OverlayIntroCloseUp::panX(r.skinWidth, r.screenWidth, r.t), r.x) << r.skinWidth << " " << r.t;
}

TEST_F(StoryScenesTest, EarthShadowGrowsOverTheSunAndShrinksBack) {
    OverlayIntroEarth earth;
    std::vector<std::pair<double, float>> scales;
    play(earth, 0.05, nullptr, 200.0, [&](StoryOverlay& o) {
        scales.emplace_back(o.time, static_cast<OverlayIntroEarth&>(o).shadowCorona->scale.x);
    });
    const auto at = [&](double t) {
        for (const auto& s : scales)
            if (s.first >= t - 1e-6) return s.second;
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(at(10.0), 0.0f);
    EXPECT_NEAR(at(51.1), 6.0f, 0.05f);
    EXPECT_NEAR(at(60.0), 8.0f, 1e-3f);
    EXPECT_NEAR(at(75.0), 8.0f, 1e-3f);
    EXPECT_NEAR(at(77.1), 3.5f, 0.05f);
    EXPECT_NEAR(at(82.0), 2.0f, 0.01f);
}

TEST_F(StoryScenesTest, EarthStandsNearTheLowerEdgeInFrontOfTheSun) {
    OverlayIntroFreeze freeze;
    ASSERT_NE(freeze.earth, nullptr);
    // h = 240 on the default screen, the camera at depth -400.
    EXPECT_NEAR(freeze.earth->position.y, -240.0f * 300.0f / 400.0f - 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(freeze.earth->position.z, -100.0f);
    play(freeze, 0.05, nullptr, 18.0);
    EXPECT_EQ(freeze.earth->color >> 24, 0xFFu);
    EXPECT_LT(freeze.earth->color & 0xFFu, 0x90u) << "darkening from 1 s to 35 s";
    EXPECT_GT(freeze.earth->color & 0xFFu, 0x70u);
}

TEST_F(StoryScenesTest, JourneyCloudDrawsFiveNumbersAnActorAndTheSameStateGivesTheSameCloud) {
    const auto cloud = [] {
        seedSharedRandom(1234);
        OverlayJourney journey;
        std::vector<V3> places;
        for (BasicLink* c = journey.scene->firstChild; c; c = c->next)
            if (auto* s = dynamic_cast<TweenSprite*>(c)) places.push_back(s->targetPosition.value);
        return places;
    };
    const std::vector<V3> a = cloud();
    ASSERT_EQ(a.size(), size_t(OverlayJourney::kCloudSize));
    const std::vector<V3> b = cloud();
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x);
        // R = u1^2 x 800 from the upper left corner (-400, 240), in the quarter below and right.
        EXPECT_GE(a[i].x, -400.0f - 1e-3f);
        EXPECT_LE(a[i].y, 240.0f + 1e-3f);
        EXPECT_LE(std::hypot(a[i].x + 400.0f, a[i].y - 240.0f), 800.0f + 1e-2f);
    }
}

TEST_F(StoryScenesTest, FeathersComeFromTheVillainShipFromTheFirstSecondOn) {
    OverlayIntroFeathers feathers;
    int firstCount = -1;
    double firstTime = -1.0;
    play(feathers, 0.05, nullptr, 3.0, [&](StoryOverlay& o) {
        auto& f = static_cast<OverlayIntroFeathers&>(o);
        const int n = f.feathers->countChildren();
        if (n > 0 && firstCount < 0) {
            firstCount = n;
            firstTime = o.time;
        }
    });
    EXPECT_GT(firstTime, 1.0) << "the first frame after 1.0 s";
    EXPECT_LE(firstTime, 1.0 + 0.05 + 1e-9);
    EXPECT_GE(firstCount, 1);
    EXPECT_LE(firstCount, 4);
}

// The later scenes: the fortune teller, the planets, Earth, the fan and the ending.

TEST_F(StoryScenesTest, EveryLaterScenePlaysToItsLastCueAndStartsEachShipMoveOnce) {
    struct Row {
        const char* name;
        std::function<StoryOverlay*()> make;
        double closesAt;
        int shipChanges; // moves, turns, scalings and thrust changes the script starts
    } rows[] = {
        {"fortune teller arrival", [] { return new OverlayFortuneTellerArrival(); }, 166.1, 5},
        {"water arrival", [] { return new OverlayWaterArrival(); }, 63.1, 6},
        {"water done", [] { return new OverlayWaterDone(); }, 36.1, 2},
        {"cave arrival", [] { return new OverlayCaveArrival(); }, 59.1, 6},
        {"cave done", [] { return new OverlayCaveDone(); }, 47.1, 2},
        {"storm arrival", [] { return new OverlayStormArrival(); }, 54.1, 6},
        {"storm done", [] { return new OverlayStormDone(); }, 38.1, 2},
        // the return's second approach sets scale, place and turn at once (three changes), and
        // its turn to 0, reached the short way through 2 pi, is wrapped when it ends (one more)
        {"fortune teller return", [] { return new OverlayFortuneTellerReturn(); }, 130.1, 9},
        {"earth arrival", [] { return new OverlayEarthArrival(); }, 38.1, 2},
        {"fan start", [] { return new OverlayFanStart(); }, 41.1, 0},
        {"fan loop", [] { return new OverlayFanLoop(); }, 12.1, 0},
        {"fan stop", [] { return new OverlayFanStop(); }, 65.1, 0},
        {"villain return", [] { return new OverlayVillainReturn(); }, 12.1, 0},
        {"villain explosion", [] { return new OverlayVillainExplosion(); }, 12.1, 0},
        {"congratulations", [] { return new OverlayWinCongratulations(); }, 66.1, 3},
        {"burger", [] { return new OverlayWinBurger(); }, 58.1, 2},
    };
    // A frame of 20 per second, and a long one that passes two cues at once now and then.
    for (double dt : {0.05, 0.7}) {
        for (const Row& r : rows) {
            std::unique_ptr<StoryOverlay> overlay(r.make());
            int changes = 0;
            const double closed = play(*overlay, dt, &changes);
            EXPECT_TRUE(overlay->closing) << r.name;
            EXPECT_GE(closed, r.closesAt - 1e-6) << r.name << " dt " << dt;
            EXPECT_LT(closed, r.closesAt + dt + 1e-6) << r.name << " dt " << dt;
            EXPECT_EQ(changes, r.shipChanges) << r.name << " dt " << dt;
        }
    }
}

TEST_F(StoryScenesTest, FortuneTellerArrivalMovesTheShipAndThePilotAndSpeaksFromHerPlace) {
    OverlayFortuneTellerArrival scene;
    SpaceshipModel* ship = scene.speakerShip;
    ASSERT_NE(ship, nullptr);
    EXPECT_FLOAT_EQ(ship->position.x, -1200.0f) << "three half screens to the left";
    BlendingCamera* camera = scene.blendingCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->position.x, -800.0f) << "the view opens on the sun";
    V3 at101, pilotAt121;
    float thrustBefore = 0.0f, thrustAfter = 1.0f;
    play(scene, 0.05, nullptr, 200.0, [&](StoryOverlay& o) {
        auto& s = static_cast<OverlayFortuneTellerArrival&>(o);
        if (o.time < 10.1 - 1e-6) {
            at101 = s.speakerShip->position;
            thrustBefore = s.speakerShip->thrust.value;
        } else if (o.time < 10.2) {
            thrustAfter = s.speakerShip->thrust.value;
        }
        if (std::fabs(o.time - 12.1) < 0.025) pilotAt121 = s.henSolo->position;
    });
    EXPECT_NEAR(at101.x, -150.0f, 0.5f) << "there by 10.1 s";
    EXPECT_NEAR(at101.y, -100.0f, 0.5f);
    EXPECT_FLOAT_EQ(thrustBefore, 1.0f);
    EXPECT_LT(thrustAfter, 1.0f) << "the thrust starts dropping at 10.1 s";
    EXPECT_NEAR(pilotAt121.x, 2000.0f, 0.5f) << "the pilot is off to the right 8 s after 4.1 s";
    EXPECT_NEAR(pilotAt121.y, 0.0f, 0.5f);
}

TEST_F(StoryScenesTest, WaterArrivalAt800By600) {
    CameraDisplay display;
    display.screenWidth = display.viewportWidth = 800;
    display.screenHeight = display.viewportHeight = 600;
    CameraDisplay::setCurrent(&display);
    {
        OverlayWaterArrival scene;
        const SunSprite* sun = nullptr;
        for (BasicLink* c = scene.scene->firstChild; c && !sun; c = c->next) sun = dynamic_cast<SunSprite*>(c);
        ASSERT_NE(sun, nullptr);
        const auto* planet = dynamic_cast<const Renderable*>(sun->next); // the planet follows the sun
        ASSERT_NE(planet, nullptr);
        EXPECT_FLOAT_EQ(sun->position.x, -800.0f);
        EXPECT_FLOAT_EQ(sun->position.y, -300.0f);
        EXPECT_FLOAT_EQ(planet->position.x, 200.0f);
        EXPECT_FLOAT_EQ(planet->position.y, 150.0f);
        EXPECT_FLOAT_EQ(scene.speakerShip->position.x, -1200.0f);
        EXPECT_FLOAT_EQ(scene.speakerShip->position.y, 50.0f);
        EXPECT_FLOAT_EQ(scene.blendingCamera()->position.x, -800.0f);
        play(scene, 0.05, nullptr, 10.2);
        EXPECT_NEAR(scene.speakerShip->position.x, 0.0f, 0.5f);
        EXPECT_NEAR(scene.speakerShip->position.y, -75.0f, 0.5f);
        EXPECT_NEAR(scene.blendingCamera()->position.x, 100.0f, 0.5f);
    }
    CameraDisplay::setCurrent(nullptr);
}

TEST_F(StoryScenesTest, DeparturesAndArrivalsFaceTheirWayAndTurnOnLeaving) {
    struct Row {
        const char* name;
        std::function<StoryOverlay*()> make;
        float heading, leavingHeading, leavingScale;
    } rows[] = {
        {"water arrival", [] { return new OverlayWaterArrival(); }, 0.0f, kAnglePi / 8.0f, 0.5f},
        {"cave arrival", [] { return new OverlayCaveArrival(); }, kAnglePi, 9.0f * kAnglePi / 8.0f, 0.5f},
        {"storm arrival", [] { return new OverlayStormArrival(); }, kAnglePi, 2.7488937f, 0.5f},
        {"water done", [] { return new OverlayWaterDone(); }, 0.0f, 0.0f, 1.0f},
        {"cave done", [] { return new OverlayCaveDone(); }, kAnglePi, kAnglePi, 1.0f},
        {"storm done", [] { return new OverlayStormDone(); }, kAnglePi, kAnglePi, 1.0f},
    };
    for (const Row& r : rows) {
        std::unique_ptr<StoryOverlay> scene(r.make());
        EXPECT_NEAR(scene->speakerShip->heading.value, r.heading, 1e-5f) << r.name;
        play(*scene, 0.05);
        EXPECT_NEAR(scene->speakerShip->heading.value, r.leavingHeading, 1e-4f) << r.name;
        EXPECT_NEAR(scene->speakerShip->modelScale.value, r.leavingScale, 1e-4f) << r.name;
    }
}

TEST_F(StoryScenesTest, TheReturnBringsTheShipRoundFromTheLeftAtFullSize) {
    OverlayFortuneTellerReturn scene;
    EXPECT_FLOAT_EQ(scene.speakerShip->modelScale.value, 0.5f);
    float headingAfter = -1.0f, scaleAfter = 0.0f;
    V3 placeAfter;
    play(scene, 0.05, nullptr, 8.15, [&](StoryOverlay& o) {
        if (o.time >= 8.1 && headingAfter < 0.0f) {
            headingAfter = o.speakerShip->heading.start;
            scaleAfter = o.speakerShip->modelScale.value;
            placeAfter = o.speakerShip->targetPosition.start;
        }
    });
    EXPECT_NEAR(headingAfter, 7.0f * kAnglePi / 4.0f, 1e-5f) << "-pi/4 kept as 7 pi/4";
    EXPECT_FLOAT_EQ(scaleAfter, 1.0f);
    EXPECT_FLOAT_EQ(placeAfter.x, -1200.0f);
    EXPECT_FLOAT_EQ(placeAfter.y, 0.0f);
    EXPECT_NEAR(scene.speakerShip->heading.target, 2.0f * kAnglePi, 1e-5f) << "on to 0 the short way";
}

TEST_F(StoryScenesTest, TheChickenStreamSpawnsTwoAFrameAtMostAndHomesOnTheShip) {
    EXPECT_FLOAT_EQ(OverlayEarthArrival::streamVolume(22.1), 0.0f);
    EXPECT_NEAR(OverlayEarthArrival::streamVolume(29.6), 0.5f, 1e-5f);
    EXPECT_NEAR(OverlayEarthArrival::streamVolume(37.1), 1.0f, 1e-5f);
    // Frames of 1/60 s spawn every 0.1 s or so; frames of 0.25 s one pair a frame.
    for (double dt : {1.0 / 60.0, 0.25}) {
        OverlayEarthArrival scene;
        int most = 0;
        play(scene, dt, nullptr, 200.0, [&](StoryOverlay& o) {
            most = std::max(most, static_cast<OverlayEarthArrival&>(o).chickenStream->countChildren());
        });
        const int n = scene.chickenStream->countChildren();
        EXPECT_LE(n, 300) << dt;
        EXPECT_EQ(n % 2, 0) << dt;
        EXPECT_EQ(n, most) << "no chicken leaves before the scene ends";
        if (dt > 0.1) { EXPECT_EQ(n, 2 * 60) << "one pair in each of the 60 frames of the stream"; }
        else { EXPECT_GE(n, 2 * 120) << "the time beyond 0.1 s is dropped at each spawn"; }
        for (BasicLink* c = scene.chickenStream->firstChild; c; c = c->next) {
            auto* puppet = static_cast<VevezevPuppet*>(c);
            EXPECT_GE(puppet->rate, 1.0 / 20.0 - 1e-9);
            EXPECT_LE(puppet->rate, 1.0 / 15.0 + 1e-9);
            EXPECT_LE(std::fabs(puppet->rotation.z), kAnglePi / 8.0f + 1e-6f);
        }
    }
}

TEST_F(StoryScenesTest, OneSpawnDrawsTwelveNumbersAndTheOldestChickenArrivesLast) {
    OverlayEarthArrival scene;
    play(scene, 0.05, nullptr, 22.0);
    seedSharedRandom(99);
    scene.spawnTimer = scene.spawnInterval;
    scene.streamStep(22.2, 0.0);
    const uint32_t after = sharedRandomState();
    seedSharedRandom(99);
    for (int i = 0; i < 12; ++i) nextSharedRandom();
    EXPECT_EQ(after, sharedRandomState()) << "u1, u2, then per chicken its phase, u3, u4, u5, u6";
    ASSERT_EQ(scene.chickenStream->countChildren(), 2);
    // A chicken whose progress has reached 1 sits on the ship, at full size.
    auto* first = static_cast<VevezevPuppet*>(scene.chickenStream->firstChild);
    first->progress = 1.0f;
    scene.streamStep(22.3, 0.05);
    EXPECT_FLOAT_EQ(first->progress, 1.0f);
    EXPECT_FLOAT_EQ(first->scale.x, 1.0f);
    EXPECT_FLOAT_EQ(first->currentPosition.x, scene.speakerShip->position.x);
    EXPECT_FLOAT_EQ(first->currentPosition.y, scene.speakerShip->position.y);
}

TEST_F(StoryScenesTest, FanBladesStepAtMostHalfACycleAndTheShadowFades) {
    EXPECT_NEAR(FanRig::advance(0.0f, 1.0 / 60.0, 1.0f), 0.13333f, 1e-4f);
    EXPECT_FLOAT_EQ(FanRig::advance(0.0f, 0.1, 1.0f), 0.5f) << "capped at 10 frames a second";
    EXPECT_FLOAT_EQ(FanRig::advance(0.0f, 1.0, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(FanRig::advance(0.75f, 0.1, 1.0f), 0.25f) << "wrapped";
    EXPECT_FLOAT_EQ(FanRig::advance(0.3f, 0.1, 0.0f), 0.3f) << "a stopped fan keeps its frame";
    struct Row {
        float phase;
        int32_t skins, frame;
    } frames[] = {{0.0f, 2, 0}, {0.99f, 2, 0}, {0.5f, 5, 2}, {0.99f, 5, 3}, {0.0f, 5, 0}};
    for (const Row& r : frames) EXPECT_EQ(FanRig::bladeFrame(r.phase, r.skins), r.frame) << r.phase << " " << r.skins;
    EXPECT_EQ(OverlayFanLoop::shadowAlpha(0.0), 255u);
    EXPECT_EQ(OverlayFanLoop::shadowAlpha(3.0), 255u);
    EXPECT_EQ(OverlayFanLoop::shadowAlpha(5.0), 191u);
    EXPECT_EQ(OverlayFanLoop::shadowAlpha(7.0), 0u);
    EXPECT_EQ(OverlayFanLoop::shadowAlpha(12.0), 0u);
}

TEST_F(StoryScenesTest, FanSpeedsUpGlowsAndStopsAndEarthCarriesIt) {
    OverlayFanStart start;
    std::vector<std::pair<double, float>> speeds;
    play(start, 0.05, nullptr, 200.0, [&](StoryOverlay& o) {
        speeds.emplace_back(o.time, static_cast<OverlayFanStart&>(o).fan.speed.value);
    });
    const auto at = [](const std::vector<std::pair<double, float>>& v, double t) {
        for (const auto& s : v)
            if (s.first >= t - 1e-6) return s.second;
        return -1.0f;
    };
    EXPECT_FLOAT_EQ(at(speeds, 22.0), 0.0f);
    EXPECT_NEAR(at(speeds, 26.1), 0.5f, 0.01f);
    EXPECT_FLOAT_EQ(at(speeds, 30.1), 1.0f);
    EXPECT_NEAR(start.fan.glowValue.value, 1.0f, 1e-5f);
    EXPECT_EQ(start.fan.glow->color >> 24, 255u);

    OverlayFanStop stop;
    EXPECT_FLOAT_EQ(stop.fan.speed.value, 1.0f) << "already turning at full speed";
    const float earthX = stop.fan.earth->position.x;
    // Eight pictures of the blades and the glow.
    Texture fanSheet(64, 64, 0);
    fanSheet.skins.clear();
    for (int i = 0; i < 9; ++i) fanSheet.skins.push_back(std::make_unique<Quad>());
    stop.fan.texture = &fanSheet;
    std::set<const Skin*> turning, stopped;
    play(stop, 0.05, nullptr, 200.0, [&](StoryOverlay& o) {
        const FanRig& fan = static_cast<OverlayFanStop&>(o).fan;
        if (fan.speed.value == 1.0f) turning.insert(fan.blades->pSkin);
        if (o.time > 50.0) stopped.insert(fan.blades->pSkin);
    });
    stop.fan.texture = nullptr;
    EXPECT_EQ(turning.size(), 5u) << "at 20 frames a second a step of 0.4 of a cycle reaches five of eight pictures";
    EXPECT_EQ(turning.count(fanSheet.skins.back().get()), 0u) << "the glow is no blade picture";
    EXPECT_EQ(stopped.size(), 1u) << "the stopped blades keep one picture";
    EXPECT_FLOAT_EQ(stop.fan.speed.value, 0.0f);
    EXPECT_EQ(stop.fan.glow->color >> 24, 0u);
    EXPECT_NEAR(stop.fan.earth->position.x, earthX + 100.0f, 0.5f) << "pushed aside by 42.1 s";
    EXPECT_FLOAT_EQ(stop.fan.blades->position.x, stop.fan.earth->position.x) << "the fan stands on Earth";
    EXPECT_FLOAT_EQ(stop.fan.glow->position.x, stop.fan.earth->position.x);
}

TEST_F(StoryScenesTest, VillainVanishesASecondAfterTheBlastAndTheViewShakes) {
    OverlayVillainExplosion scene;
    TweenSprite* villain = scene.villainShip;
    ASSERT_NE(villain, nullptr);
    EXPECT_FLOAT_EQ(villain->flip.x, -1.0f);
    double shookAt = -1.0;
    bool thereAt40 = false, goneAt42 = false;
    play(scene, 0.05, nullptr, 200.0, [&](StoryOverlay& o) {
        BlendingCamera* camera = o.blendingCamera();
        if (shookAt < 0.0 && camera->shakeDuration > 0.0) {
            shookAt = o.time;
            EXPECT_EQ(camera->shakeAmplitude, 0.08);
            EXPECT_EQ(camera->shakeDuration, 4.0);
        }
        bool found = false;
        for (BasicLink* c = o.scene->firstChild; c; c = c->next) found = found || (c == villain && !c->bDeleted);
        if (std::fabs(o.time - 4.0) < 0.025) thereAt40 = found;
        if (std::fabs(o.time - 4.2) < 0.025) goneAt42 = !found;
    });
    EXPECT_NEAR(shookAt, 3.1, 0.05 + 1e-6);
    EXPECT_TRUE(thereAt40);
    EXPECT_TRUE(goneAt42);
}

TEST_F(StoryScenesTest, TheBurgerAnswersFromItsCounterBesideTheShip) {
    OverlayWinBurger scene;
    play(scene, 0.05, nullptr, 46.0);
    SpeechBubble* answer = scene.burgerSays(u"Coming up", 4.0);
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->parent, scene.scene);
    EXPECT_FLOAT_EQ(answer->scale.x, 1.0f) << "not mirrored";
    EXPECT_FLOAT_EQ(answer->position.x, 1205.0f);
    EXPECT_NEAR(answer->position.y, -30.0f, 1e-3f) << "20 above the ship, which has come down to -50";
}

TEST_F(StoryScenesTest, CreditsCloseOnceTheyHaveScrolledAwayAndNeverBefore28Seconds) {
    OverlayWinCredits credits;
    bool early = false;
    const double closed = play(credits, 0.1, nullptr, 400.0, [&](StoryOverlay& o) {
        if (o.time < 17.95 && static_cast<OverlayWinCredits&>(o).scroller) early = true;
    });
    EXPECT_FALSE(early) << "the credits roll from 18 s";
    ASSERT_NE(credits.scroller, nullptr);
    EXPECT_TRUE(credits.closing);
    EXPECT_GT(closed, OverlayWinCredits::kShortest);
    EXPECT_EQ(credits.scroller->content->firstChild, nullptr) << "closed in the first frame the roll is over";
}

} // namespace
