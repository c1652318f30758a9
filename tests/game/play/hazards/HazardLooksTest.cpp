// What hazards and weapons show on the display side of a solo game over the generated data set
// (the looks need the loaded sprites): the heavy saucer's warning is a strip scrolling down the
// screen that lasts a second and goes at once with its saucer; the sphere barrier sheds nuts,
// screws and panels when a hit moves it to a deeper stage; the Corn Shotgun's shot throws a
// muzzle burst and sparks. The server shows none of them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "FixedScreenEngine.h"
#include "LoadedGameFixture.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "enemies/nav/Navigator.h"
#include "fx/BeamStrip.h"
#include "fx/BeamStripSkin.h"
#include "fx/particles/BurstEmitter.h"
#include "fx/particles/DebrisEmitterByKind.h"
#include "fx/particles/DebrisEmitterParticles.h"
#include "hazards/BarrierSphere.h"
#include "hazards/UfoPilot01.h"
#include "math/Angles.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "object/RoleClientScope.h"
#include "player/PlayerObject.h"
#include "render/Renderable.h"
#include "screen/ScreenEngine.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"
#include "weapons/Weapon.h"

namespace {


class HazardLooksTest : public LoadedGameFixture {
protected:
    void TearDown() override {
        session.reset();
        gameHooks() = savedHooks_;
        if (previousEngine_) ScreenEngine::install(previousEngine_);
        LoadedGameFixture::TearDown();
    }

    void startSession() {
        loadGame();
        previousEngine_ = ScreenEngine::installed();
        ScreenEngine::install(&screens_);
        savedHooks_ = gameHooks();
        installGameplay();
        gameHooks().createBackground = nullptr;
        // Only the objects the test makes: no story, no wave contents.
        gameHooks().createStoryOverlay = nullptr;
        gameHooks().bEmptyWaves = true;
        SoloSession::Options options;
        options.screenWidth = 800;
        options.screenHeight = 480;
        options.frameTime = 0.02;
        session = std::make_unique<SoloSession>(options, makeGameRoot);
        WString failure;
        ASSERT_TRUE(session->start(failure));
        ASSERT_TRUE(session->join());
        for (int i = 0; i < 500 && !(ship(session->server()) && ship(session->server())->currentWeapon()); ++i)
            session->run(1);
        ASSERT_NE(ship(session->server()), nullptr);
    }

    static GameController* game(NetRole* role) { return static_cast<MyRootObject*>(role->root)->gameController; }
    static PlayerObject* ship(NetRole* role) {
        auto* root = static_cast<MyRootObject*>(role->root);
        if (!root || root->players().empty()) return nullptr;
        return dynamic_cast<PlayerObject*>(root->players().at(0)->getShip());
    }
    template <class T> static std::vector<T*> childrenOf(QovBase* layer) {
        std::vector<T*> found;
        for (BasicLink* c = layer ? layer->firstChild : nullptr; c; c = c->next)
            if (auto* t = dynamic_cast<T*>(static_cast<QovBase*>(c)); t && !c->bDeleted) found.push_back(t);
        return found;
    }

    // A heavy saucer made as the waves make it, at (x, y); its number.
    int32_t placeSaucer(float x, float y) {
        Server* server = session->server();
        const RoleRunningScope serverCode(server);
        auto* e = new UfoPilot01();
        server->registerObject(e, 0);
        e->rpcCreateNavigator();
        postReplicatePair(e);
        e->navigator->setFixedTarget(x, y, 0, 0, nullptr);
        game(server)->spareLayer->rpcAddChild(e);
        return e->objectUID;
    }
    template <class T> static T* find(NetRole* role, int32_t uid) {
        auto it = role->objectMap.find(uid);
        return it == role->objectMap.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

    std::unique_ptr<SoloSession> session;

private:
    GameHooks savedHooks_;
    FixedScreenEngine screens_{0.02};
    ScreenEngine* previousEngine_ = nullptr;
};

TEST_F(HazardLooksTest, HeavySaucerWarningIsAStripDownTheScreenForASecondAndGoesWithItsSaucer) {
    startSession();
    if (HasFatalFailure()) return;
    const int32_t uid = placeSaucer(100.0f, 150.0f);
    session->run(2);
    auto warn = [&] {
        const RoleRunningScope serverCode(session->server());
        find<UfoPilot01>(session->server(), uid)->rpcAttack(100.0f, 150.0f, UfoPilot01::ATTACK_WARNING);
    };
    warn();
    session->run(1);
    EXPECT_TRUE(childrenOf<BeamStrip>(game(session->server())->underEnemyLayer).empty()) << "the clients' only";
    std::vector<BeamStrip*> shown = childrenOf<BeamStrip>(game(session->client())->underEnemyLayer);
    ASSERT_EQ(shown.size(), 1u);
    BeamStrip* strip = shown[0];
    EXPECT_EQ(strip->color, 0xff0080ffu);
    EXPECT_FLOAT_EQ(strip->strip()->length, 480.0f) << "the screen's height";
    EXPECT_NEAR(strip->rotation.z, -kAnglePi / 2, 1e-6f) << "down the screen";
    EXPECT_NEAR(strip->position.x, 100.0f, 0.1f);
    EXPECT_NEAR(strip->position.y, 150.0f, 0.1f);
    const float scroll = strip->strip()->scroll;
    session->run(10);
    EXPECT_NE(strip->strip()->scroll, scroll) << "it scrolls";
    session->run(45);
    EXPECT_TRUE(childrenOf<BeamStrip>(game(session->client())->underEnemyLayer).empty()) << "gone after a second";

    // A second warning goes with its saucer before its second is over.
    warn();
    session->run(1);
    ASSERT_EQ(childrenOf<BeamStrip>(game(session->client())->underEnemyLayer).size(), 1u);
    {
        const RoleRunningScope serverCode(session->server());
        find<UfoPilot01>(session->server(), uid)->bDeleted = true;
    }
    session->run(3);
    EXPECT_EQ(find<UfoPilot01>(session->client(), uid), nullptr);
    EXPECT_TRUE(childrenOf<BeamStrip>(game(session->client())->underEnemyLayer).empty());
}

TEST_F(HazardLooksTest, SphereBarrierShedsNutsScrewsAndPanelsAtADeeperStage) {
    startSession();
    if (HasFatalFailure()) return;
    Client* client = session->client();
    const RoleRunningScope clientCode(client);
    QovBase* effects = game(client)->impactLayer;
    const size_t before = childrenOf<DebrisEmitterByKind>(effects).size();
    BarrierSphere sphere;
    sphere.position = V3(-100.0f, 50.0f, 0.0f);
    sphere.onDamageStageChanged();
    std::vector<DebrisEmitterByKind*> debris = childrenOf<DebrisEmitterByKind>(effects);
    ASSERT_EQ(debris.size(), before + 1);
    const Skin* metal[3] = {DebrisEmitterByKind::skinOfKind(0), DebrisEmitterByKind::skinOfKind(1),
                            DebrisEmitterByKind::skinOfKind(2)};
    int pieces = 0;
    for (BasicLink* c = debris.back()->firstChild; c; c = c->next, ++pieces) {
        const Skin* skin = static_cast<Renderable*>(static_cast<QovBase*>(c))->pSkin;
        EXPECT_TRUE(skin == metal[0] || skin == metal[1] || skin == metal[2]) << "a nut, a screw or a panel";
    }
    EXPECT_EQ(pieces, 6);
    EXPECT_FALSE(childrenOf<DebrisEmitterParticles>(effects).empty()) << "sparks at high detail";
}

TEST_F(HazardLooksTest, CornShotgunShotThrowsAMuzzleBurstOnTheClientOnly) {
    startSession();
    if (HasFatalFailure()) return;
    {
        const RoleRunningScope serverCode(session->server());
        ship(session->server())->setWeapon(12, 5);
    }
    session->run(2);
    const size_t before = childrenOf<BurstEmitter>(game(session->client())->impactLayer).size();
    {
        const RoleRunningScope serverCode(session->server());
        const RoleClientScope serverOnly;
        ship(session->server())->currentWeapon()->fireAt(0.0f, -100.0f, 0.0f, kAnglePi / 2);
    }
    EXPECT_TRUE(childrenOf<BurstEmitter>(game(session->server())->impactLayer).empty());
    session->run(1);
    EXPECT_EQ(childrenOf<BurstEmitter>(game(session->client())->impactLayer).size(), before + 1);
    EXPECT_TRUE(childrenOf<BurstEmitter>(game(session->server())->impactLayer).empty());
}

} // namespace
