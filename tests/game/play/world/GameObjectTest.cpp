// Game objects in a running game: the server's crash test against the enemy circles, points by
// difficulty, the replicated base state and the sounds that only the showing side plays.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayFixture.h"
#include "object/QovBaseRpc.h"
#include "object/RoleClientScope.h"
#include "screens/ObjectReference.h"
#include "wire/Packet.h"
#include "world/CollisionCircle.h"
#include "world/GameObject.h"

namespace {

class CrashRecorder : public GameObject {
public:
    void onCrashCollision(CollisionCircle* own, CollisionCircle* other) override {
        crashes.push_back({own, other});
    }
    std::vector<std::pair<CollisionCircle*, CollisionCircle*>> crashes;
};

class GameObjectTest : public PlayFixture {
protected:
    // A game object of the server with one circle of radius 10, moved this frame from
    // (fromX, fromY) to (x, y); registered and hung in waveLayerB on every side.
    template <class T = GameObject> T* objectAt(float fromX, float fromY, float x, float y) {
        GameController* game = serverGame();
        auto* object = new T();
        server->registerObject(object, 0);
        game->waveLayerB->rpcAddChild(object);
        auto* circle = new CollisionCircle();
        server->registerObject(circle, 0);
        object->rpcAddCollisionCircle(circle);
        object->setPosition(fromX, fromY, 0.0f);
        circle->setup(object, 0.0f, 0.0f, 0.0f, 10.0f);
        circle->lastUpdateFrame = -2; // the move below starts a new frame for the circle
        object->setPosition(x, y, 0.0f);
        return object;
    }
    static CollisionCircle* circleOf(GameObject* o) { return static_cast<CollisionCircle*>(o->collisionCircles.firstChild); }
};

TEST_F(GameObjectTest, CrashTestReportsTheFirstEnemyHitPerCircle) {
    startGame();
    frames(3);
    {
        const RoleRunningScope serverCode(server);
        const RoleClientScope serverOnly;
        GameController* game = serverGame();
        ASSERT_NE(game, nullptr);
        // The ship sweeps from (0, -200) to (0, 200) through everything on the y axis.
        auto* ship = objectAt<CrashRecorder>(0, -200, 0, 200);
        GameObject* disabled = objectAt(0, -100, 0, -100);
        GameObject* dormant = objectAt(0, -50, 0, -50);
        GameObject* offScreen = objectAt(0, 0, 0, 0);
        GameObject* first = objectAt(0, 50, 0, 50);
        GameObject* second = objectAt(0, 100, 0, 100);
        for (GameObject* o : {disabled, dormant, offScreen, first, second}) o->getCollisionCircles(&game->enemyCircles);
        for (GameObject* o : {disabled, dormant, first, second}) circleOf(o)->bOnScreen = true;
        circleOf(disabled)->bEnabled = false;
        dormant->bDormant = true;
        circleOf(offScreen)->bOnScreen = false;

        ship->checkCrashCollisions();
        ASSERT_EQ(ship->crashes.size(), 1u);
        EXPECT_EQ(ship->crashes[0].first, circleOf(ship));
        EXPECT_EQ(ship->crashes[0].second, circleOf(first));

        // A disabled own circle reports nothing.
        ship->crashes.clear();
        circleOf(ship)->bEnabled = false;
        ship->checkCrashCollisions();
        EXPECT_TRUE(ship->crashes.empty());
        game->enemyCircles.destroyChildren();
    }
    frames(3);
}

TEST_F(GameObjectTest, CrashTestIsTheServersAlone) {
    startGame();
    frames(3);
    const RoleRunningScope clientCode(client);
    GameObject object;
    EXPECT_FATAL(object.checkCrashCollisions(), u"Assertion failed.");
}

TEST_F(GameObjectTest, FinalPointsGrowWithDifficulty) {
    startGame();
    frames(3);
    const RoleRunningScope serverCode(server);
    const int32_t expected[3] = {100, 300, 900};
    for (int32_t d = 0; d < 3; ++d) {
        serverGame()->difficulty = d;
        EXPECT_EQ(GameObject::calcFinalPoints(100), expected[d]) << d;
    }
    serverGame()->difficulty = 3;
    EXPECT_FATAL(GameObject::calcFinalPoints(100), u"Assertion failed.");
    {
        // Reached from a peer's message, the difficulty out of range refuses the message.
        const RPC::PeerInputScope peerInput;
        EXPECT_EQ(GameObject::calcFinalPoints(100), 100);
        EXPECT_TRUE(peerInput.refused());
    }
    serverGame()->difficulty = 0;
}

TEST(GameObjectStateTest, ReadingSideDropsWhatIsNotSent) {
    GameObject sent;
    sent.position = V3(12.5f, -7.25f, 99.0f);
    sent.rotation = V3(1.0f, 2.0f, 0.5f);
    sent.scale = V3(2.0f, 3.0f, 4.0f);
    sent.direction = 1.0f;
    sent.bDormant = true;
    Packet packet;
    sent.netSerializeState(&packet);
    ASSERT_FALSE(packet.hasError());

    packet.rewindToRead();
    Packet& reading = packet;
    GameObject received;
    received.position.z = 5.0f;
    received.rotation = V3(3.0f, 3.0f, 0.0f);
    received.scale.z = 7.0f;
    received.netSerializeState(&reading);
    ASSERT_FALSE(reading.hasError());
    EXPECT_FLOAT_EQ(received.position.x, 12.5f);
    EXPECT_FLOAT_EQ(received.position.y, -7.25f);
    EXPECT_EQ(received.position.z, 0.0f);
    EXPECT_EQ(received.rotation.x, 0.0f);
    EXPECT_EQ(received.rotation.y, 0.0f);
    EXPECT_FLOAT_EQ(received.rotation.z, 0.5f);
    EXPECT_EQ(received.scale.z, 1.0f);
    EXPECT_TRUE(received.bDormant);
    EXPECT_NEAR(received.directionVector.x, std::cos(1.0f), 1e-3f);
}

// A peer's state may put only circles in an object's circle list: a joiner whose snapshot
// holds anything else there refuses it and leaves the game, instead of testing hits against an
// object that is no circle. An extra circle in the list is taken as it comes.
TEST_F(GameObjectTest, ACircleListFromAPeerHoldsOnlyCircles) {
    startGame();
    frames(4);
    GameObject* object = nullptr;
    QovBase* strangers[2] = {nullptr, nullptr};
    {
        const RoleRunningScope serverCode(server);
        object = objectAt(0.0f, 0.0f, 0.0f, 0.0f);
        strangers[0] = new CollisionCircle();
        strangers[1] = new QovBase();
        for (QovBase* stranger : strangers) server->registerObject(stranger, 0);
    }
    frames(2);
    for (int kind = 0; kind < 2; ++kind) {
        // Slipped into the list on the server alone, as a forged state would carry it.
        object->collisionCircles.addChild(strangers[kind]);
        std::unique_ptr<PlayClient> joiner = join();
        for (int i = 0; i < 40; ++i) {
            frame();
            joiner->tick(session->time(), PlayFixture::kFrame);
        }
        const bool joined = joiner->countNodes() > 0 && !joiner->bFirstMessage;
        EXPECT_EQ(joined, kind == 0) << (kind == 0 ? "a circle" : "a plain object");
        object->collisionCircles.removeChild(strangers[kind]);
        joiner.reset();
        frames(2);
    }
    EXPECT_TRUE(client->countNodes() > 0) << "the session's client plays on";
    skipAudit = true; // the server's list was forged behind the audit's back
}

TEST_F(GameObjectTest, SoundsPlayOnlyWhereTheGameIsShown) {
    startGame();
    frames(3);
    {
        const RoleRunningScope serverCode(server);
        EXPECT_FALSE(soundsPlayHere());
    }
    {
        const RoleRunningScope clientCode(client);
        EXPECT_TRUE(soundsPlayHere());
        client->bSecondLocalClient = true;
        EXPECT_FALSE(soundsPlayHere());
        client->bSecondLocalClient = false;
    }
    EXPECT_FALSE(soundsPlayHere()) << "no role runs";
}

} // namespace
