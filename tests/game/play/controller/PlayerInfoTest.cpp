// Player records: steering arithmetic, the server's reading of the controls messages, the
// delayed position, scoring with handicaps and extra lives, the kill window, the bonus table,
// food, paint, saved games and the broadcasts, in a solo game where both sides must agree.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "PlayFixture.h"
#include "camera/CameraDisplay.h"
#include "TestServices.h"
#include "config/MemoryIniFile.h"
#include "files/MemoryBlock.h"
#include "controller/PlayerSteering.h"
#include "input/InputEngineState.h"
#include "input/QovInput.h"
#include "net/Node.h"
#include "object/RoleClientScope.h"
#include "plat/KeyCodes.h"
#include "player/PlayerObject.h"
#include "player/SpaceshipModel.h"

namespace {

using GC = GameController;
using player_steering::classifyTouch;
using player_steering::steerAxis;

TEST(PlayerSteering, KeyboardAccelerationBrakingAndLimit) {
    const float a = player_steering::keyboardAcceleration(2);
    EXPECT_FLOAT_EQ(a, 6144.0f);
    EXPECT_FLOAT_EQ(player_steering::keyboardAcceleration(0), 2048.0f);
    EXPECT_FLOAT_EQ(player_steering::keyboardAcceleration(4), 10240.0f);
    // Right held from rest for one frame of 0.1 s: 614.4 of acceleration less 307.2 of braking.
    float v = steerAxis(0.0f, false, true, a, 512.0f, 0.1f);
    EXPECT_NEAR(v, 307.2f, 1e-3f);
    for (int i = 0; i < 10; ++i) {
        v = steerAxis(v, false, true, a, 512.0f, 0.1f);
        EXPECT_LE(v, 512.0f);
    }
    EXPECT_FLOAT_EQ(v, 512.0f);
    // Released: it falls by 307.2 a frame to exactly 0 and never reverses.
    v = steerAxis(v, false, false, a, 512.0f, 0.1f);
    EXPECT_NEAR(v, 204.8f, 1e-3f);
    v = steerAxis(v, false, false, a, 512.0f, 0.1f);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(steerAxis(v, false, false, a, 512.0f, 0.1f), 0.0f);
    // The other direction mirrors it; both keys cancel out.
    EXPECT_NEAR(steerAxis(0.0f, true, false, a, 512.0f, 0.1f), -307.2f, 1e-3f);
    EXPECT_FLOAT_EQ(steerAxis(-512.0f, true, false, a, 512.0f, 0.1f), -512.0f);
    EXPECT_EQ(steerAxis(0.0f, true, true, a, 512.0f, 0.1f), 0.0f);
}

TEST(PlayerSteering, PointerSteeringSwitch) {
    struct Row {
        bool on, pressed;
        V3 keys, stick;
        bool expected;
    };
    const Row rows[] = {
        {false, false, V3(), V3(), false},              // moving the mouse alone switches nothing
        {false, true, V3(), V3(), true},                // a click does
        {true, false, V3(307.2f, 0, 0), V3(), false},   // keyboard movement switches it off
        {true, false, V3(), V3(0, -512.0f, 0), false},  // so does the stick
        {true, false, V3(0.5f, 0.5f, 0), V3(), true},   // a speed of 1 or less does not
        {true, true, V3(307.2f, 0, 0), V3(), true},     // a click in the same frame turns it on again
        {false, false, V3(307.2f, 0, 0), V3(), false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(player_steering::updatePointerSteering(r.on, r.pressed, r.keys, r.stick), r.expected)
            << r.on << r.pressed << r.keys.x << r.stick.y;
}

TEST(PlayerSteering, ARestingPointerDoesNotSteer) {
    struct Row {
        bool awake, moved, pressed;
        V3 keys;
        bool lost, expected;
    };
    const Row rows[] = {
        {false, false, false, V3(), false, false},           // a pointer at rest stays asleep
        {false, true, false, V3(), false, true},             // a move wakes it
        {false, false, true, V3(), false, true},             // so does a press
        {true, false, false, V3(), false, true},             // and it stays awake at rest
        {true, false, false, V3(307.2f, 0, 0), false, false}, // until the keys fly the ship
        {false, true, false, V3(307.2f, 0, 0), false, false}, // a move while they do is theirs
        {true, true, true, V3(307.2f, 0, 0), false, true},    // a press in that frame is not
        {true, false, false, V3(), true, false},              // a lost ship puts it to rest
        {false, true, false, V3(), true, true},               // a move while it is lost wakes it
    };
    for (const Row& r : rows)
        EXPECT_EQ(player_steering::updatePointerAwake(r.awake, r.moved, r.pressed, r.keys, V3(), r.lost), r.expected)
            << r.awake << r.moved << r.pressed << r.keys.x << r.lost;
}

TEST(PlayerSteering, TouchesAreClassifiedByTheirDistanceToTheButtons) {
    const float centres[3][2] = {{-340, 200}, {340, -150}, {340, -40}}; // pause, missile, fire
    struct Row {
        float x, y;
        int32_t firing, steering, expected;
    };
    const Row rows[] = {
        {340, -150 + 55, 0, 0, PlayerInfo::TOUCH_MISSILE}, // on the radius
        {340, -150 - 56, 0, 1, PlayerInfo::TOUCH_NEW},     // just outside, a finger already steers
        {-340 + 30, 200, 0, 0, PlayerInfo::TOUCH_PAUSE},
        {340, -40, 1, 0, PlayerInfo::TOUCH_FIRE},  // fire button (left)
        {340, -40, 2, 1, PlayerInfo::TOUCH_FIRE},  // fire button (right)
        {340, -40, 0, 0, PlayerInfo::TOUCH_STEER}, // automatic firing has no fire button
        {0, 0, 0, 0, PlayerInfo::TOUCH_STEER},
        {0, 0, 3, 1, PlayerInfo::TOUCH_FIRE}, // a second finger fires with two-finger firing
        {0, 0, 3, 2, PlayerInfo::TOUCH_NEW},
        {0, 0, 0, 1, PlayerInfo::TOUCH_NEW},
    };
    for (const Row& r : rows)
        EXPECT_EQ(classifyTouch(r.x, r.y, centres, r.firing, r.steering), r.expected) << r.x << "," << r.y;
    // Where a touch lies near both, the missile button wins over the pause button.
    const float overlapping[3][2] = {{0, 0}, {10, 0}, {300, 300}};
    EXPECT_EQ(classifyTouch(5, 0, overlapping, 0, 0), PlayerInfo::TOUCH_MISSILE);
}

// The server's reading of controls messages: frames end with finishControlsFrame.
TEST(PlayerControlsServer, EdgesAcrossZeroOneAndTwoMessagesPerFrame) {
    PlayerInfo p;
    auto message = [&p](bool fire, int32_t key, V3 target = V3()) {
        p.local_setControls(RpcPosition(V3(1, 2, 0)), RpcPosition(target), fire, false, false, key, key ? 'x' : 0);
    };
    // Frame 0: one message with fire down.
    message(true, 30);
    EXPECT_TRUE(p.bFireHeld);
    EXPECT_TRUE(p.bFirePressed);
    EXPECT_EQ(p.keyCode, 30);
    p.finishControlsFrame();
    EXPECT_TRUE(p.bFirePressed) << "a press lasts for the frame it arrived in";
    // Frame 1: no message clears the edges and the key but keeps the button held.
    p.finishControlsFrame();
    EXPECT_FALSE(p.bFirePressed);
    EXPECT_EQ(p.keyCode, 0);
    EXPECT_EQ(p.keyChar, 0);
    EXPECT_TRUE(p.bFireHeld);
    // Frame 2: released.
    message(false, 0);
    EXPECT_TRUE(p.bFireReleased);
    EXPECT_FALSE(p.bFirePressed);
    p.finishControlsFrame();
    // Frame 3: two messages, up then down: the press counts against the held state at the
    // end of frame 2 (up), and the first message's key stays.
    message(false, 17);
    message(true, 18);
    EXPECT_TRUE(p.bFirePressed);
    EXPECT_FALSE(p.bFireReleased);
    EXPECT_EQ(p.keyCode, 17);
    p.finishControlsFrame();
    // Frame 4: two messages, down then up: against held (down) that is a release only.
    message(true, 0);
    message(false, 19);
    EXPECT_FALSE(p.bFirePressed);
    EXPECT_TRUE(p.bFireReleased);
    EXPECT_EQ(p.keyCode, 19) << "a later key is taken while the frame's key is still 0";
    // The target: still when it moved less than one unit.
    message(false, 0, V3(0.5f, 0.5f, 0));
    EXPECT_TRUE(p.bTargetStill);
    message(false, 0, V3(10, 0, 0));
    EXPECT_FALSE(p.bTargetStill);
    EXPECT_EQ(p.aimPoint.y, 2.0f);
}

TEST(PlayerControlsClient, DelayedPositionInterpolatesTheHistory) {
    PlayerInfo p;
    auto add = [&p](double t, float x) {
        auto* e = new PlayerInfo::HistoryEntry();
        e->time = t;
        e->position = V3(x, 0, 0);
        p.positionHistory.addChild(e);
    };
    // The entries still in the history (those that left it stay, disabled, for reuse).
    auto live = [&p] {
        int32_t n = 0;
        for (BasicLink* c = p.positionHistory.firstChild; c; c = c->next) n += c->bDisabled ? 0 : 1;
        return n;
    };
    add(1.0, 0.0f);
    add(2.0, 100.0f);
    p.shipTarget = V3(200.0f, 0, 0);
    // Older than every entry: the oldest one.
    p.updateDelayedPosition(3.0, 0.1, 2.5);
    EXPECT_FLOAT_EQ(p.delayedPosition.x, 0.0f);
    // Between two entries.
    p.updateDelayedPosition(3.0, 0.1, 1.5);
    EXPECT_FLOAT_EQ(p.delayedPosition.x, 50.0f);
    EXPECT_NEAR(p.velocityX, 0.9765625f, 1e-6f) << "500 units/s of 512";
    // After the newest entry: towards the present desired position.
    p.updateDelayedPosition(3.0, 0.1, 0.5);
    EXPECT_FLOAT_EQ(p.delayedPosition.x, 150.0f);
    EXPECT_FLOAT_EQ(p.delayedDelta.x, 100.0f);
    EXPECT_FLOAT_EQ(p.velocityX, 1.0f) << "1000 units/s is beyond the top speed";
    EXPECT_FLOAT_EQ(p.velocityY, 0.0f);
    EXPECT_EQ(live(), 1) << "the entry more than a second before is dropped";
    p.shipTarget = V3();
    p.updateDelayedPosition(3.0, 0.1, 0.0);
    EXPECT_FLOAT_EQ(p.velocityX, -1.0f);
    // A small move maps linearly: 25.6 units in 0.1 s is half the top speed.
    p.delayedPosition = V3();
    p.positionHistory.destroyChildren();
    add(0.0, 25.6f);
    p.updateDelayedPosition(0.5, 0.1, 1.0);
    EXPECT_NEAR(p.velocityX, 0.5f, 1e-5f);
    // Entries more than a second older than the delayed time are all dropped.
    p.updateDelayedPosition(10.0, 0.1, 0.0);
    EXPECT_EQ(live(), 0);
    p.delayedPosition = V3(7.0f, 0, 0);
    p.updateDelayedPosition(10.0, 0.1, 0.0);
    EXPECT_FLOAT_EQ(p.delayedPosition.x, 7.0f) << "a dropped entry is never read";
}


TEST(PlayerScoringRules, HandicapsAndSaturation) {
    EXPECT_EQ(PlayerInfo::applyHandicap(999, 0), 999);
    EXPECT_EQ(PlayerInfo::applyHandicap(999, 30), 1298) << "1298.7 truncated";
    EXPECT_EQ(PlayerInfo::applyHandicap(-999, 30), -1298) << "towards zero";
    EXPECT_EQ(PlayerInfo::applyHandicap(2000000000, 50), std::numeric_limits<int32_t>::max());
    // Near the top the score and the marks stop at INT32_MAX and the loop ends.
    PlayerInfo p;
    p.playerId = 7;
    p.score = 2000000000;
    p.nextExtraLifeScore = 2100000000;
    p.extraLifeInterval = 1000000000;
    p.local_addScore(200000000);
    EXPECT_EQ(p.score, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(p.nextExtraLifeScore, std::numeric_limits<int32_t>::max());
    EXPECT_EQ(p.lives, 6);
    // An interval of 0 never loops.
    p.nextExtraLifeScore = 0;
    p.extraLifeInterval = 0;
    p.local_addScore(1);
    EXPECT_EQ(p.lives, 6);
}

TEST(PlayerScoringRules, BonusRows) {
    struct Row {
        int32_t type, value, points;
        const char16_t* detail;
        uint32_t colour;
        const char16_t* sound;
    };
    const Row rows[] = {
        {0, 3, 1500, u"1,500", 0x800080FF, u"bonusBeep"},
        {1, 0, 50000, u"50,000", 0x80FF0000, u"extraLife"},
        {2, 0, 0, u"", 0x80FF0000, u"extraMissile"},
        {3, 0, 100000, u"100,000", 0x80FFFFFF, u"bonusBeep"},
        {4, 2, 3000, nullptr, 0x80FF8000, u"bonusBeep"}, // the weapon's name
        {5, 5, 1500, u"1,500", 0x80FF8000, u"bonusBeep"},
        {6, 5, 500, u"500", 0x80FF00FF, u"bonusBeep"},
        {7, 0, 0, u"", 0x80808080, u"bonusBeep"},
        {8, 0, 0, u"", 0x80FFFF00, u"bonusBeep"},
        {9, 10, 1500, u"1,500", 0x8000FF00, u"bonusBeep"},
        {10, 99, 1000, u"1,000", 0x8000FFFF, u"bonusBeep"}, // planet 0 without a game
        {11, 4, 0, u"(\u000C4)", 0xCC0000FF, u"bonusBeep"},
        {12, 1, 0, u"(\u000C1)", 0xFFFFD000, u"bonusBeep"},
        {13, 1, 0, nullptr, 0xCCFF8000, u"bonusBeep"}, // the satellite's name
    };
    for (const Row& r : rows) {
        const PlayerInfo::BonusInfo info = PlayerInfo::bonusInfo(r.type, r.value, nullptr);
        EXPECT_EQ(info.points, r.points) << r.type;
        if (r.detail) {
            EXPECT_EQ(testUtf8(info.detail), testUtf8(r.detail)) << r.type;
        }
        EXPECT_EQ(info.colour, r.colour) << r.type;
        EXPECT_EQ(testUtf8(info.sound), testUtf8(r.sound)) << r.type;
    }
    EXPECT_FALSE(PlayerInfo::bonusInfo(4, 2, nullptr).detail.empty());
    EXPECT_FALSE(PlayerInfo::bonusInfo(13, 1, nullptr).detail.empty());
    EXPECT_TRUE(PlayerInfo::bonusInfo(13, 9, nullptr).detail.empty()) << "no satellite of that number";
    EXPECT_EQ(PlayerInfo::bonusInfo(0, std::numeric_limits<int32_t>::max(), nullptr).points,
              std::numeric_limits<int32_t>::max());
    EXPECT_FATAL(PlayerInfo::bonusInfo(14, 0, nullptr), u"Unknown bonus");
    EXPECT_FATAL(PlayerInfo::bonusInfo(-1, 0, nullptr), u"Unknown bonus");
    PlayerInfo p;
    EXPECT_FATAL(p.local_giveBonus(14, 0), u"Unknown bonus");
}

TEST(PlayerScoringRules, FoodBuysMissiles) {
    PlayerInfo p;
    p.playerId = 7;
    p.local_setFood(49);
    EXPECT_EQ(p.food, 49);
    EXPECT_EQ(p.missiles, 0);
    p.local_setFood(50);
    EXPECT_EQ(p.food, 0);
    EXPECT_EQ(p.missiles, 1);
}

TEST(PlayerRecord, OutOfLivesForGood) {
    PlayerInfo p;
    p.local_setLives(0);
    EXPECT_TRUE(p.bOutOfLives);
    p.local_setLives(3);
    EXPECT_EQ(p.lives, 0) << "out of lives for good";
}

// The player's part of a saved game, written and read back through a plain packet.
class PlayerSavegame : public ::testing::Test {
protected:
    void SetUp() override {
        profile.setDefaults();
        services.profile = &profile;
    }

    ProfileData profile;
    TestServices services;
};

TEST_F(PlayerSavegame, RoundTripLivesFromTheProfileAndRefusedValues) {
    PlayerInfo written;
    written.score = 12345;
    written.lives = 5;
    written.food = 7;
    written.missiles = 3;
    written.nextExtraLifeScore = 3000000;
    written.extraLifeInterval = 1000000;
    Packet packet;
    written.serializeSavegame(0, &packet);
    EXPECT_EQ(profile.lives, 5) << "writing keeps the profile's lives in step";
    packet.rewindToRead();
    profile.lives = 2;
    PlayerInfo read;
    read.serializeSavegame(0, &packet);
    ASSERT_FALSE(packet.hasError());
    EXPECT_EQ(std::make_tuple(read.score, read.lives, read.food, read.missiles, read.nextExtraLifeScore,
                              read.extraLifeInterval),
              std::make_tuple(12345, 2, 7, 3, 3000000, 1000000));

    // Another mode holds the missiles only.
    Packet planet;
    written.serializeSavegame(1, &planet);
    planet.rewindToRead();
    PlayerInfo other;
    other.serializeSavegame(1, &planet);
    EXPECT_FALSE(planet.hasError());
    EXPECT_EQ(other.missiles, 3);
    EXPECT_EQ(other.score, 0);

    // Extra-life marks that no game sets (an interval that would never move the next mark, or
    // one below a bonus's points), or a negative counter, refuse the save.
    for (int field = 0; field < 4; ++field) {
        PlayerInfo bad;
        bad.nextExtraLifeScore = 1000000;
        bad.extraLifeInterval = field == 0 ? 0 : (field == 1 ? -5 : (field == 2 ? 1000000 : 1));
        bad.score = field == 2 ? -1 : 0;
        Packet p;
        bad.serializeSavegame(0, &p);
        p.rewindToRead();
        PlayerInfo r;
        r.serializeSavegame(0, &p);
        EXPECT_TRUE(p.hasError()) << field;
    }
}

// ---------------------------------------------------------------------------------------
// In a solo game

struct Notice {
    std::string title, detail;
    uint32_t colour;
};

class PlayerInfoTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        notices().clear();
        gameHooks().showBonusNotice = [](GameController*, const WString& title, const WString& detail,
                                         uint32_t colour) {
            notices().push_back({testUtf8(title), testUtf8(detail), colour});
        };
    }
    static std::vector<Notice>& notices() {
        static std::vector<Notice> list;
        return list;
    }
    PlayerInfo* serverPlayer() { return rootOf(*server)->players().at(0); }
    PlayerInfo* clientPlayer() { return rootOf(*client)->players().at(0); }
    // Both sides' switches (the game's unlockables at its start).
    void setSwitch(int32_t index, bool on) {
        serverGame()->unlockablesAtStart[index] = on;
        clientGame()->unlockablesAtStart[index] = on;
    }
    // Runs server code as the game's own server-side code does.
    template <class F> void onServer(F f) {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        f();
    }
};

TEST_F(PlayerInfoTest, HandicapsAndTwoExtraLivesInOneJumpAgreeOnBothSides) {
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_ARRIVAL));
    EXPECT_EQ(serverPlayer()->nextExtraLifeScore, 1000000);
    EXPECT_EQ(serverPlayer()->extraLifeInterval, 1000000);
    onServer([&] { serverPlayer()->addScore(999); });
    frames(3);
    EXPECT_EQ(clientPlayer()->score, 999);
    setSwitch(PlayerInfo::HANDICAP_ONE_LIFE, true);
    setSwitch(PlayerInfo::HANDICAP_NO_POWERUPS, true);
    onServer([&] { serverPlayer()->addScore(999); });
    frames(3);
    EXPECT_EQ(serverPlayer()->score, 999 + 1298);
    EXPECT_EQ(clientPlayer()->score, 999 + 1298);
    setSwitch(PlayerInfo::HANDICAP_ONE_LIFE, false);
    setSwitch(PlayerInfo::HANDICAP_NO_POWERUPS, false);

    // From 950,000, 1,100,000 points pass two marks: two lives and two bonuses of 50,000.
    onServer([&] { serverPlayer()->addScore(950000 - serverPlayer()->score); });
    frames(3);
    const int32_t lives = serverPlayer()->lives;
    notices().clear();
    onServer([&] { serverPlayer()->addScore(1100000); });
    frames(3);
    for (PlayerInfo* p : {serverPlayer(), clientPlayer()}) {
        EXPECT_EQ(p->score, 2150000);
        EXPECT_EQ(p->lives, lives + 2);
        EXPECT_EQ(p->nextExtraLifeScore, 3000000);
    }
    ASSERT_EQ(notices().size(), 2u) << "the notices are shown on the player's own client only";
    EXPECT_EQ(notices()[0].title, "Extra life!");
    EXPECT_EQ(notices()[0].detail, "50,000");
    EXPECT_EQ(notices()[0].colour, 0x80FF0000u);
    EXPECT_EQ(serverGame()->medals.counts[30 + PlayerInfo::BONUS_EXTRA_LIFE], 2);
    EXPECT_EQ(profile->lives, lives + 2) << "the server of a local game keeps the profile's lives";

    // Without extra lives, no score gives a life; out of lives nothing is earned.
    setSwitch(PlayerInfo::HANDICAP_NO_EXTRA_LIVES, true);
    onServer([&] { serverPlayer()->addScore(5000000); });
    frames(3);
    EXPECT_EQ(clientPlayer()->lives, lives + 2);
    EXPECT_EQ(clientPlayer()->nextExtraLifeScore, 3000000);
    const int32_t score = clientPlayer()->score;
    onServer([&] {
        serverPlayer()->setLives(0);
        serverPlayer()->addScore(100);
        serverPlayer()->giveBonus(PlayerInfo::BONUS_MAX_POWER, 0);
    });
    frames(3);
    EXPECT_EQ(clientPlayer()->score, score);
    EXPECT_TRUE(clientPlayer()->bOutOfLives);
}

// A hostile server's marks that no game sets are refused, and marks gone wrong by any other
// way make a bounded number of lives: the rule loops, it never nests.
TEST_F(PlayerInfoTest, ExtraLifeMarksNoGameSetsAreRefusedAndTheRuleNeverNests) {
    startGame();
    frames(2);
    PlayerInfo* cp = clientPlayer();
    const struct {
        int32_t next, interval;
        bool taken;
    } cases[] = {{0, 1, false},        {1, 1, false},       {60000, 50000, false},
                 {3000000, 2000000, false}, {-3000000, 3000000, false}, {999999, 1000000, false},
                 {0, 0, false},        {3000000, 1000000, true}, {0x7FFFFFFF, 10000000, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(deliverCall<PlayerInfoRpcSetExtraLifeScore>(*client, cp, c.next, c.interval), c.taken)
            << c.next << " " << c.interval;
    }
    EXPECT_EQ(cp->nextExtraLifeScore, 0x7FFFFFFF);
    // Replicated state with such marks is refused as well.
    for (bool sound : {true, false}) {
        PlayerInfo* sp = serverPlayer();
        sp->nextExtraLifeScore = sound ? 2000000 : 1;
        sp->extraLifeInterval = sound ? 1000000 : 1;
        Packet message(Packet::FLAG_COMMANDS, -1);
        uint8_t code = 2;
        message.doBits(code, 2);
        uint32_t uid = static_cast<uint32_t>(sp->objectUID);
        message.doUInt(uid);
        sp->netSerializeState(&message);
        message.rewindToRead();
        message.peer = client->nodes.front().get();
        const RoleRunningScope running(client);
        client->handleMessage(&message);
        EXPECT_EQ(!message.hasError(), sound);
    }
    serverPlayer()->nextExtraLifeScore = cp->nextExtraLifeScore = 1000000;
    serverPlayer()->extraLifeInterval = cp->extraLifeInterval = 1000000;

    // Marks at 1 with an interval of 1 (a damaged record): each bonus passes the next mark, and
    // the rule still ends after one life per mark a score can hold.
    cp->nextExtraLifeScore = 1;
    cp->extraLifeInterval = 1;
    const int32_t lives = cp->lives;
    EXPECT_TRUE(deliverCall<PlayerInfoRpcAddScore>(*client, cp, 1));
    EXPECT_EQ(cp->lives, lives + PlayerInfo::kMaxExtraLifeMarks);
    skipAudit = true; // the client's record was changed by hand
}

TEST_F(PlayerInfoTest, OneLifeHandicapAndTheExtraLifeMarksOfTheDifficulty) {
    gameHooks().createShip = nullptr; // records made here by hand make no ships
    startGame();
    frames(2);
    const int32_t difficulty0 = serverGame()->difficulty;
    // The records were set up before the test could switch anything: set one up again.
    for (int32_t difficulty : {0, 2}) {
        serverGame()->difficulty = difficulty;
        serverGame()->unlockablesAtStart[PlayerInfo::HANDICAP_ONE_LIFE] = difficulty == 2;
        const RoleRunningScope serverCode(server);
        PlayerInfo record;
        record.local_construct(1234, 5, RpcText<PlayerInfo::kMaxNameLength>(u"P"));
        EXPECT_EQ(record.nextExtraLifeScore, difficulty == 0 ? 1000000 : 10000000);
        EXPECT_EQ(record.lives, difficulty == 2 ? 1 : 5);
    }
    serverGame()->difficulty = 3;
    const RoleRunningScope serverCode(server);
    PlayerInfo record;
    EXPECT_FATAL(record.local_construct(1, 1, RpcText<PlayerInfo::kMaxNameLength>(u"P")), u"Assertion failed."); // GC->difficulty<=2
    serverGame()->difficulty = difficulty0;
    serverGame()->unlockablesAtStart[PlayerInfo::HANDICAP_ONE_LIFE] = false;
}

TEST_F(PlayerInfoTest, KillWindowAndEarlyBird) {
    startGame();
    // The arrival and the planet's introduction last seven seconds without a wave's end.
    ASSERT_TRUE(runUntilState(GC::STATE_ARRIVAL));
    GameController* game = serverGame();
    const int32_t planet = game->planet;
    struct Row {
        int kills;
        double playTime;
        int32_t missilesUsed;
        int32_t multikillBonus; // the points of the multi-kill
        bool earlyBird;
    };
    const Row rows[] = {
        {5, 4.9, 0, 500, true},
        {4, 5.0, 0, 0, false}, // four kills are not a multi-kill
        {6, 6.0, 1, 0, false}, // a missile was used in the wave
    };
    for (const Row& r : rows) {
        game->waveStats.enemiesKilled = 0;
        game->waveStats.playTime = r.playTime;
        game->waveStats.missilesUsed = r.missilesUsed;
        game->waveStats.largestMultikill = 2;
        const int32_t before = serverPlayer()->score;
        const int32_t multikills = game->medals.counts[30 + PlayerInfo::BONUS_MULTIKILL];
        const int32_t earlyBirds = game->medals.counts[30 + PlayerInfo::BONUS_EARLY_BIRD];
        onServer([&] {
            for (int i = 0; i < r.kills; ++i) {
                serverPlayer()->registerKill();
                serverGame()->waveStats.enemiesKilled += 1;
            }
        });
        EXPECT_EQ(serverPlayer()->killsInWindow, r.kills);
        frames(10);
        EXPECT_EQ(serverPlayer()->killsInWindow, r.kills) << "the window is still open";
        frames(15);
        EXPECT_EQ(serverPlayer()->killsInWindow, 0);
        EXPECT_EQ(game->medals.counts[30 + PlayerInfo::BONUS_MULTIKILL] - multikills, r.multikillBonus ? 1 : 0);
        EXPECT_EQ(game->medals.counts[30 + PlayerInfo::BONUS_EARLY_BIRD] - earlyBirds, r.earlyBird ? 1 : 0);
        EXPECT_EQ(game->waveStats.largestMultikill, r.missilesUsed ? 2 : r.kills);
        const int32_t bird = r.earlyBird ? (planet + 1) * 1000 : 0;
        EXPECT_EQ(serverPlayer()->score - before, r.multikillBonus + bird) << r.kills;
    }
    frames(3);
    EXPECT_EQ(clientPlayer()->score, serverPlayer()->score);
}

TEST_F(PlayerInfoTest, FoodWithHalfMissilesAndAChatLine) {
    startGame();
    frames(2);
    setSwitch(PlayerInfo::HANDICAP_HALF_MISSILES, true);
    onServer([&] { serverPlayer()->setFood(60); });
    frames(3);
    EXPECT_EQ(clientPlayer()->food, 60);
    EXPECT_EQ(clientPlayer()->missiles, 0);
    onServer([&] { serverPlayer()->setFood(100); });
    frames(3);
    EXPECT_EQ(clientPlayer()->food, 0);
    EXPECT_EQ(clientPlayer()->missiles, 1);

    clientPlayer()->name = u"Pilot";
    serverPlayer()->name = u"Pilot";
    {
        const RoleRunningScope clientCode(client);
        clientPlayer()->sendChatMessage(u"hello there");
    }
    frames(4);
    EXPECT_NE(std::find(consoleLines.begin(), consoleLines.end(),
                        "S       PlayerInfo::local_sendChatMessage |   Chat message: hello there"),
              consoleLines.end());
    ASSERT_FALSE(rootOf(*client)->systemMessages.empty());
    EXPECT_EQ(rootOf(*client)->systemMessages.back(), u"Pilot: hello there");
}

// The controls message of each network tick records the desired position; the entries that
// have left the history are taken up again, so that a steady game makes no new ones.
// A client's flood of chat lines with line breaks: the server passes on a few a second with
// their control characters shown, and the message lists on every side stay short.
TEST_F(PlayerInfoTest, AChatFloodIsEscapedRateLimitedAndKeptShort) {
    startGame();
    frames(2);
    clientPlayer()->name = u"Pilot";
    serverPlayer()->name = u"Pilot";
    const size_t linesBefore = consoleLines.size();
    for (int tick = 0; tick < 4; ++tick) {
        for (int i = 0; i < 50; ++i) {
            EXPECT_TRUE(deliverCall<PlayerInfoRpcSendChatMessage>(
                *server, serverPlayer(), RpcText<PlayerInfo::kMaxChatLength>(u"x\r\n[S] forged\tline")));
        }
        frame();
    }
    frames(3);
    std::vector<std::string> chat;
    for (size_t i = linesBefore; i < consoleLines.size(); ++i)
        if (consoleLines[i].find("Chat message") != std::string::npos) chat.push_back(consoleLines[i]);
    // Five at once, then one a second (four frames of 0.05 s add none).
    ASSERT_EQ(chat.size(), 5u);
    EXPECT_EQ(chat[0], "S       PlayerInfo::local_sendChatMessage |   Chat message: x\\x0D\\x0A[S] forged\\x09line");
    const auto& messages = rootOf(*client)->systemMessages;
    EXPECT_EQ(messages.back(), u"Pilot: x\\x0D\\x0A[S] forged\\x09line");
    EXPECT_LE(messages.size(), MyRootObject::kMaxSystemMessages);
    for (int i = 0; i < 20; ++i) onServer([&] { rootOf(*server)->addSystemMessage(false, u"line"); });
    frames(3);
    EXPECT_EQ(messages.size(), MyRootObject::kMaxSystemMessages);

    // After a pause of a few seconds the player chats again.
    frames(int(3.0 / kFrame));
    EXPECT_TRUE(deliverCall<PlayerInfoRpcSendChatMessage>(*server, serverPlayer(),
                                                          RpcText<PlayerInfo::kMaxChatLength>(u"back")));
    frames(3);
    EXPECT_EQ(messages.back(), u"Pilot: back");
}

// A name from a peer (here the server's call and the state a joiner takes) is kept as the
// screens show it, on every side: control characters and direction marks dropped, and a name
// with nothing visible left called "Anonymous"; the scoreboard, the notices and the chat all
// read the record's name.
TEST_F(PlayerInfoTest, APeersNameIsKeptAsItIsShown) {
    startGame();
    frames(2);
    const uint32_t id = clientPlayer()->playerId;
    EXPECT_TRUE(deliverCall<PlayerInfoRpcSetIdentity>(*client, clientPlayer(), id,
                                                      RpcText<PlayerInfo::kMaxNameLength>(WString(30, u'\x7F'))));
    EXPECT_EQ(clientPlayer()->name, u"Anonymous");
    EXPECT_TRUE(deliverCall<PlayerInfoRpcSetIdentity>(
        *client, clientPlayer(), id, RpcText<PlayerInfo::kMaxNameLength>(u"\u202EPi\x85lot\u2069")));
    EXPECT_EQ(clientPlayer()->name, u"Pilot");

    serverPlayer()->name = u"\u200F\u200E\x7F";
    late = join();
    frames(10);
    ASSERT_NE(late->root, nullptr);
    ASSERT_FALSE(late->bFirstMessage);
    const RoleRunningScope running(late.get());
    EXPECT_EQ(rootOf(*late)->players().at(0)->name, u"Anonymous");
    skipAudit = true; // each call handed to the client by hand counts as a network tick there
}

TEST_F(PlayerInfoTest, ThePositionHistoryReusesTheEntriesItDropped) {
    startGame();
    frames(300);
    PlayerInfo* p = clientPlayer();
    ASSERT_NE(p, nullptr);
    auto entries = [p] {
        std::set<const BasicLink*> all;
        for (BasicLink* c = p->positionHistory.firstChild; c; c = c->next) all.insert(c);
        return all;
    };
    const std::set<const BasicLink*> before = entries();
    ASSERT_GT(before.size(), 2u);
    frames(300);
    EXPECT_EQ(entries(), before) << "five more seconds of messages reuse the same entries";
    bool seenLive = false;
    for (BasicLink* c = p->positionHistory.firstChild; c; c = c->next) {
        if (c->bDisabled) {
            EXPECT_FALSE(seenLive) << "the dropped entries stand at the front";
        }
        seenLive = seenLive || !c->bDisabled;
    }
}

TEST_F(PlayerInfoTest, ThePaintReachesEverySideAndLatencySkipsAPlayerWhoLeft) {
    profile->extrasEnabled[ProfileData::UNLOCKABLESPACESHIP_GOLD] = 1;
    startGame();
    frames(25);
    EXPECT_EQ(serverPlayer()->paintStamp, 0xFFD58218u) << "the gold preset's eighth colour";
    EXPECT_EQ(clientPlayer()->paintStamp, 0xFFD58218u);
    clientPlayer()->latency = -1.0f;
    frames(25);
    EXPECT_GE(clientPlayer()->latency, 0.0f) << "the server broadcasts the player's latency";

    // A record whose player has no connection (left, or a reused id) is skipped.
    auto* stray = new PlayerInfo();
    {
        const RoleRunningScope serverCode(server);
        server->registerObject(stray, 0);
        stray->construct(0x1234, rootOf(*server)->getAvailablePlayerID(), u"Gone");
        rootOf(*server)->rpcAddChild(stray);
    }
    frames(3);
    PlayerInfo* strayCopy = nullptr;
    for (PlayerInfo* p : rootOf(*client)->players())
        if (p->playerId == 0x1234) strayCopy = p;
    ASSERT_NE(strayCopy, nullptr);
    strayCopy->latency = -1.0f;
    clientPlayer()->latency = -1.0f;
    frames(45);
    EXPECT_EQ(strayCopy->latency, -1.0f);
    EXPECT_GE(clientPlayer()->latency, 0.0f);
}

// Each player's paint is on every screen: the first player's on the screen of a player who
// joins later, and the later player's on the first one's, however the records and ships
// reached that screen.
TEST_F(PlayerInfoTest, BothPlayersPaintsReachBothScreens) {
    profile->extrasEnabled[ProfileData::UNLOCKABLESPACESHIP_GOLD] = 1;
    startGame();
    frames(25);
    // The second player's client paints its ship white.
    profile->extrasEnabled[ProfileData::UNLOCKABLESPACESHIP_WHITE] = 1;
    late = join();
    frames(25);
    // The fuselage layer: none in the gold preset, grey in the white one (a ship never
    // painted keeps white).
    constexpr uint32_t kGold = 0xFFD58218u, kGoldFuselage = 0u, kWhiteFuselage = 0xFF808080u;
    const std::pair<const char*, NetRole*> screens[] = {{"first", client}, {"second", late.get()}, {"server", server}};
    for (const auto& [name, role] : screens) {
        SCOPED_TRACE(name);
        const std::vector<PlayerInfo*> players = rootOf(*role)->players();
        ASSERT_EQ(players.size(), 2u);
        const uint32_t expected[2] = {kGoldFuselage, kWhiteFuselage};
        for (size_t i = 0; i < 2; ++i) {
            auto* ship = dynamic_cast<PlayerObject*>(players[i]->getShip());
            ASSERT_NE(ship, nullptr);
            // The looks as the ship's first drawing makes them (a replicated ship has none
            // before).
            EXPECT_EQ(ship->looks()->layerColours[2], expected[i]) << "player " << i;
        }
        EXPECT_EQ(players[0]->paintStamp, kGold);
    }
}

// Each player's ship starts at a place of its own by its player number, alike on every side:
// the first player's where a solo ship starts (the field's middle), the others apart along the
// bottom of the field; a player who comes back to the record he left starts at its place.
TEST_F(PlayerInfoTest, EveryPlayersShipStartsAtItsOwnPlace) {
    startGame(NetHost::GAME_LAN);
    std::vector<std::unique_ptr<PlayClient>> others;
    auto run = [&](int count) {
        for (int i = 0; i < count; ++i) {
            frame();
            for (auto& other : others) other->tick(session->time(), frameTime);
        }
    };
    for (uint8_t n = 0; n < 3; ++n) {
        others.push_back(join(n));
        run(10);
    }
    run(20);
    auto shipsOn = [&](NetRole& side) {
        std::vector<V3> at;
        for (PlayerInfo* p : rootOf(side)->players())
            if (auto* ship = dynamic_cast<GameObject*>(p->getShip())) at.push_back(ship->position);
        return at;
    };
    const std::vector<PlayerInfo*> players = rootOf(*server)->players();
    ASSERT_EQ(players.size(), 4u);
    const std::vector<V3> at = shipsOn(*server);
    ASSERT_EQ(at.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const V3 place = PlayerInfo::startPlace(players[i]->playerNumber, serverGame());
        EXPECT_EQ(at[i].x, place.x) << "player " << players[i]->playerNumber;
        EXPECT_EQ(at[i].y, place.y) << "player " << players[i]->playerNumber;
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(std::hypot(at[i].x - at[j].x, at[i].y - at[j].y), 150.0f) << i << " on " << j;
    }
    EXPECT_EQ(at[0].x, 0.0f) << "the first player starts where a solo ship does";
    EXPECT_EQ(at[0].y, 0.0f);
    for (NetRole* side : {static_cast<NetRole*>(client), static_cast<NetRole*>(others[2].get())}) {
        const std::vector<V3> seen = shipsOn(*side);
        ASSERT_EQ(seen.size(), 4u);
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(seen[i].x, at[i].x) << "a client sees the ship elsewhere";
    }

    // The second player leaves and comes back to his record, at its place.
    const int32_t leaver = players[1]->playerNumber;
    others.erase(others.begin());
    run(30);
    others.push_back(join(0));
    run(30);
    PlayerInfo* back = nullptr;
    for (PlayerInfo* p : rootOf(*server)->players())
        if (p->playerNumber == leaver) back = p;
    ASSERT_NE(back, nullptr);
    auto* ship = dynamic_cast<GameObject*>(back->getShip());
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->position.x, PlayerInfo::startPlace(leaver, serverGame()).x);
    EXPECT_EQ(ship->position.y, PlayerInfo::startPlace(leaver, serverGame()).y);
}

// The audit compares each player record's counters at every network tick's end: a counter
// that changes on one side alone breaks lockstep in the frame it happens, and the difference
// names the record's counters.
class CounterDriftTest : public PlayerInfoTest, public ::testing::WithParamInterface<int> {};

TEST_P(CounterDriftTest, TheAuditFailsOnACounterChangedOnOneSide) {
    startGame();
    frames(20);
    ASSERT_EQ(session->difference(), nullptr);
    PlayerInfo* planted = rootOf(*client)->players().at(0);
    int32_t* counters[4] = {&planted->score, &planted->lives, &planted->food, &planted->missiles};
    *counters[GetParam()] += 1;
    frames(2);
    ASSERT_NE(session->difference(), nullptr) << "the drift went unseen";
    EXPECT_NE(testUtf8(session->difference()->summary()).find("counters"), std::string::npos)
        << testUtf8(session->difference()->summary());
    skipAudit = true; // the difference is what this test is after
}

INSTANTIATE_TEST_SUITE_P(ScoreLivesFoodMissiles, CounterDriftTest, ::testing::Values(0, 1, 2, 3));

TEST_F(PlayerInfoTest, ControlsFromAnotherPeerOrOutOfRangeAreRefused) {
    startGame();
    frames(2);
    ASSERT_FALSE(server->nodes.empty());
    Node* peer = server->nodes.front().get();
    PlayerInfoRpcSetControls call;
    call.target = serverPlayer();
    call.args = {RpcPosition(V3(0, 0, 0)), RpcPosition(V3(5, 5, 0)), true, false, false, 0, 0};
    call.sender = peer;
    EXPECT_TRUE(call.isAcceptable());
    call.sender = nullptr;
    EXPECT_FALSE(call.isAcceptable());
    call.sender = peer;
    std::get<1>(call.args).value.x = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(call.isAcceptable());
    std::get<1>(call.args).value.x = 5.0f;
    std::get<5>(call.args) = QovInput::kKeyCodeCount;
    EXPECT_FALSE(call.isAcceptable());
    std::get<5>(call.args) = 0;
    serverPlayer()->playerId = 99;
    EXPECT_FALSE(call.isAcceptable()) << "a client speaks only for its own player";
    serverPlayer()->playerId = client->hostUID;

    // The server holds a target outside the ship's area to its margin.
    const RoleRunningScope serverCode(server);
    serverPlayer()->local_setControls(RpcPosition(V3()), RpcPosition(V3(1e5f, -1e5f, 0)), false, false, false, 0, 0);
    EXPECT_EQ(serverPlayer()->targetPosition.x, serverGame()->shipAreaMargin[2]);
    EXPECT_EQ(serverPlayer()->targetPosition.y, serverGame()->shipAreaMargin[3]);
}

// The real input drives the clients: keys, the mouse and typed keys.
class PlayerInputTest : public PlayerInfoTest {
protected:
    void SetUp() override {
        PlayerInfoTest::SetUp();
        inputState.config = &inputConfig;
        input = std::make_unique<QovInput>(inputState);
    }
    void TearDown() override {
        PlayerInfoTest::TearDown();
        input.reset();
    }
    MemoryIniFile inputConfig{MemoryBlock()};
    InputEngineState inputState;
    std::unique_ptr<QovInput> input;
};

TEST_F(PlayerInputTest, KeysMoveTheTargetWhichNeverLeavesTheShipArea) {
    startGame();
    ASSERT_TRUE(runUntilState(GC::STATE_ARRIVAL));
    session->setControls([](int64_t) {
        SoloControls c;
        c.keysHeld = {plat::DIK_RIGHT};
        return c;
    });
    frames(3);
    EXPECT_GT(clientPlayer()->velocity.x, 0.0f);
    EXPECT_GT(serverPlayer()->targetPosition.x, 0.0f);
    frames(80);
    EXPECT_EQ(clientPlayer()->shipTarget.x, clientGame()->shipArea[2]);
    EXPECT_LE(serverPlayer()->targetPosition.x, serverGame()->shipAreaMargin[2]);
    EXPECT_GT(clientPlayer()->delayedPosition.x, 0.0f);
    session->setControls([](int64_t) { return SoloControls(); });
    frames(10);
    EXPECT_EQ(clientPlayer()->velocity.x, 0.0f) << "braked to rest";
}

TEST_F(PlayerInputTest, TheSecondLocalPlayerIgnoresMouseAndTypedKeys) {
    input->inputMode = QovInput::INPUT_MOUSE;
    startGame(NetHost::GAME_LOCAL2);
    frames(5);
    ASSERT_EQ(rootOf(*server)->players().size(), 2u);
    Client* second = session->secondClient();
    ASSERT_NE(second, nullptr);
    PlayerInfo* first = nullptr;
    PlayerInfo* other = nullptr;
    for (PlayerInfo* p : rootOf(*server)->players()) (p->playerId == second->hostUID ? other : first) = p;
    ASSERT_TRUE(first && other);
    std::vector<int32_t> firstKeys, otherKeys;
    session->setControls([](int64_t frame) {
        SoloControls c;
        c.pointerX = float(CameraDisplay::current().screenWidth / 2 + 100);
        c.pointerY = float(CameraDisplay::current().screenHeight / 2 + 40);
        c.mouseHeld[0] = frame % 2 == 0;
        if (frame % 4 == 1) c.keysHeld = {plat::DIK_T};
        return c;
    });
    for (int i = 0; i < 12; ++i) {
        frame();
        firstKeys.push_back(first->keyCode);
        otherKeys.push_back(other->keyCode);
    }
    EXPECT_NE(std::count(firstKeys.begin(), firstKeys.end(), int32_t(plat::DIK_T)), 0);
    EXPECT_EQ(std::count(otherKeys.begin(), otherKeys.end(), int32_t(plat::DIK_T)), 0);
    EXPECT_GT(first->targetPosition.x, 50.0f) << "the mouse steers the first player";
    EXPECT_EQ(other->targetPosition.x, PlayerInfo::startPlace(other->playerNumber, serverGame()).x)
        << "the second player's ship stays at its start";
    EXPECT_TRUE(first->bFireHeld || first->bFireReleased);
    PlayerInfo* secondsOwn = nullptr;
    for (PlayerInfo* p : rootOf(*second)->players())
        if (p->playerId == second->hostUID) secondsOwn = p;
    ASSERT_NE(secondsOwn, nullptr);
    EXPECT_FALSE(secondsOwn->bMouseSteering);
}

// The mouse flies the ship as the tip says: the pointer is a point of the screen (pixels from
// its lower left corner), and the ship's target is that point seen from the screen's middle,
// wherever the pointer moves, until the keys fly the ship (a click then gives it back, which
// PlayerSteering.PointerSteeringSwitch covers). A pointer that rests where it was when the game
// began does not steer: the ship stays where it starts until the pointer moves.
TEST_F(PlayerInputTest, ThePointerMovesTheShipWhereverItGoes) {
    input->inputMode = QovInput::INPUT_MOUSE;
    const float midX = float(CameraDisplay::current().screenWidth / 2);
    const float midY = float(CameraDisplay::current().screenHeight / 2);
    // Low in the screen from the start, where a pointer left after the menus may rest.
    const V3 rest(midX - 60.0f, midY - 200.0f, 0.0f);
    input->mousePos = rest;
    startGame();
    session->setControls([&](int64_t) {
        SoloControls c;
        c.pointerX = rest.x;
        c.pointerY = rest.y;
        return c;
    });
    ASSERT_TRUE(runUntilState(GC::STATE_ARRIVAL));
    frames(30);
    EXPECT_EQ(clientPlayer()->shipTarget.x, 0.0f) << "a resting pointer does not steer";
    EXPECT_FALSE(clientPlayer()->bPointerAwake);
    const float scale = PlayerInfo::pixelScale(clientGame());
    struct Step {
        float dx, dy;
        std::vector<uint8_t> keys;
        bool steering;
    };
    const Step steps[] = {
        {120.0f, 60.0f, {}, true},               // moved, no click: it steers
        {-150.0f, -30.0f, {}, true},             // and keeps steering as it moves
        {-150.0f, -30.0f, {plat::DIK_UP}, false}, // the keys take over
        {-100.0f, -30.0f, {}, false},            // a move alone does not take it back
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.dx) + ", " + std::to_string(step.dy));
        session->setControls([&](int64_t) {
            SoloControls c;
            c.pointerX = midX + step.dx;
            c.pointerY = midY + step.dy;
            c.keysHeld = step.keys;
            return c;
        });
        frames(30);
        const V3 target = clientPlayer()->shipTarget;
        EXPECT_EQ(clientPlayer()->bMouseSteering && clientPlayer()->bPointerAwake, step.steering);
        if (!step.steering) continue;
        EXPECT_NEAR(target.x, step.dx * scale, 0.5f);
        EXPECT_NEAR(target.y, step.dy * scale, 0.5f);
        EXPECT_NEAR(serverPlayer()->targetPosition.x, step.dx * scale, 1.0f) << "the server sees it too";
    }
}


// A pointer that worked the story (moved about and clicked each scene away, the mission
// overview too) rests when play begins: the ship stays where it starts, and where the keys
// then leave it, until the pointer moves in play.
TEST_F(PlayerInputTest, APointerThatSkippedTheStoryRestsInPlay) {
    // The input counts the program's frames, which its presses and releases wait for.
    static int32_t inputFrame;
    inputFrame = 0;
    inputState.frameCounter = &inputFrame;
    input = std::make_unique<QovInput>(inputState);
    input->inputMode = QovInput::INPUT_MOUSE;
    config->bShowMissionProgress = true;
    const float midX = float(CameraDisplay::current().screenWidth / 2);
    const float midY = float(CameraDisplay::current().screenHeight / 2);
    // Where each click is made, far from the middle where the ship starts.
    const V3 clickAt(midX + 260.0f, midY + 150.0f, 0.0f);
    V3 pointer = clickAt;
    input->mousePos = pointer;
    stories = true;
    startGame();
    // The pointer where `pointer` is, the keys given held.
    auto holding = [&](std::vector<uint8_t> keys) {
        session->setControls([&pointer, keys](int64_t) {
            SoloControls c;
            c.pointerX = pointer.x;
            c.pointerY = pointer.y;
            c.keysHeld = keys;
            return c;
        });
    };
    holding({});
    // A frame of the program: its input's frame, the pointer's press and release, the game.
    auto step = [&] {
        ++inputFrame;
        input->pointerList.tick(0.0, 0.0);
        frame();
    };
    auto overlay = [&] { return rootOf(*client)->contextOverlay.get(); };
    for (int i = 0; i < 200 && !overlay(); ++i) step();
    ASSERT_NE(overlay(), nullptr) << "the planet's story is shown";
    int clicks = 0;
    for (int i = 0; i < 4000 && overlay(); ++i) {
        // Ten frames of moving about, then the pointer goes to its place and clicks there.
        const int phase = i % 40;
        if (phase < 10) pointer = V3(midX - 200.0f + 40.0f * float(phase), midY - 120.0f + 20.0f * float(phase), 0.0f);
        else pointer = clickAt;
        if (phase == 15) {
            input->simulateClick();
            ++clicks;
        }
        step();
    }
    ASSERT_EQ(overlay(), nullptr) << "the clicks skipped the story";
    EXPECT_GE(clicks, 2);
    for (int i = 0; i < 40; ++i) step();
    EXPECT_EQ(clientPlayer()->shipTarget.x, 0.0f) << "the pointer that skipped the story does not steer";
    EXPECT_EQ(clientPlayer()->shipTarget.y, 0.0f);
    EXPECT_FALSE(clientPlayer()->bPointerAwake);

    // The keys fly the ship to the right; it stays where they leave it.
    holding({plat::DIK_RIGHT});
    for (int i = 0; i < 4; ++i) step();
    holding({});
    for (int i = 0; i < 10; ++i) step();
    const V3 left = clientPlayer()->shipTarget;
    EXPECT_GT(left.x, 20.0f);
    for (int i = 0; i < 40; ++i) step();
    EXPECT_EQ(clientPlayer()->shipTarget.x, left.x) << "the ship stays where the keys left it";
    EXPECT_EQ(clientPlayer()->shipTarget.y, left.y);

    // After the keys, a click in play gives the ship back to the pointer.
    pointer = V3(midX - 100.0f, midY - 40.0f, 0.0f);
    step();
    input->simulateClick();
    for (int i = 0; i < 10; ++i) step();
    const float scale = PlayerInfo::pixelScale(clientGame());
    EXPECT_NEAR(clientPlayer()->shipTarget.x, -100.0f * scale, 0.5f);
    EXPECT_NEAR(clientPlayer()->shipTarget.y, -40.0f * scale, 0.5f);
}

} // namespace
