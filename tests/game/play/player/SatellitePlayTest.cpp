// Satellites in a solo game: a free satellite drifts, is taken by the ship's first dock, fires
// on the satellite-fire button after its spin-up, runs out of ammunition and vanishes; a ship
// that is destroyed throws its satellite off. Server and client agree throughout (the audit
// is compared in the fixture's teardown).
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "net/RoleRunningScope.h"
#include "object/RoleClientScope.h"
#include "persistence/Stats.h"
#include "player/Dock.h"
#include "player/PlayerObject.h"
#include "player/SatelliteArmed.h"
#include "player/SatelliteFlamethrower.h"
#include "player/SatelliteMicrogun.h"

namespace {

using GC = GameController;

int gShots[2] = {};

class SatellitePlayTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        gShots[0] = gShots[1] = 0;
        saved_ = SatelliteArmed::projectileMaker[SatelliteFlamethrower::kType];
        SatelliteArmed::projectileMaker[SatelliteFlamethrower::kType] = [](PlayerInfo*, const V3&, float, float) {
            ++gShots[NetRole::running()->isServer ? 0 : 1];
        };
    }
    void TearDown() override {
        SatelliteArmed::projectileMaker[SatelliteFlamethrower::kType] = saved_;
        PlayFixture::TearDown();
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
    // Satellite auto-fire on: the primary button fires the satellites too.
    void holdSatelliteFire(bool held) {
        config->bSatelliteAutoFire = true;
        session->setControls([held](int64_t) {
            SoloControls c;
            c.mouseHeld[0] = held; // primary fire, with satellite auto-fire on
            c.pointerX = 400.0f;
            c.pointerY = 300.0f;
            return c;
        });
    }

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
    EXPECT_EQ(gShots[0], 100);
    EXPECT_EQ(gShots[1], 100) << "every side makes the shot";
    EXPECT_EQ(dockOf(*server, 0)->getSatellite(), nullptr) << "vanished and dropped";
    EXPECT_EQ(dockOf(*client, 0)->getSatellite(), nullptr);
    EXPECT_EQ(serverGame()->waveStats.satelliteShotsFired, clientGame()->waveStats.satelliteShotsFired);
}

TEST_F(SatellitePlayTest, AFreeSatelliteNeverFiresAndALostShipThrowsItsSatelliteOff) {
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    frames(2);
    holdSatelliteFire(true);
    {
        const RoleRunningScope serverCode(server);
        Satellite::spawn(SatelliteFlamethrower::kType, 300.0f, 0.0f); // far from the ship
        const V3 at = shipOf(*server)->dockPosition(0);
        Satellite::spawn(SatelliteMicrogun::kType, at.x, at.y);
    }
    frames(10);
    EXPECT_EQ(gShots[0], 0) << "the free one stays silent";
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
    holdSatelliteFire(false);
}

} // namespace
