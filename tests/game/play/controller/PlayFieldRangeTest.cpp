// The play field's sides travel in a joiner's state with a declared range; every side at an
// edge of that range is taken by a joining client, as by the host's own, and the game plays on
// it on every side.
#include <gtest/gtest.h>

#include <string>

#include "PlayFixture.h"

namespace {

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
