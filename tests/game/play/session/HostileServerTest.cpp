// What a hostile server can make a running client do through calls that are well formed but
// wrong in their order or their partners: name another object as a circle's owner and then
// destroy it, send a construct or set-up a second time, name an editor object that is not
// there, run an editor-only call in a game. The client must refuse such a message (it leaves
// with the reason in its log) or survive it; never a fatal error, never a freed object used.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "StandinDataFolder.h"
#include "TestEnemies.h"
#include "bosses/henterprise/BossHenterpriseDying.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "controller/Wave.h"
#include "enemies/Chaingun.h"
#include "enemies/Corn.h"
#include "enemies/EggShell.h"
#include "enemies/EnemyGroup.h"
#include "enemies/nav/Navigator.h"
#include "formations/EnemyGroupKillQuota.h"
#include "formations/Generator.h"
#include "formations/GeneratorEveryN.h"
#include "hazards/BarrierLed.h"
#include "hazards/BarrierStaged.h"
#include "hazards/Bubble.h"
#include "hazards/Football.h"
#include "hazards/IceRock.h"
#include "levels/EditorObject.h"
#include "net/NetRoot.h"
#include "object/QovBaseRpc.h"
#include "levels/placements/Submarine.h"
#include "levels/placements/Tentacle.h"
#include "player/PlayerObject.h"
#include "screen/ContextBlender.h"
#include "world/CollisionCircle.h"

namespace {

class HostileServerTest : public PlayFixture {
protected:
    // An object of class T made, registered and sent by the server (no construct or set-up run
    // on it), and its client copy once the next frames have carried it over.
    template <class T> QovBase* clientCopyOfNew() {
        int32_t uid = 0;
        {
            const RoleRunningScope serverCode(server);
            auto* object = new T();
            server->registerObject(object, 0);
            postReplicatePair(object); // in no layer: nothing ticks it (an empty group would go)
            uid = object->objectUID;
        }
        frames(2);
        auto it = client->objectMap.find(uid);
        return it == client->objectMap.end() ? nullptr : it->second;
    }
};

// A circle of one enemy set up with another enemy as its owner: when that enemy is destroyed
// the circle forgets it (before, it kept the freed object and read it at its next update).
TEST_F(HostileServerTest, ACircleForgetsAnOwnerAPeerNamedWhenThatOwnerIsDestroyed) {
    startGame();
    frames(4);
    int32_t uids[2] = {};
    StillTestTarget* onServer[2] = {};
    {
        const RoleRunningScope serverCode(server);
        for (int i = 0; i < 2; ++i) {
            onServer[i] = new StillTestTarget();
            server->registerObject(onServer[i], 0);
            onServer[i]->rpcCreateNavigator();
            postReplicatePair(onServer[i]);
            serverGame()->spareLayer->rpcAddChild(onServer[i]);
            uids[i] = onServer[i]->objectUID;
        }
    }
    frames(2);
    auto* keeper = dynamic_cast<Enemy*>(client->objectMap[uids[0]]);
    auto* victim = dynamic_cast<Enemy*>(client->objectMap[uids[1]]);
    ASSERT_TRUE(keeper && victim);
    auto* circle = dynamic_cast<CollisionCircle*>(keeper->collisionCircles.firstChild);
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(deliverCall<CollisionCircleRpcSetup>(*client, circle, static_cast<GameObject*>(victim), 0.0f, 0.0f,
                                                     20.0f));
    EXPECT_EQ(circle->owner.get(), victim);
    {
        const RoleRunningScope serverCode(server);
        onServer[1]->destroy();
    }
    frames(3);
    EXPECT_EQ(client->objectMap.count(uids[1]), 0u) << "the server's destroy reached the client";
    EXPECT_EQ(circle->owner.get(), nullptr);
    skipAudit = true; // the client's circle follows no owner now, the server's its enemy
}

// An object whose owning player record has gone (its player left, or the server named none)
// has no owner: asking for it is not fatal, and the game plays on.
TEST_F(HostileServerTest, AnObjectWhoseOwnerHasGoneReportsNoOwner) {
    startGame();
    frames(4);
    int32_t uid = 0;
    {
        const RoleRunningScope serverCode(server);
        auto* target = new StillTestTarget();
        server->registerObject(target, 0);
        target->rpcCreateNavigator();
        postReplicatePair(target);
        target->rpcSetPlayerOwner(rootOf(*server)->players().at(0));
        serverGame()->spareLayer->rpcAddChild(target);
        uid = target->objectUID;
    }
    frames(2);
    auto* onClient = dynamic_cast<GameObject*>(client->objectMap[uid]);
    ASSERT_NE(onClient, nullptr);
    EXPECT_EQ(onClient->getPlayerOwner(), rootOf(*client)->players().at(0));
    EXPECT_TRUE(deliverCall<GameObjectRpcSetPlayerOwner>(*client, onClient, static_cast<QovBase*>(nullptr)));
    EXPECT_EQ(onClient->getPlayerOwner(), nullptr);
    frames(2);
    skipAudit = true; // the client's copy has lost the owner its server copy keeps
}

// A server that clears a draw layer on a level planet destroys the level's scenery layer that
// hangs in it on the client: the level forgets that layer (before, it moved the freed layer's
// camera along the rail at the next frame).
TEST_F(HostileServerTest, ALevelForgetsASceneryLayerDestroyedInTheDrawLayerItHungIn) {
    const StandinDataFolder data; // the level files
    startGame(NetHost::GAME_LOCAL, 36);
    for (int i = 0; i < 200 && !(clientGame() && clientGame()->level); ++i) frame();
    GameController* game = clientGame();
    ASSERT_TRUE(game && game->level);
    ASSERT_NE(game->level->sceneryLayer(1), nullptr);
    ASSERT_EQ(game->level->sceneryLayer(1)->getParent(), game->rearLayer);
    EXPECT_TRUE(deliverCall<QovBaseRpcDestroyChildren>(*client, game->rearLayer));
    frames(3);
    EXPECT_EQ(game->level->sceneryLayer(1), nullptr);
    skipAudit = true; // the client's rear draw layer was cleared, the server's was not
}

// A ship's state that names as its weapon something else than a weapon (the ship itself here,
// which the ship would then tick and in the end destroy from its own destructor) is refused;
// the ship's real state is taken.
TEST_F(HostileServerTest, AShipsStateNamingAnythingButAWeaponAsItsWeaponIsRefused) {
    startGame();
    frames(4);
    auto* serverShip = dynamic_cast<PlayerObject*>(rootOf(*server)->players().at(0)->getShip());
    ASSERT_NE(serverShip, nullptr);
    const auto copy = [&](Packet& message, GameObject* namedWeapon) {
        uint8_t code = 2;
        message.doBits(code, 2);
        uint32_t uid = static_cast<uint32_t>(serverShip->objectUID);
        message.doUInt(uid);
        GameObject* real = serverShip->weapon;
        serverShip->weapon = namedWeapon;
        serverShip->netSerializeState(&message);
        serverShip->weapon = real;
        message.rewindToRead();
        message.peer = client->nodes.front().get();
        const RoleRunningScope running(client);
        client->handleMessage(&message);
        return !message.hasError();
    };
    Packet sound(Packet::FLAG_COMMANDS, -1);
    EXPECT_TRUE(copy(sound, serverShip->weapon));
    Packet itself(Packet::FLAG_COMMANDS, -1);
    EXPECT_FALSE(copy(itself, serverShip));
    skipAudit = true; // the client has left on the refusal
}

// A part that the client's own code holds by a plain pointer (the controller's screens and draw
// layers and its current wave, an enemy's navigator and its base command) is destroyed with its
// owner, never alone: a server's delete of it, its parent's destroy-children or a move out of
// its place is refused and the client leaves. Before, the client took the call and used the
// freed part in the same frame (the HUD from a message, the background from the scenery, the
// wave from its creation, the great ship's navigator from its group's tick).
TEST_F(HostileServerTest, AServersDeleteOrMoveOfAPartItsOwnerHoldsIsRefused) {
    const StandinDataFolder data; // the level files of the level wave
    using Pick = std::function<QovBase*(GameController&)>;
    using Deliver = std::function<bool(Client&, QovBase*)>;
    const Deliver remove = [](Client& c, QovBase* part) {
        return deliverCall<NetRootRpcDelete>(c, static_cast<QovBase*>(c.root), part);
    };
    const Deliver destroyItsSiblings = [](Client& c, QovBase* part) {
        return deliverCall<QovBaseRpcDestroyChildren>(c, part->getParent());
    };
    const Deliver takeOut = [](Client& c, QovBase* part) {
        return deliverCall<QovBaseRpcRemoveChild>(c, part->getParent(), part);
    };
    // The first enemy group's navigator (the great ship's in a boss wave of it), and its base.
    const Pick groupNavigator = [](GameController& g) -> QovBase* {
        for (QovBase* layer : {g.waveLayerA, g.waveLayerB, g.levelEnemyLayer})
            for (BasicLink* c = layer->firstChild; c; c = c->next)
                if (auto* group = dynamic_cast<EnemyGroup*>(c); group && group->navigator) return group->navigator;
        return nullptr;
    };
    const Pick groupBaseCommand = [&](GameController& g) -> QovBase* {
        auto* navigator = static_cast<Navigator*>(groupNavigator(g));
        return navigator ? navigator->baseCommand : nullptr;
    };
    struct Row {
        const char* name;
        int32_t wave;
        Pick pick;
        Deliver deliver;
    };
    const std::vector<Row> rows = {
        {"a delete of the HUD screen", 0, [](GameController& g) { return g.contextHud; }, remove},
        {"a delete of the background screen", 0, [](GameController& g) { return g.contextBackground; }, remove},
        {"a delete of the scenery screen", 0, [](GameController& g) { return g.contextScenery; }, remove},
        {"a delete of the draw-layer screen", 0, [](GameController& g) { return g.contextGame; }, remove},
        {"a delete of a draw layer", 0, [](GameController& g) { return g.waveLayerA; }, remove},
        {"a delete of the pending objects", 0, [](GameController& g) { return g.pendingObjects; }, remove},
        {"a delete of the first wave", 0, [](GameController& g) { return g.currentWave; }, remove},
        {"a delete of a flyby wave", 4, [](GameController& g) { return g.currentWave; }, remove},
        {"a delete of a level wave", 36, [](GameController& g) { return g.currentWave; }, remove},
        {"a delete of the great ship's navigator", 9, groupNavigator, remove},
        {"a delete of the great ship's navigator's base command", 9, groupBaseCommand, remove},
        {"a navigator's base command put back into its queue", 9, groupBaseCommand,
         [](Client& c, QovBase* part) {
             auto* command = static_cast<NavCommand*>(part);
             return deliverCall<NavigatorRpcAddCommand>(c, static_cast<QovBase*>(command->navigator.get()), command);
         }},
        // The draw-layer screen's sixteen layers, which the controller's layer slots name.
        {"a destroy-children of the draw-layer screen", 0, [](GameController& g) { return g.rearLayer; },
         destroyItsSiblings},
        {"a removal of a draw layer from its screen", 0, [](GameController& g) { return g.playerLayer; }, takeOut},
        {"a move of a draw layer into the HUD", 0, [](GameController& g) { return g.frontLayer; },
         [](Client& c, QovBase* part) {
             return deliverCall<QovBaseRpcAddChild>(c, rootOf(c)->gameController->contextHud, part);
         }},
    };
    for (const Row& row : rows) {
        startGame(NetHost::GAME_LOCAL, row.wave);
        QovBase* part = nullptr;
        for (int i = 0; i < 1200 && !part; ++i) {
            frame();
            GameController* game = clientGame();
            if (game && game->currentWave && game->state == GameController::STATE_WAVE_RUNNING) part = row.pick(*game);
        }
        ASSERT_NE(part, nullptr) << row.name;
        const int32_t uid = part->objectUID;
        EXPECT_FALSE(row.deliver(*client, part)) << row.name;
        EXPECT_EQ(client->objectMap.count(uid), 1u) << row.name << ": the part is still there";
        frames(5); // the client's own code goes on with its parts
        session.reset();
    }
    skipAudit = true; // the client has left on the refusals
}

// A construct or set-up a server sends a second time, an editor UID that no level holds, an
// editor-only call in a game, a player record set up at a difficulty out of range: each message
// is refused (the client leaves), none is fatal.
TEST_F(HostileServerTest, ABrokenPreconditionOfAServersCallIsRefusedNotFatal) {
    struct Row {
        const char* name;
        std::function<QovBase*()> make;
        std::function<bool(Client&, QovBase*)> deliver;
        bool twice; // the call is sent twice (the first one may be taken)
    };
    auto self = this;
    const std::vector<Row> rows = {
        {"EnemyGroupKillQuotaRpcSetup", [self] { return self->clientCopyOfNew<EnemyGroupKillQuota>(); },
         [](Client& c, QovBase* o) { return deliverCall<EnemyGroupKillQuotaRpcSetup>(c, o, int32_t(3)); }, true},
        {"CornRpcConstruct", [self] { return self->clientCopyOfNew<Corn>(); },
         [](Client& c, QovBase* o) {
             return deliverCall<CornRpcConstruct>(c, o, 10.0f, 10.0f, 50.0f, 0.5f, 1.0f, 1.0f);
         },
         true},
        {"EggShellRpcSetup", [self] { return self->clientCopyOfNew<EggShell2>(); },
         [](Client& c, QovBase* o) { return deliverCall<EggShellRpcSetup>(c, o, 1.0f, int32_t(1)); }, true},
        {"GeneratorEveryNRpcSetup", [self] { return self->clientCopyOfNew<GeneratorEveryN>(); },
         [](Client& c, QovBase* o) { return deliverCall<GeneratorEveryNRpcSetup>(c, o, int32_t(2)); }, true},
        {"ChaingunRpcConstruct", [self] { return self->clientCopyOfNew<Chaingun>(); },
         [](Client& c, QovBase* o) { return deliverCall<ChaingunRpcConstruct>(c, o); }, true},
        {"BossHenterpriseDyingRpcConstruct", [self] { return self->clientCopyOfNew<BossHenterpriseDying>(); },
         [](Client& c, QovBase* o) { return deliverCall<BossHenterpriseDyingRpcConstruct>(c, o, 0.5f, false); },
         true},
        {"IceRockRpcConstruct", [self] { return self->clientCopyOfNew<IceRock>(); },
         [](Client& c, QovBase* o) {
             return deliverCall<IceRockRpcConstruct>(c, o, int32_t(1), 10.0f, 10.0f, 20.0f, 0.5f);
         },
         true},
        {"SubmarineRpcSetup", [self] { return self->clientCopyOfNew<Submarine>(); },
         [](Client& c, QovBase* o) { return deliverCall<SubmarineRpcSetup>(c, o, int32_t(0)); }, true},
        {"TentacleRpcConstruct with an unknown editor UID", [self] { return self->clientCopyOfNew<Tentacle>(); },
         [](Client& c, QovBase* o) { return deliverCall<TentacleRpcConstruct>(c, o, int32_t(987654)); }, false},
        {"EditorObjectRpcConstruct in a game", [self] { return self->clientCopyOfNew<EditorObject>(); },
         [](Client& c, QovBase* o) { return deliverCall<EditorObjectRpcConstruct>(c, o); }, false},
        // A player record set up in a game whose difficulty is past the hardest (the client's
        // copy of the game changed by hand: its state from a server is refused out of range).
        {"PlayerInfoRpcConstruct at a difficulty past the hardest",
         [self] {
             self->clientGame()->difficulty = 3;
             return self->clientCopyOfNew<PlayerInfo>();
         },
         [](Client& c, QovBase* o) {
             return deliverCall<PlayerInfoRpcConstruct>(c, o, uint32_t(7), int32_t(2),
                                                        RpcText<PlayerInfo::kMaxNameLength>(u"P"));
         },
         false},
        // The controller's screens and draw layers, destroyed while it goes on naming them.
        {"QovBaseRpcDestroyChildren on the game controller", [self] { return static_cast<QovBase*>(self->clientGame()); },
         [](Client& c, QovBase* o) { return deliverCall<QovBaseRpcDestroyChildren>(c, o); }, false},
    };
    // A game of its own for each row: what a refused call made before its refusal leaves the
    // client's objects numbered apart from the server's, as in a game it has left.
    for (const Row& row : rows) {
        startGame();
        frames(4);
        QovBase* target = row.make();
        ASSERT_NE(target, nullptr) << row.name;
        bool taken = row.deliver(*client, target);
        if (row.twice) taken = row.deliver(*client, target);
        EXPECT_FALSE(taken) << row.name;
        session.reset();
    }
    skipAudit = true; // the client has left on the refusals
}

} // namespace
