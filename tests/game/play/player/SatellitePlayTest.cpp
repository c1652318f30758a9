// Satellites in a solo game: a free satellite drifts, is taken by the ship's first dock, fires
// on the satellite-fire button after its spin-up, runs out of ammunition and vanishes; a ship
// that is destroyed throws its satellite off. Server and client agree throughout (the audit
// is compared in the fixture's teardown).
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "config/MemoryIniFile.h"
#include "files/MemoryBlock.h"
#include "fx/ExpandingRing.h"
#include "input/InputEngineState.h"
#include "input/QovInput.h"
#include "net/RoleRunningScope.h"
#include "object/RoleClientScope.h"
#include "persistence/Stats.h"
#include "player/Dock.h"
#include "player/PlayerObject.h"
#include "player/SatelliteArmed.h"
#include "player/SatelliteFlamethrower.h"
#include "math/Matrix4.h"
#include "player/SatelliteMicrogun.h"

namespace {

using GC = GameController;

int gSatelliteShots[2] = {};
constexpr int kFireAction = GameConfigurationRecord::CONTROLSFIRE;

class SatellitePlayTest : public PlayFixture {
public:
    SatellitePlayTest() { emptyWaves = true; } // only the objects the tests make

protected:
    void SetUp() override {
        PlayFixture::SetUp();
        inputState.config = &inputConfig;
        input = std::make_unique<QovInput>(inputState);
        gSatelliteShots[0] = gSatelliteShots[1] = 0;
        saved_ = SatelliteArmed::projectileMaker[SatelliteFlamethrower::kType];
        SatelliteArmed::projectileMaker[SatelliteFlamethrower::kType] = [](PlayerInfo*, const V3&, float, float) {
            ++gSatelliteShots[NetRole::running()->isServer ? 0 : 1];
        };
    }
    void TearDown() override {
        SatelliteArmed::projectileMaker[SatelliteFlamethrower::kType] = saved_;
        PlayFixture::TearDown();
        input.reset();
    }
    static PlayerObject* shipOf(NetRole& role) {
        return dynamic_cast<PlayerObject*>(rootOf(role)->players().at(0)->getShip());
    }
    static Dock* dockOf(NetRole& role, int index) {
        int i = 0;
        for (BasicLink* d = shipOf(role)->docks.firstChild; d; d = d->next, ++i)
            if (i == index) return static_cast<Dock*>(d);
        return nullptr;
    }
    // The key bound to a control action, or a mouse button, held (or nothing held: -1, -1).
    void hold(int action, int mouseButton) {
        const int32_t key = action >= 0 ? config->keyBindings[action][0] : -1;
        session->setControls([key, mouseButton](int64_t) {
            SoloControls c;
            if (key >= 0) c.keysHeld = {uint8_t(key)};
            if (mouseButton >= 0) c.mouseHeld[mouseButton] = true;
            return c;
        });
    }

    MemoryIniFile inputConfig{MemoryBlock()};
    InputEngineState inputState;
    std::unique_ptr<QovInput> input;

private:
    SatelliteArmed::ProjectileMaker saved_ = nullptr;
};

TEST_F(SatellitePlayTest, ADockedSatelliteFiresUntilItsAmmunitionIsSpent) {
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    frames(2);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        ASSERT_NE(dockOf(*role, 5), nullptr) << "six docks on every side";
        EXPECT_FALSE(dockOf(*role, 0)->isDisabled());
        EXPECT_TRUE(dockOf(*role, 1)->isDisabled()) << "the outer wing needs its extra";
    }
    {
        const RoleRunningScope serverCode(server);
        const V3 at = shipOf(*server)->dockPosition(0);
        ASSERT_NE(Satellite::spawn(SatelliteFlamethrower::kType, at.x, at.y), nullptr);
    }
    frames(3);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        SCOPED_TRACE(role == server ? "server" : "client");
        Satellite* s = dockOf(*role, 0)->getSatellite();
        ASSERT_NE(s, nullptr) << "the first dock took it";
        EXPECT_EQ(s->getDock(), dockOf(*role, 0));
        EXPECT_EQ(s->playerOwner.getTarget(), rootOf(*role)->players().at(0));
        EXPECT_EQ(dockOf(*role, 2)->getSatellite(), nullptr);
    }
    EXPECT_EQ(serverGame()->medals.counts[Dock::kSatelliteTallyBase + SatelliteFlamethrower::kType], 1);

    // Each shot is a call on every side: the same projectile everywhere, the ammunition
    // counted, and after the last one the satellite vanishes and its dock drops it.
    for (int i = 0; i < 100; ++i) {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        auto* armed = static_cast<SatelliteArmed*>(dockOf(*server, 0)->getSatellite());
        ASSERT_NE(armed, nullptr) << i;
        armed->shoot();
        EXPECT_EQ(armed->bDeleted, i == 99) << "the 100th flame is its last";
        if (i % 2 == 1) frame();
    }
    frames(4);
    EXPECT_EQ(gSatelliteShots[0], 100);
    EXPECT_EQ(gSatelliteShots[1], 100) << "every side makes the shot";
    EXPECT_EQ(dockOf(*server, 0)->getSatellite(), nullptr) << "vanished and dropped";
    EXPECT_EQ(dockOf(*client, 0)->getSatellite(), nullptr);
    EXPECT_EQ(serverGame()->waveStats.satelliteShotsFired, clientGame()->waveStats.satelliteShotsFired);
    // Where it vanished the client shows an orange ring of radius 100 (a picture only: the
    // server shows nothing).
    auto rings = [](GameController* game) {
        std::vector<ExpandingRing*> found;
        for (BasicLink* c = game->impactLayer->firstChild; c; c = c->next)
            if (auto* r = dynamic_cast<ExpandingRing*>(c)) found.push_back(r);
        return found;
    };
    EXPECT_TRUE(rings(serverGame()).empty());
    const auto shown = rings(clientGame());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->maxRadius, 100.0f);
    EXPECT_EQ(shown[0]->baseColour, Satellite::kGlowColour);
}

// The player's own hands: the satellite-fire key, or the primary fire key with satellite
// auto-fire on, held through the session makes the docked satellite fire after its spin-up on
// every side; letting go stops it, and without auto-fire the primary key leaves it silent.
TEST_F(SatellitePlayTest, TheHeldButtonFiresTheDockedSatellite) {
    struct Case {
        const char* name;
        int action; // a key's control action, or -1
        int mouse;  // a mouse button, or -1
        bool autoFire;
        bool fires;
    };
    const Case cases[] = {
        {"satellite-fire key", GameConfigurationRecord::CONTROLSALTFIRE, -1, false, true},
        {"primary key with auto-fire", kFireAction, -1, true, true},
        {"primary key alone", kFireAction, -1, false, false},
        {"satellite mouse button", -1, 1, false, true},
        {"primary mouse button with auto-fire", -1, 0, true, true},
        {"primary mouse button alone", -1, 0, false, false},
    };
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    frames(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gSatelliteShots[0] = gSatelliteShots[1] = 0;
        config->bSatelliteAutoFire = c.autoFire;
        {
            const RoleRunningScope serverCode(server);
            const V3 at = shipOf(*server)->dockPosition(0);
            ASSERT_NE(Satellite::spawn(SatelliteFlamethrower::kType, at.x, at.y), nullptr);
        }
        frames(3);
        ASSERT_NE(dockOf(*server, 0)->getSatellite(), nullptr);
        ASSERT_NE(dockOf(*client, 0)->getSatellite(), nullptr);
        hold(c.action, c.mouse);
        frames(40); // 2 s at 20 frames a second: past the quarter-second spin-up
        hold(-1, -1);
        frames(4);
        const int fired = gSatelliteShots[0];
        if (c.fires) { EXPECT_GE(fired, 10) << "fires every tick it may once spun up"; }
        else { EXPECT_EQ(fired, 0); }
        EXPECT_EQ(gSatelliteShots[1], fired) << "every side makes the shot";
        frames(10);
        EXPECT_EQ(gSatelliteShots[0], fired) << "released: no more shots";
        EXPECT_EQ(serverGame()->waveStats.satelliteShotsFired, clientGame()->waveStats.satelliteShotsFired);
        // The satellite goes, as when spent, and leaves the dock free for the next case.
        {
            const RoleRunningScope serverCode(server);
            const RoleClientScope serverOnly;
            Satellite* s = dockOf(*server, 0)->getSatellite();
            s->vanish();
            s->bDeleted = true;
        }
        frames(3);
        ASSERT_EQ(dockOf(*client, 0)->getSatellite(), nullptr);
    }
}

// The microgun satellite, docked and fired by the held key with its real bullets: past its
// spin-up the client's side of its tick shows the muzzle flash on the body (the game goes on,
// both sides count the same shots).
TEST_F(SatellitePlayTest, TheDockedMicrogunFiresPastItsSpinUp) {
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    frames(2);
    {
        const RoleRunningScope serverCode(server);
        const V3 at = shipOf(*server)->dockPosition(0);
        ASSERT_NE(Satellite::spawn(SatelliteMicrogun::kType, at.x, at.y), nullptr);
    }
    frames(3);
    ASSERT_NE(dockOf(*client, 0)->getSatellite(), nullptr);
    hold(GameConfigurationRecord::CONTROLSALTFIRE, -1);
    frames(40); // 2 s: the 0.75 s spin-up, then a shot every 0.095 s
    auto* gun = dynamic_cast<SatelliteMicrogun*>(dockOf(*client, 0)->getSatellite());
    ASSERT_NE(gun, nullptr);
    EXPECT_TRUE(matrixIsIdentity(gun->muzzleFlash.preXform()));
    hold(-1, -1);
    frames(10);
    EXPECT_GE(serverGame()->waveStats.satelliteShotsFired, 5);
    EXPECT_EQ(serverGame()->waveStats.satelliteShotsFired, clientGame()->waveStats.satelliteShotsFired);
}

TEST_F(SatellitePlayTest, AFreeSatelliteNeverFiresAndALostShipThrowsItsSatelliteOff) {
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    frames(2);
    config->bSatelliteAutoFire = true;
    hold(kFireAction, -1); // primary fire, with satellite auto-fire on
    {
        const RoleRunningScope serverCode(server);
        Satellite::spawn(SatelliteFlamethrower::kType, 300.0f, 0.0f); // far from the ship
        const V3 at = shipOf(*server)->dockPosition(0);
        Satellite::spawn(SatelliteMicrogun::kType, at.x, at.y);
    }
    frames(10);
    EXPECT_EQ(gSatelliteShots[0], 0) << "the free one stays silent";
    Satellite* docked = dockOf(*server, 0)->getSatellite();
    ASSERT_NE(docked, nullptr);
    const int32_t uid = docked->objectUID;
    {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        shipOf(*server)->damage(nullptr, 10, 1, false, 0, 0, 0, nullptr);
    }
    frames(3);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        EXPECT_EQ(dockOf(*role, 0)->getSatellite(), nullptr);
        auto it = role->objectMap.find(uid);
        ASSERT_NE(it, role->objectMap.end());
        auto* s = static_cast<Satellite*>(it->second);
        EXPECT_FALSE(s->isInstalled());
        EXPECT_EQ(s->getParent(), rootOf(*role)->gameController->overEnemyLayer) << "free again";
        EXPECT_EQ(s->playerOwner.getTarget(), nullptr);
    }
    hold(-1, -1);
}

// A free satellite thrown towards the ship from the left drifts on both sides alike, free in
// the satellite layer while it is beyond the capture radius, until the first dock it reaches
// takes it: docked on both sides, then following the dock.
TEST_F(SatellitePlayTest, AFreeSatelliteDriftsOntoTheFirstDockOnBothSides) {
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    frames(2);
    int32_t uid = 0;
    V3 dockAt;
    {
        const RoleRunningScope serverCode(server);
        dockAt = shipOf(*server)->dockPosition(0);
        const V3 start(dockAt.x - 250.0f, dockAt.y, 0.0f);
        Satellite* s = Satellite::spawn(SatelliteFlamethrower::kType, start.x, start.y);
        ASSERT_NE(s, nullptr);
        uid = s->objectUID;
        s->setMotion(start, V3(100.0f, 0.0f, 0.0f));
    }
    auto satelliteOf = [uid](NetRole& role) {
        auto it = role.objectMap.find(uid);
        return it == role.objectMap.end() ? nullptr : dynamic_cast<Satellite*>(it->second);
    };
    int docked = -1;
    for (int i = 0; i < 80 && docked < 0; ++i) {
        frame();
        Satellite* s = satelliteOf(*server);
        Satellite* c = satelliteOf(*client);
        ASSERT_NE(s, nullptr) << i;
        ASSERT_NE(c, nullptr) << i;
        if (s->getDock()) {
            docked = i;
            break;
        }
        EXPECT_EQ(c->getDock(), nullptr) << i;
        EXPECT_NEAR(c->position.x, s->position.x, 0.5f) << i << ": the same drift on both sides";
        EXPECT_NEAR(c->position.y, s->position.y, 0.5f) << i;
        EXPECT_EQ(s->parent, Satellite::satelliteLayer(serverGame())) << i;
        if (dockAt.x - s->position.x > 150.0f) {
            EXPECT_EQ(dockOf(*server, 0)->getSatellite(), nullptr) << i;
        }
    }
    ASSERT_GE(docked, 0) << "the dock took it";
    EXPECT_GE(docked, 25) << "only once it had drifted near";
    frames(2);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        SCOPED_TRACE(role == server ? "server" : "client");
        Satellite* s = satelliteOf(*role);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getDock(), dockOf(*role, 0));
        EXPECT_EQ(dockOf(*role, 0)->getSatellite(), s);
        EXPECT_EQ(s->playerOwner.getTarget(), rootOf(*role)->players().at(0));
    }
    frames(40); // it glides onto the dock and stays there
    const V3 held = shipOf(*server)->dockPosition(0);
    EXPECT_NEAR(satelliteOf(*server)->position.x, held.x, 1.0f);
    EXPECT_NEAR(satelliteOf(*server)->position.y, held.y, 1.0f);
    EXPECT_NEAR(satelliteOf(*client)->position.x, satelliteOf(*server)->position.x, 1.0f);
}

} // namespace
