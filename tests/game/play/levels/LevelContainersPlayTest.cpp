// Levels with spawners, formations, mixers, the further enemy kinds, path steps and a bubble
// text, played in a solo game from a small level written for the test (the audit of server and
// client compared in the fixture's teardown): every side spawns the same objects under the same
// spawn-sequence indices, and level data that would recurse without end is cut off.
#include <gtest/gtest.h>

#include <string>

#include "LevelFolder.h"
#include "PlayFixture.h"
#include "enemies/Chaingun.h"
#include "enemies/EnemyGroup.h"
#include "enemies/FormationAnchor.h"
#include "enemies/NavAttack.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierGlued.h"
#include "enemies/nav/NavBezierOnLevel.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "formations/NavGotoBezier.h"
#include "hazards/Sphereship.h"
#include "hazards/UfoEggDropper.h"
#include "hazards/UfoPilot23.h"
#include "levels/EditorLevel.h"
#include "levels/EditorSpawnTrigger.h"
#include "player/PlayerObject.h"

namespace {

const char* const kRail = R"(
rail EditorCameraRailNode a position.x=0 nodeType=0 cameraSpeed=100 cameraAcceleration=100
rail EditorCameraRailNode b position.x=400 nodeType=2 cameraSpeed=100 cameraAcceleration=100
rail EditorCameraRailNode c position.x=800 nodeType=2 cameraSpeed=100 cameraAcceleration=100
rail EditorCameraRailNode d position.x=1200 nodeType=2 cameraSpeed=100 cameraAcceleration=100
)";

// A formation of a spawner (three chickens) and one more of the same chicken; a mixer of chicks
// and chickens in a keep-N spawner; the further kinds, each with its own path step; a bubble.
const char* const kContainers = R"(
misc EditorNavFixedTarget spot position.x=500 position.y=100
misc EditorNavCommandSequence moves pCommand0=@spot
misc EditorEnemyVevezev bird position.x=900 subSkinDelta=1 pNavigator=@moves
misc EditorEnemySpawner trio instancesToSpawn=3 pContainedEnemy=@bird
misc EditorEnemyFormation flock position.x=600 pMember1=@trio pMember4=@bird
trigger EditorSpawnTrigger t1 railActivationLength=420 pSpawned0=@flock

misc EditorEnemyChickScuba fish position.x=900
misc EditorEnemyVevezevEggDropper hen position.x=900
misc EditorEnemyMixer school position.x=900 pNavigator=@moves pEnemyType0=@fish pEnemyType1=@hen spawnFrequency1=3
misc EditorEnemySpawnerEveryN shoal instancesToSpawn=6 numberN=2 pContainedEnemy=@school
trigger EditorSpawnTrigger t2 railActivationLength=430 pSpawned0=@shoal

bezier EditorBezierPath lane position.x=500 position.y=-50 vertex=0,0 vertex=100,50 vertex=200,0
misc EditorNavGotoBezier along pBezier=@lane speed=0.5 startCurveA=0.2 stopCurveA=0.8 curveEasing=3
misc EditorNavGotoBezierOffCenter bent pBezier=@lane offCenterStart=0.5 offCenterInterpolation=1 squeezeStop=2
misc EditorNavGotoBezierOnLevel stays pBezier=@lane
misc EditorNavGotoBezierGlued glued pBezier=@lane bGlueLastPoint=true
misc EditorNavAttack fire attackType=1
misc EditorNavCommandSequence alongMoves pCommand0=@along pCommand1=@fire
misc EditorNavCommandSequence bentMoves pCommand0=@bent
misc EditorNavCommandSequence staysMoves pCommand0=@stays
misc EditorNavCommandSequence gluedMoves pCommand0=@glued
misc EditorEnemyChaingun turret position.x=700 burstCount=3 initialHeading=1.5 pNavigator=@alongMoves
misc EditorEnemyFormationAnchor anchor position.x=700 pNavigator=@bentMoves
misc EditorEnemySphereship sphere position.x=700 pNavigator=@staysMoves
misc EditorEnemyUfoPilot23 saucer position.x=700 pNavigator=@gluedMoves
misc EditorEnemyUfoEggDropper dropper position.x=700 pNavigator=@alongMoves
misc EditorBubbleText sucker bubbleTextID=BUBBLESUCKER
misc EditorBubbleText nothing bubbleTextID=NOSUCHKEY
trigger EditorSpawnTrigger t3 railActivationLength=440 pSpawned0=@turret pSpawned1=@anchor pSpawned2=@sphere pSpawned3=@saucer pSpawned4=@dropper pSpawned5=@sucker pSpawned6=@nothing
)";

template <class T> T* placed(EditorLevel* level, int32_t uid) {
    return dynamic_cast<T*>(EditorLevel::findInListByUID(level->miscList, uid));
}

template <class T> int countOf(QovBase* layer) {
    int n = 0;
    for (BasicLink* c = layer ? layer->firstChild : nullptr; c; c = c->next)
        if (dynamic_cast<T*>(static_cast<QovBase*>(c))) ++n;
    return n;
}

class LevelContainersPlayTest : public PlayFixture {
protected:
    void playFirstTriggers(const std::string& text, int frames) {
        folder_ = std::make_unique<LevelFolder>(text);
        invincibleShips = true;
        screenWidth = 1280;
        screenHeight = 768;
        startGame(NetHost::GAME_LOCAL, 30);
        ASSERT_TRUE(runUntilState(GameController::STATE_WAVE_RUNNING, 400));
        serverLevel = dynamic_cast<EditorLevel*>(serverGame()->level.get());
        clientLevel = dynamic_cast<EditorLevel*>(clientGame()->level.get());
        ASSERT_NE(serverLevel, nullptr);
        ASSERT_NE(clientLevel, nullptr);
        // Until every trigger has fired on the client (the last side to see the calls).
        auto allFired = [this] {
            for (BasicLink* c = clientLevel->triggerList->firstChild; c; c = c->next)
                if (!static_cast<EditorSpawnTrigger*>(static_cast<QovBase*>(c))->bFired) return false;
            return true;
        };
        for (int i = 0; i < 2000 && !allFired(); ++i) frame();
        ASSERT_TRUE(allFired());
        this->frames(frames);
    }
    std::unique_ptr<LevelFolder> folder_;
    EditorLevel* serverLevel = nullptr;
    EditorLevel* clientLevel = nullptr;
};

// UIDs in kRail + kContainers (the generator numbers objects from 0 in the text's order): rail
// 0-3, spot 4, moves 5, bird 6, trio 7, flock 8, t1 9, fish 10, hen 11, school 12, shoal 13,
// t2 14, lane 15, along 16, bent 17, stays 18, glued 19, fire 20, the four sequences 21-24,
// turret 25, anchor 26, sphere 27, saucer 28, dropper 29, sucker 30, nothing 31.
TEST_F(LevelContainersPlayTest, ContainersNumberTheirMembersAlikeOnBothSides) {
    playFirstTriggers(std::string(kRail) + kContainers, 60);
    for (EditorLevel* level : {serverLevel, clientLevel}) {
        SCOPED_TRACE(level == serverLevel ? "server" : "client");
        auto* flock = placed<A99Object>(level, 8);
        auto* trio = placed<A99Object>(level, 7);
        auto* bird = placed<A99Object>(level, 6);
        ASSERT_NE(flock, nullptr);
        // The formation at 0, its spawner's generator at 0 with the chickens at 0, 1, 2 (the
        // spawner does not count), then the formation's own chicken at 3.
        auto* group = dynamic_cast<EnemyGroup*>(flock->runtime_getSpawnedObject(0));
        ASSERT_NE(group, nullptr);
        auto* generator = dynamic_cast<Generator*>(trio->runtime_getSpawnedObject(0));
        ASSERT_NE(generator, nullptr);
        EXPECT_EQ(bird->spawnedObjectCount(), 4);
        for (int32_t i = 0; i < 4; ++i) EXPECT_NE(dynamic_cast<Vevezev*>(bird->runtime_getSpawnedObject(i)), nullptr) << i;
        EXPECT_EQ(bird->runtime_getSpawnedObject(3)->getParent(), group);
        EXPECT_EQ(generator->getParent(), group);

        // The mixer: chickens at 0 and 3, chicks elsewhere; in both lists under one index.
        auto* school = placed<A99Object>(level, 12);
        auto* fish = placed<A99Object>(level, 10);
        auto* hen = placed<A99Object>(level, 11);
        EXPECT_EQ(school->spawnedObjectCount(), 6);
        for (int32_t i = 0; i < 6; ++i) {
            QovBase* made = school->runtime_getSpawnedObject(i);
            ASSERT_NE(made, nullptr) << i;
            EXPECT_EQ(dynamic_cast<Vevezev*>(made) != nullptr, i % 3 == 0) << i;
            EXPECT_EQ(made, (i % 3 == 0 ? hen : fish)->runtime_getSpawnedObject(i)) << i;
        }
        EXPECT_NE(dynamic_cast<GeneratorEveryN*>(placed<A99Object>(level, 13)->runtime_getSpawnedObject(0)), nullptr);
    }
}

TEST_F(LevelContainersPlayTest, TheFurtherKindsTakeTheirStepsAndTheShipSpeaks) {
    playFirstTriggers(std::string(kRail) + kContainers, 5);
    for (GameController* game : {serverGame(), clientGame()}) {
        SCOPED_TRACE(game == serverGame() ? "server" : "client");
        EXPECT_EQ(countOf<Chaingun>(game->waveLayerB), 1);
        EXPECT_EQ(countOf<FormationAnchor>(game->waveLayerB), 1);
        EXPECT_EQ(countOf<Sphereship>(game->waveLayerB), 1);
        EXPECT_EQ(countOf<UfoPilot23>(game->waveLayerB), 1);
        EXPECT_EQ(countOf<UfoEggDropper>(game->waveLayerB), 1);
    }
    for (EditorLevel* level : {serverLevel, clientLevel}) {
        SCOPED_TRACE(level == serverLevel ? "server" : "client");
        // Two enemies share the path step: two commands, each with the middle of the path.
        auto* along = placed<A99Object>(level, 16);
        ASSERT_EQ(along->spawnedObjectCount(), 1); // both spawned under index 0: the later kept
        auto* move = dynamic_cast<NavBezierBase*>(along->runtime_getSpawnedObject(0));
        ASSERT_NE(move, nullptr);
        // The range travels as half floats.
        EXPECT_NEAR(move->curveStart, 0.2f, 1e-3f);
        EXPECT_NEAR(move->curveStop, 0.8f, 1e-3f);
        EXPECT_EQ(move->easing, 3);
        EXPECT_EQ(move->path.vertices().size(), 3u);
        auto* bent = dynamic_cast<NavGotoBezier*>(placed<A99Object>(level, 17)->runtime_getSpawnedObject(0));
        ASSERT_NE(bent, nullptr);
        EXPECT_FLOAT_EQ(bent->offCenterStart, 0.5f);
        EXPECT_EQ(bent->offCenterInterp, 1);
        EXPECT_FLOAT_EQ(bent->squeezeStop, 2.0f);
        auto* stays = dynamic_cast<NavBezierOnLevel*>(placed<A99Object>(level, 18)->runtime_getSpawnedObject(0));
        ASSERT_NE(stays, nullptr);
        EXPECT_FLOAT_EQ(stays->pathOrigin.x, 500.0f);
        EXPECT_FLOAT_EQ(stays->path.vertices()[1].position.x, 100.0f) << "copied as it is";
        auto* glued = dynamic_cast<NavBezierGlued*>(placed<A99Object>(level, 19)->runtime_getSpawnedObject(0));
        ASSERT_NE(glued, nullptr);
        EXPECT_TRUE(glued->bGlueFirst);
        EXPECT_TRUE(glued->bGlueLast);
        EXPECT_FALSE(glued->bGlueAll);
        auto* attack = dynamic_cast<NavAttack*>(placed<A99Object>(level, 20)->runtime_getSpawnedObject(0));
        ASSERT_NE(attack, nullptr);
        EXPECT_EQ(attack->attackWord, 1);
    }
    // The ship says "Whoa, sucker!" on the client; the unknown key shows nothing after it.
    auto shipOf = [](NetRole* role) {
        const RoleRunningScope running(role);
        PlayerInfo* own = rootOf(*role)->findSoloPlayerInfo();
        return own ? dynamic_cast<PlayerObject*>(own->getShip()) : nullptr;
    };
    PlayerObject* clientShip = shipOf(client);
    PlayerObject* serverShip = shipOf(server);
    ASSERT_NE(clientShip, nullptr);
    ASSERT_NE(serverShip, nullptr);
    EXPECT_NE(clientShip->speechBubble(), nullptr);
    EXPECT_EQ(serverShip->speechBubble(), nullptr);
}

// A level's path step whose fractions lie beyond what the range call may carry from a peer (a
// value the editor takes: the ends of a level number's range) is clamped into that range by the call's sender: no side runs, or
// would send, a value a peer refuses, and both sides run the same step.
TEST_F(LevelContainersPlayTest, APathStepsFractionsBeyondTheCallsRangeReachTheClientClampedIntoIt) {
    playFirstTriggers(std::string(kRail) + R"(
bezier EditorBezierPath lane position.x=500 position.y=-50 vertex=0,0 vertex=100,50 vertex=200,0
misc EditorNavGotoBezier along pBezier=@lane speed=0.5 startCurveA=1000000 stopCurveA=-1000000
misc EditorNavCommandSequence alongMoves pCommand0=@along
misc EditorEnemyChaingun turret position.x=700 pNavigator=@alongMoves
trigger EditorSpawnTrigger t railActivationLength=420 pSpawned0=@turret
)",
                      5);
    for (EditorLevel* level : {serverLevel, clientLevel}) {
        SCOPED_TRACE(level == serverLevel ? "server" : "client");
        auto* move = dynamic_cast<NavBezierBase*>(placed<A99Object>(level, 5)->runtime_getSpawnedObject(0));
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->curveStart, NavBezierBase::kLargestFraction);
        EXPECT_EQ(move->curveStop, -NavBezierBase::kLargestFraction);
    }
}

// One trigger that brings 5,000 chickens in at once (formations of formations, a level the
// editor can make): the client follows the one message that builds them all, as before it
// stopped at the bound of what one message may create and waited for the rest.
TEST_F(LevelContainersPlayTest, ATriggerOfFiveThousandEnemiesReachesTheClient) {
    playFirstTriggers(std::string(kRail) + R"(
misc EditorNavFixedTarget spot position.x=500 position.y=100
misc EditorNavCommandSequence moves pCommand0=@spot
misc EditorEnemyVevezev bird position.x=900 pNavigator=@moves
misc EditorEnemyFormation tens position.x=600 pMember0=@bird pMember1=@bird pMember2=@bird pMember3=@bird pMember4=@bird pMember5=@bird pMember6=@bird pMember7=@bird pMember8=@bird pMember9=@bird
misc EditorEnemyFormation hundreds position.x=600 pMember0=@tens pMember1=@tens pMember2=@tens pMember3=@tens pMember4=@tens pMember5=@tens pMember6=@tens pMember7=@tens pMember8=@tens pMember9=@tens
misc EditorEnemyFormation thousands position.x=600 pMember0=@hundreds pMember1=@hundreds pMember2=@hundreds pMember3=@hundreds pMember4=@hundreds pMember5=@hundreds pMember6=@hundreds pMember7=@hundreds pMember8=@hundreds pMember9=@hundreds
trigger EditorSpawnTrigger t railActivationLength=420 pSpawned0=@thousands pSpawned1=@thousands pSpawned2=@thousands pSpawned3=@thousands pSpawned4=@thousands
)",
                      2);
    const auto chickens = [](NetRole& role) {
        int n = 0;
        for (const auto& [uid, object] : role.objectMap) n += dynamic_cast<Vevezev*>(object) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(chickens(*server), 5000);
    EXPECT_EQ(chickens(*client), 5000);
    EXPECT_EQ(client->quitReason, NetRole::QUIT_NONE);
}

// A formation that holds itself and a mixer that picks itself: the spawn stops at the nesting
// bound with a line, on every side alike, and the game plays on.
TEST_F(LevelContainersPlayTest, LevelDataThatRecursesIsCutOffAtTheNestingBound) {
    playFirstTriggers(std::string(kRail) + R"(
misc EditorEnemyFormation loop position.x=600 pMember0=@loop
misc EditorEnemyMixer self position.x=600 pEnemyType0=@self
misc EditorEnemySpawner empty instancesToSpawn=5
trigger EditorSpawnTrigger t railActivationLength=420 pSpawned0=@loop pSpawned1=@self pSpawned2=@empty
)",
                      5);
    int cutOff = 0;
    for (const std::string& line : consoleLines)
        if (line.find("nested 16 deep") != std::string::npos) ++cutOff;
    EXPECT_EQ(cutOff, 4) << "a formation and a mixer on each side";
    // The spawner without an enemy made its generator with nothing to release (gone since).
    for (EditorLevel* level : {serverLevel, clientLevel}) {
        EXPECT_EQ(placed<A99Object>(level, 4)->spawnedObjectCount(), 1);
        EXPECT_EQ(placed<A99Object>(level, 6)->spawnedObjectCount(), 1);
    }
}

} // namespace
