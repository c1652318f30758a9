// Planet 0 played as a careful player plays it: a ship that can be hit, the starting weapon at
// its normal damage with fire held, flown by the dodging test pilot (what the client shows, a
// few frames ahead). No test volleys, no invincibility, no lives topped up: the waves must be
// won with lives left. The figures of each wave (lives left, seconds, what took each life) are
// printed for the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>

#include "DodgingPilot.h"
#include "ShipFixture.h"
#include "StandinDataFolder.h"
#include "WaveRows.h"
#include "bosses/henterprise/BossHenterprise.h"
#include "pickups/CollectibleAtom.h"
#include "world/CircleList.h"
#include "world/CollisionCircle.h"

namespace {

using GC = GameController;

// One wave as the pilot played it.
struct PilotWave {
    int32_t livesAtEnd = 0;
    double seconds = 0.0;
    std::map<std::string, int> lostTo; // what took each life
    double lastLoss = -1.0;            // seconds into the wave
    double shortestGap = 1e9;          // between two losses
    double greatShipLeft = -1.0;       // the share of the great ship's health last seen left
    int32_t highestPower = -1;         // the ship's weapon power, highest and at the end
    int32_t power = -1;
    int32_t weapon = -1;               // the weapon carried at the end
};

// The share of its health the great ship has left, -1 when none is in the game.
double greatShipLeft(GameController* game) {
    for (BasicLink* e = game ? game->enemyCircles.firstChild : nullptr; e; e = e->next) {
        auto* circle = CircleList::circleOf(e);
        auto* great = circle ? dynamic_cast<BossHenterprise*>(circle->owner.get()) : nullptr;
        if (great && great->fullHealth > 0) return double(great->health) / double(great->fullHealth);
    }
    return -1.0;
}

class DodgingPilotPlayTest : public ShipFixture {
protected:
    // The Henterprise's eggs and drones fall the whole height of the screen from its edge, the
    // eggs in chains that sweep along the bottom to a side, its drones in curtains, tumbling and
    // knocked about by the ship's own shots: the pilot looks further ahead, keeps a wider berth
    // and rests higher, with room below to dodge into; it takes no way that leaves no way out
    // within its look ahead, counts a way that ends in a hit as worse than any near miss on the
    // way, and keeps off the sides, where a chain of eggs would pin it. (Flown that way, the
    // other bosses take longer and cost lives, so they keep the pilot's usual manner.)
    static void flyAsTheGreatShipAsks(DodgingPilot& pilot) {
        pilot.lookAhead = 1.2;
        pilot.clearance = 24.0f;
        pilot.restHeight = 120.0f;
        pilot.escapeAfter = 0.6;
        pilot.wallRoom = 250.0f;
        pilot.wallWeight = 0.5;
        pilot.contactCost = 1000.0;
    }

    // The great ship's later forms sweep along their edge firing, every few seconds, fans of
    // eight large bolts from the mouth, or (the last form, every other sweep) a cannon ball
    // 400 units across aimed at the ship but never far off the line out of the mouth, which
    // the ship's resting place lies barely beyond: the pilot flies as at the first form and
    // waits and shoots from well to the side of that line, where the fans' bolts are far
    // apart and the cannon's balls pass by, with a wider berth still (the birds they launch
    // wobble off the straight line the pilot reads them along). Against the last form, whose
    // curtains of drones come after nearly every sweep, it rests higher, with room below to
    // dodge them, and further aside, where the cannon's balls pass by further off.
    // As a player does, it takes the power the game sends a ship that comes to these waves with
    // little (atoms for it alone drifting in at the wave's start) and what the great ship pays
    // out at each damage stage (an atom and three gift boxes): every atom, boxes of its own
    // weapon, and the boxes of the three weapons that deal the most on a hull this large at
    // equal power (the Utensil Poker, the Riddler and the Corn Shotgun, WeaponFirepowerTest).
    static void flyAsTheGreatShipsLaterFormsAsk(DodgingPilot& pilot, int32_t wave) {
        flyAsTheGreatShipAsks(pilot);
        pilot.clearance = 32.0f;
        pilot.sideOfMouth = wave == 119 ? 450.0f : 380.0f;
        if (wave == 119) pilot.restHeight = 300.0f;
        pilot.takesAtoms = true;
        pilot.headsForGoal = true;
        pilot.giftsTaken = {6, 11, 12};
    }

    // Frames flown by the pilot until the server's game reaches `endWave` (or the game is
    // lost, or `limit` frames), the great ship in its own manner; the figures per wave.
    std::map<int32_t, PilotWave> fly(DodgingPilot& pilot, int32_t endWave, int limit) {
        std::map<int32_t, PilotWave> waves;
        session->setControls([&](int64_t) { return pilot.steer(*client); });
        for (int i = 0; i < limit; ++i) {
            GameController* game = serverGame();
            if (!game || game->wave >= endWave || playerOf(*server)->bOutOfLives) break;
            const int32_t wave = game->wave;
            if (wave == 9) flyAsTheGreatShipAsks(pilot);
            if (wave == 69 || wave == 119) flyAsTheGreatShipsLaterFormsAsk(pilot, wave);
            PlayerObject* ship = shipOf(*server);
            const int32_t before = ship ? ship->state : -1;
            frame();
            PilotWave& figures = waves[wave];
            figures.seconds += kFrame;
            figures.livesAtEnd = playerOf(*server)->lives;
            if (i % 20 == 0)
                if (const double left = greatShipLeft(serverGame()); left >= 0.0) figures.greatShipLeft = left;
            ship = shipOf(*server);
            if (ship) {
                figures.power = ship->getPowerLevel();
                figures.highestPower = std::max(figures.highestPower, figures.power);
                figures.weapon = ship->weaponType;
            }
            if (ship && before == PlayerObject::STATE_FLYING && ship->state == PlayerObject::STATE_DESTROYED) {
                figures.lostTo[ship->lostToClass ? testUtf8(ship->lostToClass->name) : "terrain"] += 1;
                if (figures.lastLoss >= 0.0)
                    figures.shortestGap = std::min(figures.shortestGap, figures.seconds - figures.lastLoss);
                figures.lastLoss = figures.seconds;
            }
        }
        session->setControls(nullptr);
        return waves;
    }
    // A boss wave started on its own and flown by the pilot (taking the power-ups that come,
    // when asked): the boss must fall within fifteen minutes with lives left, and no life may
    // go while the ship is back in its ring; the figures are printed.
    void winTheBoss(int32_t wave, bool takesPowerUps) {
        // The level planets' bosses fight on their levels, read from beside the stand-in data.
        const StandinDataFolder data;
        startGame(NetHost::GAME_LOCAL, wave);
        ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING, 400));
        DodgingPilot pilot(*config);
        pilot.takesAtoms = takesPowerUps;
        pilot.headsForGoal = takesPowerUps;
        const auto waves = fly(pilot, wave + 1, 20 * 60 * 15);
        report("boss", waves);
        for (const auto& [w, figures] : waves)
            EXPECT_GT(figures.shortestGap, PlayerObject::kRespawnDelay + PlayerObject::kRespawnRingTime)
                << "wave " << w << ": a ship lost again while back in its ring";
        EXPECT_FALSE(playerOf(*server)->bOutOfLives);
        EXPECT_GT(serverGame()->wave, wave) << "the boss falls within fifteen minutes";
    }
    static void report(const char* what, const std::map<int32_t, PilotWave>& waves) {
        for (const auto& [wave, figures] : waves) {
            std::cout << what << ": wave " << wave << ", " << figures.seconds << " s, lives left " << figures.livesAtEnd;
            for (const auto& [cause, n] : figures.lostTo) std::cout << ", " << n << " lost to " << cause;
            if (figures.shortestGap < 1e9) std::cout << ", losses at least " << figures.shortestGap << " s apart";
            std::cout << ", weapon " << figures.weapon << " at power " << figures.power << " (highest "
                      << figures.highestPower << ")";
            if (figures.greatShipLeft >= 0.0)
                std::cout << ", the great ship last seen with " << int(100.0 * figures.greatShipLeft) << " % of its health";
            std::cout << "\n";
        }
    }
};

// The whole planet from the game's start: waves 0 to 9 (wave 3, the amphitheatre, ends on
// birds of its widest rows hanging as low as the ship rests, shot from beneath; in wave 8 the
// ship fires to the right and the two grids of birds circle the field, their barriers facing
// its middle: the pilot shoots the birds along their rows from the left, from a place clear of
// them, and leaves the rows it cannot get behind, at the left edge, until the grids have turned
// them; wave 9 is the great ship). Waves 0 to 7 won with every life in about 345 s of game
// time, wave 8 in about 56 s, the great ship in about 187 s more with four lives left (one lost
// to a chick it launches); about 30 s of CPU under the sanitizers.
TEST_F(DodgingPilotPlayTest, PlanetZeroIsWonWithLivesLeft) {
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING));
    DodgingPilot pilot(*config);
    const auto waves = fly(pilot, 10, 20 * 60 * 15);
    report("planet 0", waves);
    EXPECT_FALSE(playerOf(*server)->bOutOfLives);
    EXPECT_GE(serverGame()->wave, 10) << "waves 0 to 9";
    EXPECT_GT(playerOf(*server)->lives, 0);
}

} // namespace

// Each boss wave started on its own (the weapon a new game starts with, five lives): the boss
// must fall before the ship's lives run out, and no life may go while the ship is back in its
// ring. Won with all five lives: the special-forces chicken (19) in about 220 s, the
// special-needs chicken (29) in about 213 s, the emperor (49) in about 349 s (it turns the
// scroll, and with it the way the ship fires, in each taunt); those three fights are flown by
// the boss fights' own tests (BossFightPlayTest), which watch their states and shots as well.
//
// Won too, but long: the pair (89) in about 700 s with four lives left (one lost to a knife),
// the crab (99) in about 776 s with all five. Their health (250,000 and 275,000) takes most of
// that at the starting weapon's rate; each run costs about 40 s of CPU under the sanitizers, so
// they are left out of the runs.
//
// The Henterprise (9) is won too (see below), the pilot flying as its fight asks.
class DodgingPilotBossTest : public DodgingPilotPlayTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(DodgingPilotBossTest, TheBossIsWonWithLivesLeft) { winTheBoss(GetParam(), false); }

INSTANTIATE_TEST_SUITE_P(DISABLED_LongBossFights, DodgingPilotBossTest, ::testing::Values(89, 99));
// The Henterprise (9): won in about 195 s with four lives left (one lost to a chick it
// launches), about 20 s of CPU under the sanitizers. Its fights differ with the game's random
// stream and what came before: of twelve (the whole planet's, and two each after the pilot
// flew from wave 3, 5, 6, 7 or 8, before the gun cooled at rest) it won eleven, with one to
// five lives left; the one lost, after wave 7, went to the curtains of drones.
INSTANTIATE_TEST_SUITE_P(TheGreatShip, DodgingPilotBossTest, ::testing::Values(9));

// The storm planet's ice boss (79) on its generated level, started on its own: its cubes (which
// show where they will stand while they fly in), its frozen chicks, its rocks and its lightning
// (a warning beam along each strike's path a second before it strikes) must be kept clear of
// for the whole fight. Won in about 278 s with two lives left (three lost to rocks, at least 69 s
// apart, where the rocks enter the field beside the ship, which shoots along the level's scroll
// from behind its target); about 10 s of CPU under the sanitizers, so left out of the runs.
INSTANTIATE_TEST_SUITE_P(DISABLED_IceBoss, DodgingPilotBossTest, ::testing::Values(79));

// The other bosses flown the same way, for the record of what each costs a player (the
// chicken bosses' fights are also flown by BossFightPlayTest, the level bosses' by their own
// tests): left out of the runs. Won: the jellyfish (39) in about 432 s with four lives left (one
// lost to a small jellyfish), the cave boss (59) in about 687 s with all five, the coop (109) in
// about 866 s with four (one lost to a corn cob it releases). The great ship's later forms
// are flown below.
INSTANTIATE_TEST_SUITE_P(DISABLED_EveryOtherBoss, DodgingPilotBossTest,
                         ::testing::Values(19, 29, 39, 49, 59, 109));

// The great ship's second form (69) and its last (119), each started on its own, the pilot
// keeping to a side of the line out of the mouth and taking the power-ups that come (see
// flyAsTheGreatShipsLaterFormsAsk); left out of the runs (about 20 to 40 s of CPU each under the
// sanitizers). The second form is won in about 321 s with all five lives (flown before the pilot
// kept aside, its fans of eight bolts, which it read as wide as their glow, took four lives in
// about 144 s). The last form is won in about 365 s with one life lost (to an egg), the ship's
// weapon raised to power 14 by the atoms of the wave's start and the stages' rewards. Its
// 1,000,000 health takes the starting weapon at power 0 (about 460 a second on that hull, heat
// included) about 36 minutes of fire: flown so, without the power-ups, the pilot lost its five
// lives in 180 to 840 s with the great ship at 58 to 92 % in each of seven of the game's random
// streams; with them it won all seven in 265 to 557 s with three to six lives left (a life
// comes back with the points).
INSTANTIATE_TEST_SUITE_P(DISABLED_TheGreatShipsLaterForms, DodgingPilotBossTest, ::testing::Values(69, 119));

// Every other boss flown as a player who takes what drifts by (the atoms the game sends a ship
// that comes to a boss with little power, those the bosses and their birds drop, and boxes of
// its own weapon), each started on its own; left out of the runs. Each was won with all five
// lives (in seconds of game time): the Henterprise (9) 59, the special-forces chicken (19) 75,
// the special-needs chicken (29) 79, the jellyfish (39) 78, the emperor (49) 121, the cave boss
// (59) 189, the ice boss (79) 51, the pair (89) 102, the crab (99) 118 and the coop (109) 76,
// against about 195 to 870 s with the starting weapon alone (above).
class DodgingPilotPowerUpTest : public DodgingPilotPlayTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(DodgingPilotPowerUpTest, TheBossIsWonTakingThePowerUps) { winTheBoss(GetParam(), true); }

INSTANTIATE_TEST_SUITE_P(DISABLED_EveryBoss, DodgingPilotPowerUpTest,
                         ::testing::Values(9, 19, 29, 39, 49, 59, 79, 89, 99, 109));

// A ship that comes to the last wave with the starting weapon is sent atoms that it alone may
// take, enough for power 9 (half the chapter's number plus three for a boss), drifting in from
// the edge the field scrolls from; a player who flies to them has that power before the great
// ship's first attack (about 20 s).
TEST_F(DodgingPilotPlayTest, ALateStartersAtomsAreTakenAndRaiseTheWeaponsPower) {
    QOV_WAVE_INDEX_OR_SKIP(greatShip, class_ids::WaveBossHenterpriseC);
    startGame(NetHost::GAME_LOCAL, greatShip);
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING, 400));
    int reserved = 0;
    for (BasicLink* c = serverGame()->collectibleLayer->firstChild; c; c = c->next)
        if (auto* atom = dynamic_cast<CollectibleAtom*>(static_cast<QovBase*>(c)))
            reserved += atom->collector.getTarget() == playerOf(*server);
    EXPECT_EQ(reserved, 9);
    EXPECT_EQ(shipOf(*server)->getPowerLevel(), 0);
    DodgingPilot pilot(*config);
    fly(pilot, 120, 20 * 20);
    EXPECT_EQ(playerOf(*server)->lives, 5) << "no life lost on the way";
    EXPECT_EQ(shipOf(*server)->getPowerLevel(), 9);
    EXPECT_EQ(shipOf(*client)->getPowerLevel(), 9);
}

// Planet 1's fence rows started on its own: rows of birds strung together by fences that
// switch on and off ride down over the ship, which must pass each row where a fence is off. Won
// without a life lost (a pilot blind to the fences lost four).
TEST_F(DodgingPilotPlayTest, TheFenceRowsAreWonWithoutALifeLost) {
    QOV_WAVE_INDEX_OR_SKIP(fenceRows, class_ids::WaveFenceRows);
    startGame(NetHost::GAME_LOCAL, fenceRows);
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING, 400));
    const int32_t lives = playerOf(*server)->lives;
    DodgingPilot pilot(*config);
    const auto waves = fly(pilot, 17, 20 * 60 * 5);
    report("planet 1", waves);
    EXPECT_GT(serverGame()->wave, 16) << "won within five minutes";
    EXPECT_EQ(playerOf(*server)->lives, lives);
}

// Some of planet 1's waves started on their own, each won without a life lost (each takes 45 to
// 50 s of game time and a second or two of CPU under the sanitizers): the split curtains (12),
// the safebox flyby (14), the bowknot's crossing trains (15) and the corn sun (17).
class DodgingPilotWaveTest : public DodgingPilotPlayTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(DodgingPilotWaveTest, TheWaveIsWonWithoutALifeLost) {
    const int32_t wave = GetParam();
    startGame(NetHost::GAME_LOCAL, wave);
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING, 400));
    const int32_t lives = playerOf(*server)->lives;
    DodgingPilot pilot(*config);
    const auto waves = fly(pilot, wave + 1, 20 * 60 * 3);
    report("planet 1", waves);
    EXPECT_GT(serverGame()->wave, wave) << "won within three minutes";
    EXPECT_EQ(playerOf(*server)->lives, lives);
}

INSTANTIATE_TEST_SUITE_P(PlanetOne, DodgingPilotWaveTest, ::testing::Values(12, 14, 15, 17));

// The whole of planet 1 before its boss (10 to 18) from its first wave: waves 10 to 17 won with
// every life, 18 with four lives left, in about 750 s of game time; about 34 s of CPU under the
// sanitizers, so left out of the runs (some of its waves are flown alone above).
// The life of wave 18 (the grid ripple, started alone too) goes 1.4 s into the wave: its birds
// fly in from every edge straight toward their knots, those of the grid's bottom rows through
// the ship's resting place; the pilot flees them into the bottom right corner, where a hen bound
// for a knot at the right edge comes in from beyond the edge and hits the ship, its centre a few
// units outside the view (the client shows it there, its inner half at the edge). A player
// who keeps off the edges while the birds stream in avoids it; the pilot does not yet.
TEST_F(DodgingPilotPlayTest, DISABLED_PlanetOnesWavesAreWonWithLivesLeft) {
    startGame(NetHost::GAME_LOCAL, 10);
    ASSERT_TRUE(runUntilState(GC::STATE_WAVE_RUNNING, 400));
    DodgingPilot pilot(*config);
    const auto waves = fly(pilot, 19, 20 * 60 * 20);
    report("planet 1", waves);
    EXPECT_FALSE(playerOf(*server)->bOutOfLives);
    EXPECT_GE(serverGame()->wave, 19) << "waves 10 to 18";
}
