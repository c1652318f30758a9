// The beam, laser and rapid-fire weapons in a solo game (server and client in one process, the
// audit of both roles compared in the fixture's teardown): the outlets each power level builds,
// the order in which a weapon change registers them, the firing intervals at a fixed step, hits
// credited to the shooter on both sides, beams switched by the fire button, the laser band
// stopping at the nearest circle and the beam's cut at the screen's edge. Plus the tables of
// outlets per level and the Riddler's ray sides.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "base/SharedRandom.h"
#include "config/MemoryIniFile.h"
#include "controller/Spawn.h"
#include "enemies/Chick.h"
#include "enemies/Enemy.h"
#include "enemies/nav/Navigator.h"
#include "files/MemoryBlock.h"
#include "fx/ElectricityArcSkin.h"
#include "fx/LightningBeamVisual.h"
#include "input/InputEngineState.h"
#include "input/QovInput.h"
#include "math/Geometry.h"
#include "object/RoleClientScope.h"
#include "player/PlayerObject.h"
#include "projectiles/outlets/OutletAim.h"
#include "projectiles/outlets/OutletContinuous.h"
#include "projectiles/outlets/OutletLaser.h"
#include "projectiles/outlets/OutletUzi.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponCrazyBeam.h"
#include "weapons/WeaponLaser.h"
#include "weapons/WeaponLightning.h"
#include "weapons/WeaponPlasma.h"
#include "weapons/WeaponUzi.h"

// A target that stays where it is put and takes a long time to kill: a chick's looks with a
// circle of its own size and a large health.
class BeamTarget final : public Chick {
public:
    QOV_DECLARE_RUNTIME_CLASS();
    void createNavigator() override {
        Enemy::createNavigator();
        local_setHealth(100000000, -1);
        addCircle(0.0f, 0.0f, 40.0f);
    }
};
QOV_RUNTIME_CLASS(BeamTarget, Chick, qovFactory<BeamTarget>)

namespace {

constexpr double kStep = 1.0 / 64.0;

class BeamWeaponsPlayTest : public PlayFixture {
public:
    BeamWeaponsPlayTest() { emptyWaves = true; } // only the objects the tests make

protected:
    void SetUp() override {
        PlayFixture::SetUp();
        inputState.config = &inputConfig;
        input = std::make_unique<QovInput>(inputState);
    }
    void TearDown() override {
        PlayFixture::TearDown();
        input.reset();
    }

    // A solo game on a 1280 x 768 screen stepped at 1/64 s, flying its first wave.
    void startFlying() {
        engine_.step = kStep; // the game screens' clock
        SoloSession::Options options;
        options.screenWidth = 1280;
        options.screenHeight = 768;
        options.frameTime = kStep;
        SoloSession::RoleMakers roles;
        roles.server = [](int32_t, std::function<NetRoot*()> makeRoot) -> Server* {
            return new PlayServer(NetHost::GAME_LOCAL, std::move(makeRoot));
        };
        gameHooks().createStoryOverlay = nullptr;
        gameHooks().bEmptyWaves = true;
        session = std::make_unique<SoloSession>(options, makeGameRoot, roles);
        WString failure;
        ASSERT_TRUE(session->start(failure)) << testUtf8(failure);
        ASSERT_TRUE(session->join());
        server = session->server();
        client = session->client();
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 4000));
        ASSERT_EQ(shipOf(*server)->state, PlayerObject::STATE_FLYING);
    }

    static PlayerObject* shipOf(NetRole& role) {
        return dynamic_cast<PlayerObject*>(rootOf(role)->players().at(0)->getShip());
    }
    static PlayerInfo* playerOf(NetRole& role) { return rootOf(role)->players().at(0); }
    static Weapon* weaponOf(NetRole& role) { return shipOf(role)->currentWeapon(); }
    template <class T> static std::vector<T*> outletsOf(NetRole& role) {
        std::vector<T*> list;
        for (BasicLink* c = weaponOf(role)->firstChild; c; c = c->next)
            if (auto* o = dynamic_cast<T*>(c)) list.push_back(o);
        return list;
    }

    // The weapon change the ship makes, on the server; the client follows in the same frame.
    void arm(int32_t type, int32_t level) {
        {
            const RoleRunningScope serverCode(server);
            shipOf(*server)->setWeapon(type, level);
        }
        frames(2);
        ASSERT_NE(weaponOf(*client), nullptr);
    }

    void holdFire(bool held) {
        const int32_t key = config->keyBindings[GameConfigurationRecord::CONTROLSFIRE][0];
        session->setControls([held, key](int64_t) {
            SoloControls c;
            if (held) c.keysHeld = {uint8_t(key)};
            return c;
        });
    }

    // A target `distance` ahead of the ship's nose (along its direction), placed on the server.
    int32_t placeTarget(float distance, float side = 0.0f) {
        PlayerObject* ship = shipOf(*server);
        const float a = ship->direction;
        const float x = ship->position.x + distance * std::cos(a) - side * std::sin(a);
        const float y = ship->position.y + distance * std::sin(a) + side * std::cos(a);
        return placeTargetAt(x, y);
    }
    int32_t placeTargetAt(float x, float y) {
        const RoleRunningScope serverCode(server);
        auto* target = new BeamTarget();
        server->registerObject(target, 0);
        target->rpcCreateNavigator();
        postReplicatePair(target);
        target->navigator->setFixedTarget(x, y, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(target);
        return target->objectUID;
    }
    static Enemy* enemyOf(NetRole& role, int32_t uid) {
        auto it = role.objectMap.find(uid);
        return it == role.objectMap.end() ? nullptr : dynamic_cast<Enemy*>(it->second);
    }

    // The frames (counted from the press) at which the server counted hits, and how many.
    std::vector<std::pair<int, int>> hitsOver(int frameCount) {
        std::vector<std::pair<int, int>> hits;
        holdFire(true);
        for (int f = 0; f < frameCount; ++f) {
            const int32_t before = serverGame()->waveStats.shotsImpacted;
            frame();
            const int32_t now = serverGame()->waveStats.shotsImpacted;
            // A new wave starts its statistics afresh.
            const int32_t count = now >= before ? now - before : now;
            if (count != 0) hits.emplace_back(f, count);
        }
        holdFire(false);
        frames(3);
        return hits;
    }

    MemoryIniFile inputConfig{MemoryBlock()};
    InputEngineState inputState;
    std::unique_ptr<QovInput> input;
};

TEST_F(BeamWeaponsPlayTest, AWeaponChangeRegistersTheWeaponThenTheLevelZeroOutletsThenTheLevelsOwn) {
    startFlying();
    const struct {
        int32_t type, level, uids;
    } rows[] = {
        {WeaponLightning::kType, 20, 1 + 1 + 3}, {WeaponLaser::kType, 8, 1 + 1 + 5},
        {WeaponPlasma::kType, 3, 1 + 1 + 1},     {WeaponCrazyBeam::kType, 25, 1 + 1 + 1},
        {WeaponUzi::kType, 25, 1 + 2 + 9},       {WeaponUzi::kType, 3, 1 + 2 + 3},
    };
    for (const auto& row : rows) {
        const int32_t before = server->nextObjectUID;
        arm(row.type, row.level);
        EXPECT_EQ(server->nextObjectUID - before, row.uids) << row.type << " level " << row.level;
        EXPECT_EQ(client->nextObjectUID, server->nextObjectUID);
        EXPECT_EQ(weaponOf(*client)->getPowerLevel(), row.level);
        int32_t serverChildren = 0, clientChildren = 0;
        for (BasicLink* c = weaponOf(*server)->firstChild; c; c = c->next) serverChildren += !c->bDeleted;
        for (BasicLink* c = weaponOf(*client)->firstChild; c; c = c->next) clientChildren += !c->bDeleted;
        EXPECT_EQ(serverChildren, clientChildren) << row.type;
    }
}

// Held fire at 1/64 s: the first hit comes with the press, then one volley every whole number
// of frames that covers the interval; both sides count the same hits and credit the shooter.
TEST_F(BeamWeaponsPlayTest, EachWeaponHitsATargetAtItsIntervalAndTheShooterIsCredited) {
    startFlying();
    const struct {
        int32_t type, level, framesApart, hitsPerVolley;
    } rows[] = {
        {WeaponPlasma::kType, 3, 13, 1},    // 0.2 s
        {WeaponLightning::kType, 6, 11, 2}, // 0.17 s, two beams
        {WeaponCrazyBeam::kType, 0, 7, 1},  // 0.1 s
        {WeaponLaser::kType, 8, 23, 5},     // 0.35 s, five bands
        {WeaponUzi::kType, 10, 7, 7},       // 0.095 s, seven rays within pi/32
    };
    const int32_t uid = placeTarget(160.0f);
    frames(4);
    for (const auto& row : rows) {
        arm(row.type, row.level);
        {
            const RoleRunningScope serverCode(server);
            shipOf(*server)->setHeatReserve(1.0f);
        }
        frames(12); // past the refire delay of the last series
        const int32_t dealtBefore = playerOf(*server)->damageDealt;
        const int32_t healthBefore = enemyOf(*server, uid)->health;
        const auto hits = hitsOver(2 * row.framesApart + 2);
        std::string seen;
        for (const auto& h : hits) seen += " " + std::to_string(h.first) + "x" + std::to_string(h.second);
        ASSERT_EQ(hits.size(), 3u) << row.type << ":" << seen;
        EXPECT_LE(hits[0].first, 2) << row.type << ": the press reaches the server within a frame or two";
        for (size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].second, row.hitsPerVolley) << row.type << " volley " << i;
            if (i > 0) {
                EXPECT_EQ(hits[i].first - hits[i - 1].first, row.framesApart) << row.type;
            }
        }
        EXPECT_GT(playerOf(*server)->damageDealt, dealtBefore) << row.type;
        EXPECT_EQ(playerOf(*client)->damageDealt, playerOf(*server)->damageDealt) << row.type;
        EXPECT_EQ(enemyOf(*client, uid)->health, enemyOf(*server, uid)->health) << row.type;
        EXPECT_EQ(healthBefore - enemyOf(*server, uid)->health, playerOf(*server)->damageDealt - dealtBefore);
        EXPECT_EQ(clientGame()->waveStats.shotsImpacted, serverGame()->waveStats.shotsImpacted);
    }
}

TEST_F(BeamWeaponsPlayTest, BeamsSwitchWithTheButtonOnBothSidesAndForgetTheirTarget) {
    startFlying();
    arm(WeaponLightning::kType, 20);
    placeTarget(200.0f);
    frames(4);
    holdFire(true);
    frames(4);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        const auto outlets = outletsOf<OutletContinuous>(*role);
        ASSERT_EQ(outlets.size(), 3u);
        for (OutletContinuous* o : outlets) EXPECT_TRUE(o->bOn);
        EXPECT_NE(outlets[0]->currentTarget(), nullptr) << "the front beam is on the target";
    }
    const auto shown = outletsOf<OutletContinuous>(*client);
    ASSERT_NE(shown[0]->beam, nullptr) << "clients draw the beam";
    EXPECT_FALSE(shown[0]->beam->bHidden);
    EXPECT_EQ(outletsOf<OutletContinuous>(*server)[0]->beam, nullptr) << "the server draws nothing";
    holdFire(false);
    frames(3);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        for (OutletContinuous* o : outletsOf<OutletContinuous>(*role)) {
            EXPECT_FALSE(o->bOn);
            EXPECT_EQ(o->currentTarget(), nullptr);
        }
    }
    EXPECT_TRUE(shown[0]->beam->bHidden);
}

TEST_F(BeamWeaponsPlayTest, TheLaserBandStopsAtTheNearestCircle) {
    startFlying();
    arm(WeaponLaser::kType, 0);
    const int32_t far = placeTarget(300.0f), near = placeTarget(120.0f);
    frames(4);
    const int32_t farHealth = enemyOf(*server, far)->health, nearHealth = enemyOf(*server, near)->health;
    const auto hits = hitsOver(3);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_LT(enemyOf(*server, near)->health, nearHealth);
    EXPECT_EQ(enemyOf(*server, far)->health, farHealth) << "the circle behind is not hit";
    EXPECT_EQ(enemyOf(*client, far)->health, farHealth);
}

// Along the outlet's direction from P: a circle whose nearest point lies inside the visible
// area is the target; one wholly beyond the area's edge is not, and the client draws the beam
// to the edge of the area grown by 1.1.
TEST_F(BeamWeaponsPlayTest, ABeamEndsAtTheScreenEdgeWhenItsCircleIsBeyondIt) {
    startFlying();
    arm(WeaponLightning::kType, 0);
    frames(2);
    OutletContinuous* outlet = outletsOf<OutletContinuous>(*server).at(0);
    V3 p;
    ASSERT_TRUE(outlet_aim::muzzle(*outlet, p));
    const float a = outlet->direction;
    const V3 edge = rayToRectEdge(p.x, p.y, 0.0f, a, serverGame()->visibleArea);
    const float r = 40.0f; // BeamTarget's circle
    const int32_t beyond = placeTargetAt(edge.x + (r + 5.0f) * std::cos(a), edge.y + (r + 5.0f) * std::sin(a));
    frames(4);
    holdFire(true);
    frames(4);
    EXPECT_EQ(outlet->currentTarget(), nullptr);
    EXPECT_EQ(enemyOf(*server, beyond)->health, enemyOf(*client, beyond)->health);
    auto* shown = outletsOf<OutletContinuous>(*client).at(0);
    auto* visual = dynamic_cast<LightningBeamVisual*>(shown->beam);
    ASSERT_NE(visual, nullptr);
    const float* c = clientGame()->visibleArea;
    const float cx = 0.5f * (c[0] + c[2]), cy = 0.5f * (c[1] + c[3]);
    const float hw = 0.55f * (c[2] - c[0]), hh = 0.55f * (c[1] - c[3]);
    const float grown[4] = {cx - hw, cy + hh, cx + hw, cy - hh};
    V3 cp;
    ASSERT_TRUE(outlet_aim::muzzle(*shown, cp));
    const V3 far = rayToRectEdge(cp.x, cp.y, 0.0f, shown->direction, grown);
    EXPECT_NEAR(visual->arc()->length, std::hypot(far.x - cp.x, far.y - cp.y), 0.5f);
    holdFire(false);
    frames(3);

    const int32_t inside = placeTargetAt(edge.x - 10.0f * std::cos(a), edge.y - 10.0f * std::sin(a));
    frames(4);
    holdFire(true);
    frames(4);
    ASSERT_NE(outlet->currentTarget(), nullptr);
    EXPECT_EQ(outlet->currentTarget()->owner, enemyOf(*server, inside));
    EXPECT_LT(enemyOf(*server, inside)->health, 100000000);
    holdFire(false);
    frames(3);
}

TEST(BeamWeaponTables, OutletsPerPowerLevel) {
    // Lightning: (outlets, damage each, power) by level.
    const struct {
        int32_t level, count, damage;
        float power;
    } lightning[] = {{0, 1, 40, 0.5f},   {3, 1, 220, 0.8f},  {5, 1, 390, 1.0f},  {6, 2, 245, 0.6f},  {9, 2, 425, 0.9f},
                     {10, 2, 495, 1.0f}, {19, 2, 495, 1.0f}, {20, 3, 500, 1.0f}, {25, 3, 500, 1.0f}, {-1, 0, 0, 0.0f}};
    for (const auto& row : lightning) {
        int32_t count = -1;
        const WeaponBeam::OutletRow* rows = WeaponLightning::rowOf(row.level, count);
        ASSERT_EQ(count, row.count) << row.level;
        for (int32_t i = 0; i < count; ++i) {
            EXPECT_EQ(rows[i].damage, row.damage) << row.level;
            EXPECT_FLOAT_EQ(rows[i].power, row.power) << row.level;
            EXPECT_FLOAT_EQ(rows[i].coneAngle, 0.1963495f);
        }
    }
    int32_t count = 0;
    const WeaponBeam::OutletRow* six = WeaponLightning::rowOf(6, count);
    EXPECT_FLOAT_EQ(six[0].y, -10.0f);
    EXPECT_FLOAT_EQ(six[0].angleOffset, -0.0981748f) << "the negative side first, turned outwards";
    const WeaponBeam::OutletRow* twenty = WeaponLightning::rowOf(20, count);
    EXPECT_FLOAT_EQ(twenty[1].x, -15.0f) << "the rear pair 15 units behind the ship";

    // Plasma and positron: one outlet at (20, 0) in a cone of pi/8.
    const struct {
        int32_t level, plasma, crazy;
        float plasmaPower, crazyPower;
    } single[] = {{0, 200, 200, 0.3f, 0.3f},   {3, 700, 320, 0.6f, 0.6f},   {9, 1300, 560, 0.95f, 0.95f},
                  {10, 1400, 600, 1.0f, 1.0f}, {19, 1400, 600, 1.0f, 1.0f}, {20, 1600, 650, 1.25f, 1.1f},
                  {25, 1600, 650, 1.25f, 1.1f}};
    for (const auto& row : single) {
        const WeaponBeam::OutletRow* p = WeaponPlasma::rowOf(row.level, count);
        ASSERT_EQ(count, 1);
        EXPECT_EQ(p->damage, row.plasma) << row.level;
        EXPECT_FLOAT_EQ(p->power, row.plasmaPower) << row.level;
        EXPECT_FLOAT_EQ(p->coneAngle, 0.3926991f);
        const WeaponBeam::OutletRow* c = WeaponCrazyBeam::rowOf(row.level, count);
        EXPECT_EQ(c->damage, row.crazy) << row.level;
        EXPECT_FLOAT_EQ(c->power, row.crazyPower) << row.level;
        EXPECT_FLOAT_EQ(c->x, 20.0f);
    }

    // Laser: the strength kinds in creation order (rear pair, side pair, front).
    const struct {
        int32_t level;
        std::vector<int32_t> kinds;
    } laser[] = {{0, {0}},
                 {3, {3}},
                 {4, {0, 0, 3}},
                 {7, {3, 3, 3}},
                 {8, {0, 0, 3, 3, 3}},
                 {9, {1, 1, 3, 3, 3}},
                 {15, {2, 2, 3, 3, 3}},
                 {25, {3, 3, 3, 3, 3}},
                 {-1, {}}};
    for (const auto& row : laser) {
        WeaponLaser::OutletRow rows[5];
        const int32_t n = WeaponLaser::rowsOf(row.level, rows);
        std::vector<int32_t> kinds;
        for (int32_t i = 0; i < n; ++i) kinds.push_back(rows[i].kind);
        EXPECT_EQ(kinds, row.kinds) << row.level;
    }
    WeaponLaser::OutletRow rows[5];
    WeaponLaser::rowsOf(8, rows);
    EXPECT_FLOAT_EQ(rows[0].y, -20.0f);
    EXPECT_FLOAT_EQ(rows[0].angleOffset, -0.0490874f);
    EXPECT_FLOAT_EQ(rows[3].angleOffset, 0.0245437f);
    EXPECT_FLOAT_EQ(rows[4].x, 12.0f);

    // Riddler: rays and their full scatter.
    const struct {
        int32_t level, rays;
        float spread;
    } uzi[] = {{0, 2, 1.5707963f}, {1, 2, 1.4333516f},  {3, 3, 1.1584623f},  {5, 4, 0.8835729f},  {7, 5, 0.6086835f},
               {9, 6, 0.3337942f}, {10, 7, 0.1963495f}, {19, 7, 0.1963495f}, {20, 9, 0.1963495f}, {25, 9, 0.1963495f}};
    for (const auto& row : uzi) {
        EXPECT_EQ(WeaponUzi::raysAt(row.level), row.rays) << row.level;
        EXPECT_NEAR(WeaponUzi::spreadAt(row.level), row.spread, 1e-6f) << row.level;
    }
}

// The side of each ray comes from bit 0 of the second draw's 16-bit fraction. The generator's
// own bit 0 alternates every step, so with two steps per ray it would put every ray of a shot
// on one side.
TEST(BeamWeaponTables, RiddlerRaysScatterToBothSides) {
    seedSharedRandom(1234);
    int left = 0, right = 0, rawSame = 0;
    uint32_t firstRawBit = 2;
    for (int ray = 0; ray < 9; ++ray) {
        const uint32_t first = nextSharedRandom(), second = nextSharedRandom();
        const float a = OutletUzi::rayAngle(1.0f, 0.5f, first, second);
        EXPECT_LE(std::fabs(a - 1.0f), 0.25f + 1e-6f) << "within half the spread";
        (a >= 1.0f ? right : left) += 1;
        if (firstRawBit == 2) firstRawBit = second & 1u;
        rawSame += (second & 1u) == firstRawBit;
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    EXPECT_EQ(rawSame, 9) << "the state's own lowest bit would not scatter";
}

} // namespace
