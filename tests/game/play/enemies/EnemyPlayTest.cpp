// The enemy framework in a solo game: a formation anchor runs a chain of commands with eight
// members attached, the group they belong to dies in order and pays its bonus once, and server
// and client agree throughout (the audit is compared in the fixture's teardown).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "PlayFixture.h"
#include "TestEnemies.h"
#include "controller/Spawn.h"
#include "controller/Wave.h"
#include "enemies/Chaingun.h"
#include "enemies/Chick.h"
#include "enemies/Crystal2.h"
#include "enemies/Egg5.h"
#include "enemies/EggShell.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyGroup.h"
#include "enemies/EnemyHalo.h"
#include "enemies/FormationAnchor.h"
#include "enemies/NavAttack.h"
#include "enemies/Vevezev.h"
#include "enemies/nav/NavBezierAuto.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavGotoPoint.h"
#include "enemies/nav/NavInterpolatedTarget.h"
#include "enemies/nav/NavRotate.h"
#include "enemies/nav/NavWait.h"
#include "enemies/nav/Navigator.h"
#include "object/QovBaseRpc.h"
#include "pickups/CollectibleCoin.h"
#include "pickups/CollectibleGift.h"
#include "projectiles/BulletBolt.h"
#include "wire/Packet.h"
#include "world/CollisionCircle.h"


namespace {

class EnemyPlayTest : public PlayFixture {
protected:
    template <class T> T* made(NetRole& role) {
        auto* object = new T();
        role.registerObject(object, 0);
        return object;
    }

    static Enemy* findByUid(NetRole& role, int32_t uid) {
        auto it = role.objectMap.find(uid);
        return it == role.objectMap.end() ? nullptr : dynamic_cast<Enemy*>(it->second);
    }

    // The anchor: a Bezier loop, a wait, a straight move, repeated for ever.
    FormationAnchor* buildAnchor() {
        GameController* game = serverGame();
        auto* anchor = made<FormationAnchor>(*server);
        anchor->rpcCreateNavigator();
        postReplicatePair(anchor);
        Navigator* nav = anchor->navigator;
        nav->setFixedTarget(0, 100, 0, 0, nullptr);
        auto* bezier = made<NavBezierBase>(*server);
        bezier->addPathVertex(0, 100, 0, 100, 0, 0);
        bezier->addPathVertex(200, 0, 0, 0, -100, 0);
        bezier->addPathVertex(0, -100, 0, -100, 0, 0);
        bezier->setSpeed(300, false);
        bezier->setInfluenceInterpolation(6, 2.0f);
        nav->addCommand(bezier);
        auto* wait = made<NavWait>(*server);
        wait->setup(0.5);
        nav->addCommand(wait);
        auto* go = made<NavGotoPoint>(*server);
        go->setup(250, false, 0, 100, 0);
        go->setCurveEasing(6);
        nav->addCommand(go);
        nav->setLoopMode(2); // the fixed entry target is dropped once, the rest repeats
        game->spareLayer->rpcAddChild(anchor);
        return anchor;
    }
};

TEST_F(EnemyPlayTest, AnchorChainsMoveEightMembersAlikeAndTheGroupPaysOnce) {
    startGame();
    frames(4);
    ASSERT_NE(serverGame(), nullptr);
    ASSERT_NE(clientGame(), nullptr);
    std::vector<int32_t> memberUids;
    int32_t groupUid = 0, anchorUid = 0;
    {
        const RoleRunningScope serverCode(server);
        FormationAnchor* anchor = buildAnchor();
        anchorUid = anchor->objectUID;
        auto* group = made<EnemyGroup>(*server);
        group->rpcCreateNavigator();
        group->navigator->setFixedTarget(0, 0, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(group);
        groupUid = group->objectUID;
        for (int i = 0; i < 8; ++i) {
            auto* m = made<NavigatedTestEnemy>(*server);
            m->rpcCreateNavigator();
            m->setHealth(100, -1);
            m->points = 10;
            m->navigator->setFixedTarget(-140.0f + 40.0f * static_cast<float>(i), 0, 0, 0, anchor);
            postReplicatePair(m);
            group->addMember(m);
            memberUids.push_back(m->objectUID);
        }
    }
    frames(120); // six seconds: the chain runs through at least once
    {
        Enemy* sa = findByUid(*server, anchorUid);
        Enemy* ca = findByUid(*client, anchorUid);
        ASSERT_NE(sa, nullptr);
        ASSERT_NE(ca, nullptr);
        EXPECT_EQ(sa->navigator->loopWord, 1) << "the entry target was dropped once";
        EXPECT_EQ(ca->navigator->loopWord, 1);
        EXPECT_EQ(sa->navigator->countChildren(), ca->navigator->countChildren());
        // Members follow the anchor: the first and last stand 280 apart in its frame.
        Enemy* first = findByUid(*server, memberUids.front());
        Enemy* last = findByUid(*server, memberUids.back());
        ASSERT_NE(first, nullptr);
        ASSERT_NE(last, nullptr);
        EXPECT_NEAR(std::hypot(last->position.x - first->position.x, last->position.y - first->position.y), 280.0f,
                    1.0f);
        EXPECT_EQ(serverGame()->waveStats.enemiesSpawned, clientGame()->waveStats.enemiesSpawned);
    }
    const int32_t scoreBefore = rootOf(*server)->players()[0]->score;
    {
        const RoleRunningScope serverCode(server);
        for (int32_t uid : memberUids) {
            Enemy* m = findByUid(*server, uid);
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->damage(nullptr, 60, 1, false, 0, 0, 0, nullptr), 60);
            EXPECT_EQ(m->damage(nullptr, 60, 1, false, 0, 0, 0, nullptr), 60);
            EXPECT_EQ(m->damage(nullptr, 60, 1, false, 0, 0, 0, nullptr), 0) << "the dead take no hits";
        }
    }
    frames(10);
    EXPECT_EQ(findByUid(*server, groupUid), nullptr) << "the empty group is gone";
    EXPECT_EQ(findByUid(*client, groupUid), nullptr);
    for (int32_t uid : memberUids) EXPECT_EQ(findByUid(*client, uid), nullptr);
    const int32_t bonus = EnemyGroup::kBonusPerMember * 8;
    EXPECT_EQ(rootOf(*server)->players()[0]->score, scoreBefore + bonus);
    EXPECT_EQ(rootOf(*client)->players()[0]->score, scoreBefore + bonus) << "paid once, on every side";
    EXPECT_EQ(serverGame()->waveStats.enemiesKilled, 8);
    EXPECT_EQ(clientGame()->waveStats.enemiesKilled, 8);
}

TEST_F(EnemyPlayTest, ChickensDrawTwiceAndTakeHealthByPlanet) {
    startGame();
    frames(4);
    std::vector<int32_t> uids;
    uint64_t drawsBefore = 0;
    clientGame()->planet = 2;
    {
        const RoleRunningScope serverCode(server);
        serverGame()->planet = 2;
        drawsBefore = server->audit.draws();
        Enemy* made3[4] = {made<Vevezev>(*server), made<VevezevEggDropper>(*server), made<VevezevRicochet>(*server),
                           made<Chick>(*server)};
        for (Enemy* e : made3) {
            e->rpcCreateNavigator();
            postReplicatePair(e);
            e->navigator->setFixedTarget(0, 50, 0, 0, nullptr);
            serverGame()->spareLayer->rpcAddChild(e);
            uids.push_back(e->objectUID);
        }
        EXPECT_EQ(server->audit.draws() - drawsBefore, 6u) << "two per chicken, none for the chick";
        static_cast<Vevezev*>(made3[0])->setTorsoStyle(1, -1);
        static_cast<Vevezev*>(made3[0])->setFaceStyle(3);
        static_cast<Vevezev*>(made3[0])->setBrightness(0.5f);
        static_cast<Vevezev*>(made3[0])->setFaceStyle(9);
    }
    frames(4);
    const int32_t expected[4] = {100 + 200, 125 + 250, 150 + 300, 50 * 3};
    for (int i = 0; i < 4; ++i) {
        Enemy* s = findByUid(*server, uids[size_t(i)]);
        Enemy* c = findByUid(*client, uids[size_t(i)]);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(s->health, expected[i]) << i;
        EXPECT_EQ(s->collisionCircles.countChildren(), 1);
        EXPECT_EQ(c->collisionCircles.countChildren(), 1);
    }
    auto* sv = static_cast<Vevezev*>(findByUid(*server, uids[0]));
    auto* cv = static_cast<Vevezev*>(findByUid(*client, uids[0]));
    EXPECT_EQ(cv->torsoStyle, 1);
    EXPECT_EQ(cv->subSkin, -1);
    EXPECT_EQ(cv->faceStyle, 3) << "an unknown face keeps the face";
    EXPECT_EQ(cv->colour, 0xFF808080u);
    EXPECT_EQ(sv->animationPhase, cv->animationPhase);
    EXPECT_EQ(sv->dropTable[6].count, cv->dropTable[6].count);
    EXPECT_GT(serverGame()->waveStats.meterHealth, 0);
    {
        const RoleRunningScope serverCode(server);
        EXPECT_FATAL(sv->local_setTorsoStyle(3, 0), u"Unknown body skin.");
        // Killing the chicken: the client hears of it and removes it too.
        EXPECT_EQ(sv->damage(nullptr, 100000, 1, false, 0, 0, 0, nullptr), 100000);
    }
    frames(4);
    EXPECT_EQ(findByUid(*client, uids[0]), nullptr);
}

TEST(VevezevLookTest, SubSkinsWrapBothWays) {
    const int32_t cases[][3] = {{0, 4, 0}, {5, 4, 1}, {-1, 4, 3}, {-24, 48, 24}, {32 * 3, 48, 0}, {7, 0, 0}};
    for (const auto& c : cases) EXPECT_EQ(Vevezev::wrapSubSkin(c[0], c[1]), c[2]) << c[0] << " of " << c[1];
}

TEST_F(EnemyPlayTest, ChaingunFiresItsBursts) {
    startGame();
    frames(4);
    // Nothing is installed by hand: the shots are the game's own.
    std::set<int32_t> boltsSeen[2]; // server, client
    int32_t uid = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* gun = made<Chaingun>(*server);
        gun->construct(3, -1.0f, 0.25, 0.5, 0.1);
        postReplicatePair(gun);
        gun->navigator->setFixedTarget(100, 100, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(gun);
        uid = gun->objectUID;
    }
    // First delay 0.25 s, then cycles of 0.5 s aim + 2 x 0.1 s between the three shots.
    for (int i = int(std::lround((0.25 + 3 * 0.7) / kFrame)) + 1; i > 0; --i) {
        frame();
        for (int side = 0; side < 2; ++side)
            for (BasicLink* e = (side == 0 ? serverGame() : clientGame())->enemyShotLayer->firstChild; e; e = e->next)
                if (auto* bolt = dynamic_cast<BulletBolt3*>(e)) boltsSeen[side].insert(bolt->objectUID);
    }
    auto* s = static_cast<Chaingun*>(findByUid(*server, uid));
    auto* c = static_cast<Chaingun*>(findByUid(*client, uid));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(boltsSeen[0].size(), 9u) << "each shot a bolt in the enemy-shot layer";
    EXPECT_EQ(boltsSeen[1], boltsSeen[0]) << "sent to the client under the server's numbers";
    EXPECT_EQ(s->shotsFired, 9);
    EXPECT_NEAR(s->gunAngle, 6.2831855f - 1.0f, 1e-3f) << "wrapped into one turn";
    EXPECT_EQ(s->health, 10 * 1000);
    EXPECT_EQ(c->target, rootOf(*client)->players()[0]) << "the target is the only player on every side";
}

// The live objects of exactly class T on a side (the pickups an enemy dropped).
template <class T> int liveOfClass(NetRole& role) {
    int n = 0;
    for (const auto& entry : role.objectMap)
        n += entry.second && entry.second->getRuntimeClass() == &T::classRecord && !entry.second->bDeleted;
    return n;
}

TEST_F(EnemyPlayTest, EggShellHatchesItsChickenAndDropsItsCoin) {
    startGame();
    frames(4);
    int32_t chickenUid = 0, shellUid = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* chicken = made<Vevezev>(*server);
        chicken->rpcCreateNavigator();
        postReplicatePair(chicken);
        chicken->navigator->setFixedTarget(-200, 0, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(chicken);
        auto* shell = made<EggShell2>(*server);
        shell->setup(0.8f, 0);
        postReplicatePair(shell);
        shell->navigator->setFixedTarget(30, 40, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(shell);
        shell->setHeldEnemy(chicken);
        chickenUid = chicken->objectUID;
        shellUid = shell->objectUID;
    }
    frames(4);
    ASSERT_NE(findByUid(*client, chickenUid), nullptr);
    EXPECT_TRUE(findByUid(*client, chickenUid)->bDormant) << "held inside the shell";
    EXPECT_EQ(static_cast<EggShell*>(findByUid(*client, shellUid))->getHeldEnemy(), findByUid(*client, chickenUid));
    {
        const RoleRunningScope serverCode(server);
        auto* shell = static_cast<EggShell*>(findByUid(*server, shellUid));
        EXPECT_EQ(shell->health, 500);
        EXPECT_GT(shell->damage(nullptr, 200, 1, false, 60, 40, 0, nullptr), 0);
        EXPECT_NE(shell->damageStage, 0) << "a hit of 200 of 500 moves the look on";
        EXPECT_GT(shell->damage(nullptr, 1000, 1, false, 30, 40, 0, nullptr), 0);
    }
    frames(6);
    EXPECT_EQ(findByUid(*server, shellUid), nullptr);
    EXPECT_EQ(findByUid(*client, shellUid), nullptr);
    EXPECT_EQ(liveOfClass<CollectibleCoin>(*server), 1) << "the second egg always drops one coin";
    EXPECT_EQ(liveOfClass<CollectibleCoin>(*client), 1);
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        Enemy* chicken = findByUid(*role, chickenUid);
        ASSERT_NE(chicken, nullptr);
        EXPECT_FALSE(chicken->bDormant) << "woken once out of the pending objects";
        EXPECT_EQ(chicken->getParent(), (role == server ? serverGame() : clientGame())->waveLayerB);
        EXPECT_NEAR(chicken->position.x, 30.0f, 0.5f) << "hovers where the egg was";
        EXPECT_NEAR(chicken->position.y, 40.0f, 0.5f);
    }
}

TEST_F(EnemyPlayTest, ALateJoinerGetsEveryNavigatorsState) {
    startGame();
    frames(4);
    int32_t anchorUid = 0, chickUid = 0;
    {
        const RoleRunningScope serverCode(server);
        FormationAnchor* anchor = buildAnchor();
        anchorUid = anchor->objectUID;
        auto* chick = made<Chick>(*server);
        chick->rpcCreateNavigator();
        postReplicatePair(chick);
        chick->navigator->setFixedTarget(20, 0, 0, 0, anchor);
        chick->navigator->setTiltMode(3);
        serverGame()->spareLayer->rpcAddChild(chick);
        chickUid = chick->objectUID;
    }
    frames(30);
    late = join();
    frames(10);
    for (int32_t uid : {anchorUid, chickUid}) {
        Enemy* s = findByUid(*server, uid);
        Enemy* l = findByUid(*late, uid);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(l, nullptr) << uid;
        ASSERT_NE(l->navigator, nullptr) << "the Navigator came with its enemy";
        EXPECT_EQ(l->navigator->owner, l);
        EXPECT_EQ(l->navigator->objectUID, s->navigator->objectUID);
        EXPECT_EQ(l->navigator->loopWord, s->navigator->loopWord);
        EXPECT_EQ(l->navigator->tiltMode, s->navigator->tiltMode);
        EXPECT_EQ(l->navigator->countChildren(), s->navigator->countChildren()) << "the queued commands";
        ASSERT_NE(l->navigator->getBaseCommand(), nullptr);
        EXPECT_EQ(l->navigator->getBaseCommand()->objectUID, s->navigator->getBaseCommand()->objectUID);
        EXPECT_EQ(l->health, s->health);
    }
    EXPECT_EQ(findByUid(*late, chickUid)->navigator->tiltMode, 3);
}

int gEggs[2] = {}; // server, client

// Chickens of every look attack through their attack commands (the egg dropper's egg on every
// side), wander to drawn points, loop and turn, and both sides draw alike throughout.
TEST_F(EnemyPlayTest, ChickensAttackThroughTheirCommands) {
    gameHooks().createShip = nullptr; // no ship for the chickens to crash into while they loop
    startGame();
    frames(4);
    gEggs[0] = gEggs[1] = 0;
    const VevezevEggDropper::EggSpawner eggs = VevezevEggDropper::eggSpawner;
    VevezevEggDropper::eggSpawner = [](Enemy*, float, float) { ++gEggs[NetRole::running()->isServer ? 0 : 1]; };
    std::vector<int32_t> uids;
    {
        const RoleRunningScope serverCode(server);
        for (int look = 0; look < 3; ++look) {
            auto* chicken = made<VevezevEggDropper>(*server);
            chicken->rpcCreateNavigator();
            postReplicatePair(chicken);
            chicken->setTorsoStyle(look, look * 7);
            chicken->setFaceStyle(look);
            Navigator* nav = chicken->navigator;
            nav->setFixedTarget(-100.0f + 100.0f * float(look), 100, 0, 0, nullptr);
            auto* wander = made<NavBezierAuto>(*server);
            wander->setup(200, false, -0.5f, 0.5f, 0.5f, 0.0f, 100);
            nav->addCommand(wander);
            auto* fire = made<NavAttack>(*server);
            fire->setup(look);
            nav->addCommand(fire);
            auto* loop = made<NavInterpolatedTarget>(*server);
            loop->setup(20, 1.0f, 2.0f, 0.25f);
            nav->addCommand(loop);
            auto* turn = made<NavRotate>(*server);
            turn->setup(1.0f);
            turn->setDuration(0.5);
            nav->addCommand(turn);
            nav->setLoopMode(2);
            serverGame()->spareLayer->rpcAddChild(chicken);
            uids.push_back(chicken->objectUID);
        }
    }
    frames(160);
    VevezevEggDropper::eggSpawner = eggs;
    EXPECT_GE(gEggs[0], 2 * 3) << "each chicken attacked at least twice";
    EXPECT_GE(gEggs[1], gEggs[0] - 3) << "the client runs the same attacks (a few may still be on the way)";
    EXPECT_LE(gEggs[1], gEggs[0]);
    for (int32_t uid : uids) {
        Enemy* s = findByUid(*server, uid);
        Enemy* c = findByUid(*client, uid);
        ASSERT_NE(s, nullptr);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(s->navigator->loopWord, 1);
        EXPECT_EQ(s->navigator->countChildren(), c->navigator->countChildren());
    }
}

// A server's second create-navigator call for an enemy that has its navigator (every form of
// the call), or a build call for a bare wave, is refused on the client instead of ending it.
TEST_F(EnemyPlayTest, ASecondNavigatorOrABareWavesBuildIsRefusedOnTheClient) {
    startGame();
    frames(4);
    int32_t uids[4] = {};
    {
        const RoleRunningScope serverCode(server);
        Enemy* enemies[4] = {made<NavigatedTestEnemy>(*server), made<Chick>(*server), made<ChickFrozen>(*server),
                             made<Vevezev>(*server)};
        for (int i = 0; i < 4; ++i) {
            enemies[i]->rpcCreateNavigator();
            postReplicatePair(enemies[i]);
            serverGame()->spareLayer->rpcAddChild(enemies[i]);
            uids[i] = enemies[i]->objectUID;
        }
    }
    frames(4);
    Enemy* copies[4];
    for (int i = 0; i < 4; ++i) {
        copies[i] = findByUid(*client, uids[i]);
        ASSERT_TRUE(copies[i] && copies[i]->getNavigator()) << i;
    }
    EXPECT_FALSE(deliverCall<EnemyRpcCreateNavigator>(*client, copies[0]));
    EXPECT_FALSE(deliverCall<ChickRpcCreateNavigator>(*client, copies[1]));
    EXPECT_FALSE(deliverCall<ChickFrozenRpcCreateNavigator>(*client, copies[2]));
    EXPECT_FALSE(deliverCall<VevezevRpcCreateNavigator>(*client, copies[3]));

    int32_t waveUid = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* bare = made<Wave>(*server);
        serverGame()->spareLayer->rpcAddChild(bare);
        waveUid = bare->objectUID;
    }
    frames(4);
    auto it = client->objectMap.find(waveUid);
    ASSERT_NE(it, client->objectMap.end());
    EXPECT_FALSE(deliverCall<WaveRpcCreateWave>(*client, it->second));
    skipAudit = true; // the client has left on the refusals
}

// What a server may not make a client do to its enemies: a state that puts anything but
// commands into a Navigator's queue or anything but circles among an enemy's circles, or a
// torso style outside the three known ones. Each message
// is refused (marked malformed, so the client leaves); the same message in its sound form is
// taken.
TEST_F(EnemyPlayTest, AClientRefusesForeignQueueEntriesAndCirclesAndAnUnknownTorso) {
    startGame();
    frames(4);
    int32_t uid = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* chicken = made<Vevezev>(*server);
        chicken->rpcCreateNavigator();
        postReplicatePair(chicken);
        chicken->navigator->setFixedTarget(0, 50, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(chicken);
        uid = chicken->objectUID;
    }
    frames(4);
    auto* sv = static_cast<Vevezev*>(findByUid(*server, uid));
    auto* cv = static_cast<Vevezev*>(findByUid(*client, uid));
    ASSERT_TRUE(sv && cv);
    // The client reads messages that its server never sent: one more network tick on its side.
    skipAudit = true;
    auto accepts = [&](Packet& message) {
        message.rewindToRead();
        message.peer = client->nodes.front().get();
        const RoleRunningScope running(client);
        client->handleMessage(&message);
        return !message.hasError();
    };

    // The Navigator's state as the server writes it, with the chicken's circle in its queue
    // when `circleQueued`.
    auto navigatorCopy = [&](Packet& message, bool circleQueued) {
        uint8_t code = 2;
        message.doBits(code, 2);
        uint32_t navigatorUid = static_cast<uint32_t>(sv->navigator->objectUID);
        message.doUInt(navigatorUid);
        auto* circle = static_cast<CollisionCircle*>(sv->collisionCircles.firstChild);
        if (circleQueued) {
            sv->collisionCircles.removeChild(circle);
            sv->navigator->addChild(circle);
        }
        sv->navigator->netSerializeState(&message);
        if (circleQueued) {
            sv->navigator->removeChild(circle);
            sv->collisionCircles.addChild(circle);
        }
    };
    {
        Packet sound(Packet::FLAG_COMMANDS, -1);
        navigatorCopy(sound, false);
        EXPECT_TRUE(accepts(sound));
        Packet hostile(Packet::FLAG_COMMANDS, -1);
        navigatorCopy(hostile, true);
        EXPECT_FALSE(accepts(hostile)) << "a circle is no command";
        // The client leaves on the refusal; for the rest of the test its tree is put back.
        auto* circle = static_cast<QovBase*>(cv->navigator->firstChild);
        ASSERT_NE(circle, nullptr);
        cv->navigator->removeChild(circle);
        cv->collisionCircles.addChild(circle);
    }

    // The chicken's state as the server writes it, with its Navigator's base command among its
    // circles when `commandAmongCircles`.
    auto chickenCopy = [&](Packet& message, bool commandAmongCircles) {
        uint8_t code = 2;
        message.doBits(code, 2);
        uint32_t chickenUid = static_cast<uint32_t>(sv->objectUID);
        message.doUInt(chickenUid);
        NavCommand* base = sv->navigator->baseCommand;
        if (commandAmongCircles) {
            sv->navigator->baseSlot.removeChild(base);
            sv->collisionCircles.addChild(base);
        }
        sv->netSerializeState(&message);
        if (commandAmongCircles) {
            sv->collisionCircles.removeChild(base);
            sv->navigator->baseSlot.addChild(base);
        }
    };
    {
        Packet sound(Packet::FLAG_COMMANDS, -1);
        chickenCopy(sound, false);
        EXPECT_TRUE(accepts(sound));
        Packet hostile(Packet::FLAG_COMMANDS, -1);
        chickenCopy(hostile, true);
        EXPECT_FALSE(accepts(hostile)) << "a command is no circle";
        // Put back as above.
        for (BasicLink* c = cv->collisionCircles.firstChild; c; c = c->next)
            if (auto* cmd = dynamic_cast<NavCommand*>(c)) {
                cv->collisionCircles.removeChild(cmd);
                cv->navigator->baseSlot.addChild(cmd);
                break;
            }
        ASSERT_NE(cv->navigator->baseCommand, nullptr);
        EXPECT_EQ(cv->navigator->baseCommand->getParent(), &cv->navigator->baseSlot);
    }

    for (int32_t style : {3, -1, 1000}) {
        EXPECT_FALSE(deliverCall<VevezevRpcSetTorsoStyle>(*client, cv, style, 0)) << style;
        EXPECT_EQ(cv->torsoStyle, 0) << "refused before it ran (it would be fatal)";
    }
    EXPECT_TRUE(deliverCall<VevezevRpcSetTorsoStyle>(*client, cv, 0, 0));
    frames(2);
}

// An egg dropper's attack makes an egg (sent by the server); it falls, hits the player circle
// in its way (a call on every side that hurts the circle's owner) and is gone everywhere.
TEST_F(EnemyPlayTest, AChickensEggFallsAndBreaksOnAPlayerCircle) {
    gameHooks().createShip = nullptr; // the target alone stands for the players
    startGame();
    frames(4);
    int32_t targetUid = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* target = made<NavigatedTestEnemy>(*server);
        target->rpcCreateNavigator();
        target->setHealth(100, -1);
        // Off the ship's column: the ship's own circle is a player circle too.
        target->navigator->setFixedTarget(200, -100, 0, 0, nullptr);
        auto* circle = made<CollisionCircle>(*server);
        target->rpcAddCollisionCircle(circle);
        circle->setup(target, 0, 0, 0, 20);
        serverGame()->spareLayer->rpcAddChild(target);
        targetUid = target->objectUID;
        auto* chicken = made<VevezevEggDropper>(*server);
        chicken->rpcCreateNavigator();
        postReplicatePair(chicken);
        chicken->navigator->setFixedTarget(200, 100, 0, 0, nullptr);
        auto* fire = made<NavAttack>(*server);
        fire->setup(0);
        chicken->navigator->addCommand(fire);
        serverGame()->spareLayer->rpcAddChild(chicken);
    }
    frames(1);
    // The target stands in for a player's ship.
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)})
        findByUid(*role, targetUid)->getCollisionCircles(&rootOf(*role)->gameController->playerCircles);
    auto eggs = [](NetRole& role) {
        int n = 0;
        for (const auto& entry : role.objectMap) n += dynamic_cast<Egg5*>(entry.second) != nullptr;
        return n;
    };
    int most = 0;
    for (int i = 0; i < 60; ++i) {
        frame();
        most = std::max(most, eggs(*client));
    }
    EXPECT_EQ(most, 1) << "one egg";
    EXPECT_EQ(eggs(*server), 0);
    EXPECT_EQ(eggs(*client), 0) << "broken on every side";
    EXPECT_EQ(findByUid(*server, targetUid)->health, 100 - Egg5::kDamage);
    EXPECT_EQ(findByUid(*client, targetUid)->health, 100 - Egg5::kDamage);
}

// An egg hits as far as it is drawn: a large egg (the Henterprise's, size 5) is drawn five times
// as large as a dropped one, as its hit reaches five times as far.
TEST(EggLooks, AnEggIsDrawnAtTheSizeItHitsWith) {
    for (const float size : {1.0f, 5.0f}) {
        Egg5 egg;
        egg.local_construct(0.0f, 0.0f, 0.0f, 200.0f, size, false);
        EXPECT_FLOAT_EQ(egg.scale.x, size);
        EXPECT_FLOAT_EQ(egg.scale.y, size);
    }
}

// A halo comes on every side under one number, moves with its enemy, ends after 16 s (and a
// later one may come); an enemy that dies with its halo drops a weapon gift and takes the halo
// with it.
TEST_F(EnemyPlayTest, AHaloFollowsItsEnemyEndsAndMakesItsDeathDropAGift) {
    startGame();
    frames(4);
    int32_t uid = 0;
    auto haloOf = [&](NetRole& role) {
        Enemy* e = findByUid(role, uid);
        return e ? dynamic_cast<EnemyHalo*>(e->halo.getTarget()) : nullptr;
    };
    auto halos = [](NetRole& role) {
        int n = 0;
        for (const auto& entry : role.objectMap) n += dynamic_cast<EnemyHalo*>(entry.second) != nullptr;
        return n;
    };
    {
        const RoleRunningScope serverCode(server);
        auto* chick = made<Chick>(*server);
        chick->rpcCreateNavigator();
        postReplicatePair(chick);
        chick->navigator->setFixedTarget(40, 60, 0, 0, nullptr);
        serverGame()->spareLayer->rpcAddChild(chick);
        uid = chick->objectUID;
    }
    frames(4);
    // A class's own halo size, as its constructor would set it.
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)})
        findByUid(*role, uid)->haloSize = 64.0f;
    {
        const RoleRunningScope serverCode(server);
        EnemyRpcCreateHalo::call(findByUid(*server, uid)); // what the tick sends when the controller's roll says so
    }
    frames(10);
    ASSERT_NE(haloOf(*server), nullptr);
    ASSERT_NE(haloOf(*client), nullptr);
    EXPECT_EQ(haloOf(*server)->objectUID, haloOf(*client)->objectUID);
    EXPECT_EQ(haloOf(*client)->position.x, 40.0f) << "it moves with its enemy";
    EXPECT_EQ(haloOf(*client)->sizeFactor, haloOf(*server)->sizeFactor);
    frames(int(16.5 / kFrame));
    EXPECT_EQ(halos(*server), 0) << "a halo lives 16 s";
    EXPECT_EQ(halos(*client), 0);
    EXPECT_EQ(findByUid(*client, uid)->halo.getTarget(), nullptr);
    {
        const RoleRunningScope serverCode(server);
        EnemyRpcCreateHalo::call(findByUid(*server, uid)); // a later one
    }
    frames(4);
    EXPECT_EQ(halos(*client), 1);
    {
        const RoleRunningScope serverCode(server);
        Enemy* chick = findByUid(*server, uid);
        EXPECT_GT(chick->damage(nullptr, 100000, 1, false, 0, 0, 0, nullptr), 0);
    }
    frames(4);
    EXPECT_EQ(liveOfClass<CollectibleGift>(*server), 1) << "the sure gift";
    EXPECT_EQ(halos(*server), 0) << "the halo went with its enemy";
    EXPECT_EQ(halos(*client), 0);
}

// A crystal spike comes out after its delay, stands at its point, goes back and is removed
// by the server; it cannot be hurt.
TEST_F(EnemyPlayTest, ACrystalSpikeThrustsOutHoldsAndGoes) {
    startGame();
    frames(4);
    int32_t uid = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* crystal = made<Crystal2>(*server);
        crystal->setup(100, -50, 0, -1.5707964f, 1.0f, 0xFFFFFFFFu, 0.5, 1.0, 1.0, 1.0);
        postReplicatePair(crystal);
        serverGame()->spareLayer->rpcAddChild(crystal);
        uid = crystal->objectUID;
    }
    frames(2);
    auto* c = static_cast<Crystal2*>(findByUid(*client, uid));
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->position.y, -50.0f + c->length, 0.01f) << "one length back while it waits";
    EXPECT_EQ(c->collisionCircles.countChildren(), 3);
    frames(int(2.0 / kFrame)); // out after 1.5 s, holding until 2.5 s
    for (NetRole* role : {static_cast<NetRole*>(server), static_cast<NetRole*>(client)}) {
        Enemy* e = findByUid(*role, uid);
        ASSERT_NE(e, nullptr);
        EXPECT_NEAR(e->position.x, 100.0f, 0.01f);
        EXPECT_NEAR(e->position.y, -50.0f, 0.01f);
    }
    {
        const RoleRunningScope serverCode(server);
        EXPECT_EQ(findByUid(*server, uid)->damage(nullptr, 1000, 1, false, 100, -50, 0, nullptr), 0);
    }
    frames(int(1.6 / kFrame));
    EXPECT_EQ(findByUid(*server, uid), nullptr);
    EXPECT_EQ(findByUid(*client, uid), nullptr);
}

} // namespace
