// A grid is invisible in play; under the game's debug bit it draws its lattice (a line from
// every knot to the next of its row and of its column), every knot as a point and its symbol
// on the first knot.
#include <gtest/gtest.h>

#include <vector>

#include "SceneryFixture.h"
#include "formations/Grid.h"
#include "plat/GraphicsEnums.h"
#include "plat/GraphicsRecorder.h"

namespace {

class GridDebugDrawingTest : public SceneryFixture {
protected:
    GridDebugDrawingTest() { resources.addResource(sprite(16.0f, 16.0f), u"editor_symbols:1"); }

    // The draws since `from`: (primitive type, primitive count).
    std::vector<std::pair<uint32_t, uint32_t>> drawsSince(size_t from) const {
        std::vector<std::pair<uint32_t, uint32_t>> out;
        const auto draws = recorder().commandsOf(plat::GfxCommand::Kind::DrawPrimitive);
        for (size_t i = from; i < draws.size(); ++i) out.emplace_back(draws[i]->a, draws[i]->c);
        return out;
    }
};

TEST_F(GridDebugDrawingTest, DrawsItsLatticeKnotsAndSymbolOnlyUnderTheDebugBit) {
    Grid grid;
    grid.local_setSize(3, 2, 120.0f, 60.0f);
    grid.local_rebuild();
    engine.flags = 0xFF & ~0x100;
    size_t before = drawCalls();
    grid.render();
    EXPECT_EQ(drawCalls(), before) << "invisible in play";

    engine.flags = 0x100;
    before = drawCalls();
    grid.render();
    const auto draws = drawsSince(before);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0], std::make_pair(plat::D3DPT_LINELIST, 4u + 3u)) << "2 x 2 along the rows, 3 down the columns";
    EXPECT_EQ(draws[1], std::make_pair(plat::D3DPT_POINTLIST, 6u));
    EXPECT_NE(draws[2].first, plat::D3DPT_POINTLIST) << "the symbol's sprite";
}

} // namespace
