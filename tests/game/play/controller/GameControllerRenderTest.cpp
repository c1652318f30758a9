// The game's drawing: without the game's debug bit exactly the four screens in their order;
// with it the level view, the collision circles, the statistics table (only where the running
// side is not a client) and the play-field rectangles; the second local player's controller
// draws only its HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SceneryFixture.h"
#include "controller/GameController.h"
#include "object/RunningRole.h"
#include "plat/GraphicsEnums.h"
#include "screen/ContextBlender.h"
#include "screens/ObjectReference.h"
#include "world/CollisionCircle.h"
#include "world/GameObject.h"
#include "world/CameraOnlyLevel.h"

namespace {

std::vector<std::string>* renderLog = nullptr;

// A screen that notes when it is drawn.
class NamedScreen : public Context {
public:
    explicit NamedScreen(std::string n) : name(std::move(n)) {}
    void render() override { renderLog->push_back(name); }
    std::string name;
};

// The level's view notes itself like the screens.
class ViewLevel : public CameraOnlyLevel {
public:
    void renderView() override { renderLog->push_back("level"); }
};

class GameControllerRenderTest : public SceneryFixture {
protected:
    GameControllerRenderTest() {
        renderLog = &log;
        game = std::make_unique<GameController>();
        game->contextBackground = new NamedScreen("background");
        game->contextGame = new ContextBlender();
        game->contextScenery = new NamedScreen("scenery");
        game->contextHud = new NamedScreen("hud");
        for (Context* c : {game->contextBackground, static_cast<Context*>(game->contextGame), game->contextScenery,
                           game->contextHud})
            game->addChild(c);
        // The blender's own render is replaced by a note through a child.
        game->contextGame->addChild(new NamedObject("game"));
        const float area[4] = {-400.0f, 240.0f, 400.0f, -240.0f};
        std::copy(area, area + 4, game->visibleArea);
        std::copy(area, area + 4, game->shipArea);
        std::copy(area, area + 4, game->shipAreaMargin);
        std::copy(area, area + 4, game->extendedArea);
    }
    ~GameControllerRenderTest() override {
        circleOwners.clear();
        game.reset();
        renderLog = nullptr;
    }

    class NamedObject : public QovBase {
    public:
        explicit NamedObject(std::string n) : name(std::move(n)) {}
        void render() override { renderLog->push_back(name); }
        std::string name;
    };

    // A circle owned by a game object, referenced from a circle list.
    void addCircle(QovBase& list) {
        circleOwners.push_back(std::make_unique<GameObject>());
        auto* circle = new CollisionCircle();
        circleOwners.back()->collisionCircles.addChild(circle);
        circle->local_setup(circleOwners.back().get(), 0.0f, 0.0f, 0.0f, 10.0f);
        list.addChild(new ObjectReference(circle));
    }
    size_t textsStartingWith(const std::string& prefix) const {
        return size_t(std::count_if(drawn.begin(), drawn.end(),
                                    [&](const DrawnText& t) { return t.text.rfind(prefix, 0) == 0; }));
    }

    std::vector<std::string> log;
    std::unique_ptr<GameController> game;
    std::vector<std::unique_ptr<GameObject>> circleOwners;
};

TEST_F(GameControllerRenderTest, WithoutTheDebugBitExactlyTheFourScreensInOrder) {
    addCircle(game->enemyCircles);
    game->level = std::make_unique<ViewLevel>();
    engine.flags = 0xFF; // every other debug bit changes nothing here
    const size_t before = drawCalls();
    game->renderContents();
    EXPECT_EQ(log, (std::vector<std::string>{"background", "game", "scenery", "hud"}));
    EXPECT_EQ(drawCalls(), before) << "nothing drawn besides the screens";
    EXPECT_TRUE(drawn.empty());
}

TEST_F(GameControllerRenderTest, DebugBitAddsCirclesTableAndRectanglesOffTheClients) {
    addCircle(game->enemyCircles);
    addCircle(game->playerCircles);
    game->playerCircles.addChild(new ObjectReference(nullptr)); // a circle that has gone
    game->waveStats.score = -5;
    game->planetStats.shotsFired = 7;
    game->gameStats.satelliteShotsFired = 9;
    engine.flags = 0x100;
    const size_t before = drawCalls();
    game->renderContents();

    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
              (std::vector<std::string>{"background", "game", "scenery", "hud"}));
    EXPECT_EQ(std::find(log.begin(), log.end(), "level"), log.end()) << "no level, no level view";
    EXPECT_EQ(textsStartingWith("camera speed"), 0u);
    // Two circles, five outlines and the lower band.
    EXPECT_EQ(drawCalls() - before, 2u + 5u + 1u);

    // The table: 19 lines in three columns, column by column, 10 units apart.
    ASSERT_EQ(drawn.size(), 57u);
    EXPECT_EQ(drawn[0].text, "score: -5");
    EXPECT_EQ(drawn[18].text, "satelliteShotsFired: 0");
    EXPECT_FLOAT_EQ(drawn[18].y, -180.0f);
    EXPECT_EQ(drawn[19 + 1].text, "7");
    EXPECT_FLOAT_EQ(drawn[19 + 1].x, -50.0f);
    EXPECT_EQ(drawn[38 + 18].text, "9");
    EXPECT_FLOAT_EQ(drawn[38 + 18].x, -100.0f);
}

TEST_F(GameControllerRenderTest, DebugBitWithALevelDrawsItsViewAndTheRailSpeed) {
    game->level = std::make_unique<ViewLevel>();
    game->railSpeed = 25.0f;
    game->railAcceleration = 12.5f;
    engine.flags = 0x100;
    game->renderContents();
    EXPECT_NE(std::find(log.begin(), log.end(), "level"), log.end());
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].text, "camera speed: 25.0, accel: 12.5");
}

// A client side for the drawing: only which side runs matters here.
class RenderClientSide : public RunningRole {
public:
    void netDelete(QovBase*) override {}
    bool isServerSide() const override { return false; }
    void registerObject(QovBase*, int32_t) override {}
    void unregisterTree(QovBase*) override {}
};

TEST_F(GameControllerRenderTest, OnAClientTheTableIsLeftOutAndTheSideFlagsAreKept) {
    addCircle(game->enemyCircles);
    engine.flags = 0x100;
    RenderClientSide client;
    client.bExecutesOnClient = true;
    RunningRole::setRunning(&client);
    const size_t before = drawCalls();
    game->renderContents();
    RunningRole::setRunning(nullptr);
    EXPECT_TRUE(drawn.empty()) << "no statistics table on a client";
    EXPECT_EQ(drawCalls() - before, 1u + 5u + 1u) << "the circle, the outlines and the band";
    EXPECT_TRUE(client.bExecutesOnClient);
}

} // namespace
