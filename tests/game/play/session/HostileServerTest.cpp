// What a hostile server can make a running client do through calls that are well formed but
// wrong in their order or their partners: name another object as a circle's owner and then
// destroy it, send a construct or set-up a second time, name an editor object that is not
// there, run an editor-only call in a game. The client must refuse such a message (it leaves
// with the reason in its log) or survive it; never a fatal error, never a freed object used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "StandinDataFolder.h"
#include "TestEnemies.h"
#include "bosses/henterprise/BossHenterpriseDying.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "controller/Wave.h"
#include "editor/ContextEditor.h"
#include "enemies/Chaingun.h"
#include "enemies/Corn.h"
#include "enemies/EggShell.h"
#include "enemies/EnemyGroup.h"
#include "enemies/nav/NavBezierBase.h"
#include "enemies/nav/NavGotoPoint.h"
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
#include "levels/file/LevelFile.h"
#include "net/NetRoot.h"
#include "object/QovBaseRpc.h"
#include "levels/placements/Submarine.h"
#include "levels/placements/Tentacle.h"
#include "player/PlayerObject.h"
#include "screen/ContextBlender.h"
#include "wire/HalfFloat.h"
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

constexpr float kMarker = 777.25f; // a value whose bytes hostile ones take the place of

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

// A call aimed at an object of its target's base class, as a hostile server sends it (its
// arguments as a fresh call holds them): refused as the call is read, before anything runs. The
// editor screen's call aimed at the game's HUD screen (another screen: before, the editor screen
// had no record of its own and the call ran its body on the HUD, a write past the end of a
// smaller screen), then every call class at the first object of the client that is of its
// target's base but not of its target.
TEST_F(HostileServerTest, ACallAimedAtAnObjectOfItsTargetsBaseClassIsRefused) {
    startGame();
    frames(4);
    const auto deliverAt = [this](const RuntimeClass* cls, QovBase* object) {
        std::unique_ptr<RPC> call(static_cast<RPC*>(cls->factory()));
        call->target = object;
        Packet message(Packet::FLAG_COMMANDS, -1);
        uint8_t code = 3;
        message.doBits(code, 2);
        message.doClassID(cls);
        call->serialize(&message);
        message.rewindToRead();
        message.peer = client->nodes.front().get();
        const RoleRunningScope running(client);
        client->handleMessage(&message);
        return !message.hasError();
    };
    GameController* game = clientGame();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(deliverAt(&ContextEditorRpcShowClassConstructors::classRecord, game->contextHud));
    EXPECT_FALSE(deliverAt(&ContextEditorRpcShowClassConstructors::classRecord, game->contextGame));

    // A refused message leaves the client's objects as they were (the client leaves afterwards).
    std::vector<std::pair<int32_t, QovBase*>> objects(client->objectMap.begin(), client->objectMap.end());
    std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int32_t aimed = 0;
    for (const RuntimeClass* cls : RuntimeClassManager::getInstance()->classArray) {
        if (!cls || cls == &RPC::classRecord || !cls->isDerivedFrom(&RPC::classRecord) || !cls->factory) continue;
        const std::unique_ptr<RPC> probe(static_cast<RPC*>(cls->factory()));
        const RuntimeClass* target = probe->objectClasses().at(0).record;
        if (!target->pParent) continue;
        QovBase* base = nullptr;
        for (const auto& [uid, object] : objects)
            if (object && object->isKindOf(target->pParent) && !object->isKindOf(target)) {
                base = object;
                break;
            }
        if (!base) continue; // no object of the base in this game
        ++aimed;
        EXPECT_FALSE(deliverAt(cls, base)) << testUtf8(readableClassName(cls)) << " at a "
                                           << testUtf8(readableClassName(base->getRuntimeClass()));
    }
    EXPECT_GT(aimed, 0);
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

// A number that is not finite (not a number, an infinity) in what a server sends: a call's
// float or double argument, a state's float, double or half field. Written in full precision
// it refuses the message (the client leaves) and the object keeps a finite value; a half has no
// such value (every one of its patterns decodes to a finite number, the patterns that elsewhere
// mean infinity or not a number included), so it is taken and stays finite. Before, the full
// precision fields took the value and the command carried it into the enemy's place.
TEST_F(HostileServerTest, ANumberThatIsNotFiniteFromAServerNeverReachesAnObject) {
    struct Row {
        const char* name;
        // Writes the message (as the server) with kMarker in the place of the hostile number.
        std::function<void(Packet&, NavGotoPoint&)> write;
        std::function<double(NavGotoPoint&)> value; // what the client's copy holds
        bool inHalf;
    };
    const auto state = [](const std::function<void(NavGotoPoint&, float)>& set) {
        return [set](Packet& message, NavGotoPoint& command) {
            uint8_t code = 2;
            message.doBits(code, 2);
            uint32_t uid = static_cast<uint32_t>(command.objectUID);
            message.doUInt(uid);
            set(command, kMarker);
            command.netSerializeState(&message);
            set(command, 0.0f);
        };
    };
    const std::vector<Row> rows = {
        // (A float argument without a range: a speed's refuses the negative patterns anyway.)
        {"a call's float argument (a command's blend rate)",
         [](Packet& m, NavGotoPoint& c) {
             writeCall<NavCommandRpcSetInfluenceInterpolation>(m, &c, int32_t(0), kMarker);
         },
         [](NavGotoPoint& c) { return c.rate; }, true},
        {"a call's double argument (a command's duration)",
         [](Packet& m, NavGotoPoint& c) { writeCall<NavCommandRpcSetDuration>(m, &c, double(kMarker)); },
         [](NavGotoPoint& c) { return c.duration; }, true},
        {"a state's float field (a command's progress rate)", state([](NavGotoPoint& c, float v) { c.progressRate = v; }),
         [](NavGotoPoint& c) { return c.progressRate; }, false},
        {"a state's double field (a command's elapsed time)", state([](NavGotoPoint& c, float v) { c.elapsed = v; }),
         [](NavGotoPoint& c) { return c.elapsed; }, false},
        {"a state's half field (a command's target)", state([](NavGotoPoint& c, float v) { c.localTarget.x = v; }),
         [](NavGotoPoint& c) { return c.localTarget.x; }, true},
    };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Row& row : rows) {
        startGame();
        frames(4);
        auto* copy = static_cast<NavGotoPoint*>(clientCopyOfNew<NavGotoPoint>());
        ASSERT_NE(copy, nullptr) << row.name;
        auto* original = static_cast<NavGotoPoint*>(server->objectMap.at(copy->objectUID));
        // The half patterns that elsewhere mean +-infinity and not a number, or the floats.
        std::vector<std::vector<uint8_t>> hostile;
        if (row.inHalf) {
            for (const uint16_t h : {uint16_t(0x7C00), uint16_t(0xFC00), uint16_t(0x7E00), uint16_t(0xFFFF)})
                hostile.push_back({uint8_t(h), uint8_t(h >> 8)});
        } else {
            for (const float f : {std::nanf(""), inf, -inf}) {
                std::vector<uint8_t> bytes(4);
                std::memcpy(bytes.data(), &f, 4);
                hostile.push_back(bytes);
            }
        }
        const uint16_t markerHalf = floatToHalf(kMarker);
        std::vector<uint8_t> marker(hostile.front().size());
        if (row.inHalf)
            marker = {uint8_t(markerHalf), uint8_t(markerHalf >> 8)};
        else
            std::memcpy(marker.data(), &kMarker, 4);
        for (const std::vector<uint8_t>& bad : hostile) {
            Packet written(Packet::FLAG_COMMANDS, -1);
            {
                const RoleRunningScope serverCode(server);
                row.write(written, *original);
            }
            std::vector<uint8_t> bytes(written.data(), written.data() + written.size());
            const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
            ASSERT_NE(at, bytes.end()) << row.name;
            std::copy(bad.begin(), bad.end(), at);
            Packet message(Packet::FLAG_COMMANDS, 0);
            message.loadForReading(bytes.data(), static_cast<int32_t>(bytes.size()));
            message.peer = client->nodes.front().get();
            {
                const RoleRunningScope running(client);
                client->handleMessage(&message);
            }
            EXPECT_EQ(message.hasError(), !row.inHalf) << row.name << ": refused";
            EXPECT_TRUE(std::isfinite(row.value(*copy))) << row.name << " holds " << row.value(*copy);
        }
        frames(5); // the server plays on; the client has left or goes on with finite numbers
        EXPECT_NE(serverGame(), nullptr) << row.name;
        session.reset();
    }
    skipAudit = true; // the client has left on the refusals
}

// The extremes of a float (0, the smallest denormal, the largest magnitudes) in what a server
// sends a navigation command before it starts: its speed (per second and over its length), its
// duration and its path's vertices. Each is refused by the call's range or taken and run
// without a division by zero or a float that overflows an integer (the sanitizer build stops
// at either); the enemy the command moves keeps a finite place.
TEST_F(HostileServerTest, AFloatsExtremesInANavigationCommandsCallsLeaveItsEnemyFinite) {
    const float extremes[] = {0.0f, 1e-45f, 3e38f, -3e38f};
    struct Row {
        const char* name;
        bool bezier; // the command is a Bezier move (else a straight one)
        bool speed;  // a speed: refused below 0 and beyond the fastest, else taken
        std::function<bool(Client&, NavCommand*, float)> deliver;
    };
    const std::vector<Row> rows = {
        {"a straight move's speed over its length", false, true,
         [](Client& c, NavCommand* o, float v) { return deliverCall<NavCommandEasedRpcSetSpeed>(c, o, v, false); }},
        {"a straight move's speed per second", false, true,
         [](Client& c, NavCommand* o, float v) { return deliverCall<NavCommandEasedRpcSetSpeed>(c, o, v, true); }},
        {"a Bezier move's speed over its length", true, true,
         [](Client& c, NavCommand* o, float v) { return deliverCall<NavCommandEasedRpcSetSpeed>(c, o, v, false); }},
        {"a Bezier move's speed per second", true, true,
         [](Client& c, NavCommand* o, float v) { return deliverCall<NavCommandEasedRpcSetSpeed>(c, o, v, true); }},
        {"a command's duration", false, false,
         [](Client& c, NavCommand* o, float v) { return deliverCall<NavCommandRpcSetDuration>(c, o, double(v)); }},
        {"a path's vertex", true, false,
         [](Client& c, NavCommand* o, float v) {
             return deliverCall<NavBezierBaseRpcAddPathVertex>(c, o, v, v, v, -v);
         }},
        {"a path's vertex close to the last one", true, false,
         [](Client& c, NavCommand* o, float v) {
             return deliverCall<NavBezierBaseRpcAddPathVertex>(c, o, 200.0f + v, v, v, v);
         }},
    };
    for (const Row& row : rows) {
        for (const float value : extremes) {
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(value));
            startGame();
            frames(4);
            int32_t enemyUid = 0, commandUid = 0;
            StillTestTarget* enemy = nullptr;
            NavCommand* command = nullptr;
            {
                const RoleRunningScope serverCode(server);
                enemy = new StillTestTarget();
                server->registerObject(enemy, 0);
                enemy->rpcCreateNavigator();
                postReplicatePair(enemy);
                serverGame()->spareLayer->rpcAddChild(enemy);
                enemyUid = enemy->objectUID;
                if (row.bezier) {
                    auto* bezier = new NavBezierBase();
                    server->registerObject(bezier, 0);
                    postReplicatePair(bezier);
                    bezier->addPathVertex(0, 100, 0, 100, 0, 0);
                    bezier->addPathVertex(200, 0, 0, 0, -100, 0);
                    bezier->setSpeed(100.0f, false);
                    command = bezier;
                } else {
                    auto* straight = new NavGotoPoint();
                    server->registerObject(straight, 0);
                    postReplicatePair(straight);
                    straight->setup(100.0f, false, 200.0f, 0.0f, 0.0f);
                    command = straight;
                }
                commandUid = command->objectUID;
            }
            frames(2);
            auto* copy = dynamic_cast<NavCommand*>(client->objectMap[commandUid]);
            ASSERT_NE(copy, nullptr);
            const bool taken = row.deliver(*client, copy, value);
            EXPECT_EQ(taken, !row.speed || (value >= 0.0f && value <= NavCommandEased::kFastest));
            {
                const RoleRunningScope serverCode(server);
                enemy->navigator->addCommand(command); // started at once, the client's copy too
            }
            frames(taken ? 60 : 5);
            if (taken) {
                EXPECT_TRUE(copy->bStarted) << "the command ran on the client";
                auto* moved = dynamic_cast<GameObject*>(client->objectMap[enemyUid]);
                ASSERT_NE(moved, nullptr);
                EXPECT_TRUE(std::isfinite(moved->position.x) && std::isfinite(moved->position.y))
                    << moved->position.x << " " << moved->position.y;
            }
            session.reset();
        }
    }
    // A path grows no further than a state may carry (a state with more segments is refused).
    startGame();
    frames(4);
    auto* path = static_cast<NavBezierBase*>(clientCopyOfNew<NavBezierBase>());
    ASSERT_NE(path, nullptr);
    for (int32_t i = 0; i < BezierPath::kMaxWireSegments + 5; ++i)
        EXPECT_TRUE(deliverCall<NavBezierBaseRpcAddPathVertex>(*client, path, float(i), 0.0f, 1.0f, 0.0f));
    EXPECT_EQ(path->path.segments.size(), size_t(BezierPath::kMaxWireSegments));
    skipAudit = true; // the client's commands ran values its server never sent
}

} // namespace
