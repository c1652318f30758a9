// The play field's sides travel in a joiner's state with a declared range; every side at an
// edge of that range is taken by a joining client, as by the host's own, and the game plays on
// it on every side: what each side measures from the field (the visible area, the ship's area
// and its margin, the lower border, the pixel scale, the ships' places) is a number, and no
// area's edges have crossed (a side of one pixel has no whole half; a field lower than the
// ship's borders has no room between them).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "PlayFixture.h"
#include "world/GameObject.h"

namespace {

void expectOrderedArea(const float* area, const char* name) {
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(area[i])) << name << "[" << i << "] " << area[i];
    EXPECT_LE(area[0], area[2]) << name << ": left and right have crossed";
    EXPECT_LE(area[3], area[1]) << name << ": bottom and top have crossed";
}

void expectMeasurableField(NetRole& side, const char* name) {
    SCOPED_TRACE(name);
    const GameController* game = static_cast<MyRootObject*>(side.root)->gameController.get();
    ASSERT_NE(game, nullptr);
    expectOrderedArea(game->visibleArea, "visibleArea");
    expectOrderedArea(game->shipArea, "shipArea");
    expectOrderedArea(game->shipAreaMargin, "shipAreaMargin");
    expectOrderedArea(game->extendedArea, "extendedArea");
    EXPECT_LT(game->visibleArea[0], game->visibleArea[2]) << "a field has a width";
    EXPECT_LT(game->visibleArea[3], game->visibleArea[1]) << "a field has a height";
    EXPECT_TRUE(std::isfinite(game->getLowerBorderY()));
    const float scale = PlayerInfo::pixelScale(game);
    EXPECT_TRUE(std::isfinite(scale) && scale > 0.0f) << scale;
    for (PlayerInfo* player : static_cast<MyRootObject*>(side.root)->players()) {
        if (auto* ship = dynamic_cast<GameObject*>(player->getShip())) {
            EXPECT_TRUE(std::isfinite(ship->position.x) && std::isfinite(ship->position.y))
                << "player " << player->playerNumber << "'s ship at " << ship->position.x << ", " << ship->position.y;
        }
    }
}

struct FieldSides {
    int32_t width;
    int32_t height;
};
void PrintTo(const FieldSides& f, std::ostream* out) { *out << f.width << "x" << f.height; }

class PlayFieldRangeTest : public PlayFixture, public ::testing::WithParamInterface<FieldSides> {};

TEST_P(PlayFieldRangeTest, AFieldAtAnEdgeOfItsRangeIsTakenByAJoiner) {
    screenWidth = GetParam().width;
    screenHeight = GetParam().height;
    startGame(NetHost::GAME_LAN, 0);
    if (HasFatalFailure()) return;
    ASSERT_EQ(serverGame()->playFieldWidth, GetParam().width);
    ASSERT_EQ(serverGame()->playFieldHeight, GetParam().height);
    frames(20);
    late = join();
    for (int i = 0; i < 100 && late->bFirstMessage && late->quitReason == NetRole::QUIT_NONE; ++i) frame();
    ASSERT_EQ(late->quitReason, NetRole::QUIT_NONE) << testUtf8(late->getQuitReasonText());
    ASSERT_FALSE(late->bFirstMessage);
    const GameController* joined = rootOf(*late)->gameController.get();
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(joined->playFieldWidth, GetParam().width);
    EXPECT_EQ(joined->playFieldHeight, GetParam().height);
    frames(60);
    EXPECT_EQ(late->quitReason, NetRole::QUIT_NONE);
    expectMeasurableField(*server, "server");
    expectMeasurableField(*client, "client");
    expectMeasurableField(*late, "joiner");
}

INSTANTIATE_TEST_SUITE_P(Edges, PlayFieldRangeTest,
                         ::testing::Values(FieldSides{GameController::kLeastFieldSide, 480},
                                           FieldSides{GameController::kMostFieldSide, 480},
                                           FieldSides{800, GameController::kLeastFieldSide},
                                           FieldSides{800, GameController::kMostFieldSide},
                                           FieldSides{GameController::kLeastFieldSide, GameController::kLeastFieldSide},
                                           FieldSides{GameController::kMostFieldSide, GameController::kMostFieldSide}),
                         [](const ::testing::TestParamInfo<FieldSides>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
