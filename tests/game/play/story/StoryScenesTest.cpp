// The intro, journey and route-map scenes on their own, without the program's data (no
// pictures, sounds or texts: every lookup is empty), on the default 800 x 480 screen: each
// scene closes at its last cue however its frames fall, its ship's moves start once each,
// and the worked numbers of the scenes (route stops, travel timing and thrust, the close-up's
// pan, the shadow over the sun, the Earth's place, the cloud's draws).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "FixedScreenEngine.h"
#include "base/SharedRandom.h"
#include "camera/BlendingCamera.h"
#include "player/SpaceshipModel.h"
#include "screen/ScreenEngine.h"
#include "story/OverlayIntroCloseUp.h"
#include "story/OverlayIntroEarth.h"
#include "story/OverlayIntroFeathers.h"
#include "story/OverlayIntroFreeze.h"
#include "story/OverlayIntroGalaxy.h"
#include "story/OverlayJourney.h"
#include "story/OverlayPlanetMap.h"
#include "story/StoryScenery.h"
#include "story/TweenSprite.h"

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

} // namespace
