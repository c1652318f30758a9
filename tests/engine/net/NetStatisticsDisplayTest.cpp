// The network statistics display: drawn only under debug flag 0x200, its lines stepping down
// by their gaps from 150 units right of the given position, and the traffic graphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FatalTrap.h"
#include "LoopbackAddress.h"
#include "NetTestWorld.h"
#include "RecordingDevice.h"
#include "ReplicaGame.h"
#include "StubEngine.h"
#include "font/FontQuad.h"
#include "net/NetConnection.h"
#include "plat/Graphics.h"
#include "plat/GraphicsRecorder.h"
#include "render/VertexBuffer.h"
#include "render/device/RenderDevice.h"

namespace {

struct DrawnLine {
    float x;
    float y;
    std::string text;
};

class NetStatisticsDisplay : public ::testing::Test {
protected:
    NetStatisticsDisplay() {
        RenderDevice::install(&engine);
        FontQuad::setDrawObserverForTesting([this](float x, float y, float, uint32_t, uint32_t, const WString& text) {
            drawn.push_back({x, y, testUtf8(text)});
        });
        server.connection = new NetConnection(kLocalhost);
        server.bOwnsConnection = true;
        server.start();
    }
    ~NetStatisticsDisplay() override {
        FontQuad::setDrawObserverForTesting(nullptr);
        RenderDevice::install(nullptr);
    }

    size_t lineStrips() const {
        size_t count = 0;
        for (const plat::GfxCommand* c :
             plat::GraphicsRecorder::get().commandsOf(plat::GfxCommand::Kind::DrawPrimitive))
            if (c->a == plat::D3DPT_LINESTRIP) ++count;
        return count;
    }

    NetTestWorld world;
    StubEngine engine;
    RecordingDevice recording;
    ReplicaServer server;
    FontQuad font;
    std::vector<DrawnLine> drawn;
};

TEST_F(NetStatisticsDisplay, NothingWithoutTheDebugBit) {
    engine.flags = 0x1FF;
    server.renderStatistics(-400.0f, 240.0f, 0.0f, &font);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(lineStrips(), 0u);
}

TEST_F(NetStatisticsDisplay, LinesStepDownByTheirGaps) {
    engine.flags = 0x200;
    server.renderStatistics(-400.0f, 240.0f, 0.0f, &font);
    const std::vector<NetRole::StatisticsLine> expected = server.getStatisticsLines();
    ASSERT_EQ(drawn.size(), expected.size());
    float y = 240.0f;
    for (size_t i = 0; i < drawn.size(); ++i) {
        y -= float(expected[i].gap);
        EXPECT_EQ(drawn[i].x, -250.0f) << drawn[i].text;
        EXPECT_EQ(drawn[i].y, y) << drawn[i].text;
    }
    EXPECT_EQ(drawn[0].text, "QOV (tick/render)");
    EXPECT_EQ(drawn[0].y, 220.0f);
    EXPECT_EQ(drawn[1].y, 210.0f);
    size_t nodes = 0;
    while (nodes < drawn.size() && drawn[nodes].text != "--- 0 NODES ---") ++nodes;
    ASSERT_LT(nodes + 1, drawn.size());
    EXPECT_EQ(drawn[nodes + 1].text, "  -- inQready 0");
    EXPECT_EQ(drawn[nodes + 1].y, drawn[nodes].y - 10.0f);
}

TEST_F(NetStatisticsDisplay, GraphsOverQuietRecordsLieFlatOnTheZeroLine) {
    NetConnection& connection = *server.connection;
    connection.statsRecords.clear();
    for (int i = 0; i < 3; ++i) connection.statsRecords.push_back(std::make_unique<StatsBucket>(double(i)));
    EXPECT_FLOAT_EQ(connection.graphLargest(&StatsBucket::bytesIn) * 1.25f, 0.00125f);

    plat::GraphicsRecorder::get().reset();
    engine.flags = 0x200;
    server.renderStatistics(-400.0f, 240.0f, 0.0f, &font);
    // Each graph: its outline and its line strip.
    EXPECT_EQ(lineStrips(), 6u);
    const float bottom = -240.0f;
    std::vector<std::string> titles;
    for (const DrawnLine& line : drawn)
        if (line.y == bottom + 2.0f) titles.push_back(line.text + "@" + std::to_string(int(line.x)));
    EXPECT_EQ(titles,
              (std::vector<std::string>{"0@-201", "bytes in@-250", "0@-101", "bytes out@-150", "0@-1", "resends@-50"}))
        << "the last complete second's value stands on its (middle) point, on the zero line";
    const plat::GfxCommand* strip = nullptr;
    for (const plat::GfxCommand* c : plat::GraphicsRecorder::get().commandsOf(plat::GfxCommand::Kind::DrawPrimitive))
        if (c->a == plat::D3DPT_LINESTRIP && c->vertices.size() == 3) {
            strip = c;
            break;
        }
    ASSERT_NE(strip, nullptr);
    for (const Vertex& v : strip->vertices) EXPECT_EQ(v.y, bottom + 2.0f);
    EXPECT_EQ(strip->vertices.front().x, -250.0f);
    EXPECT_EQ(strip->vertices.back().x, -152.0f);
}

} // namespace
