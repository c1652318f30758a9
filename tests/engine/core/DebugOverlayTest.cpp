// The frame's debug displays: the text lines chosen by the debug bits, placed from the top
// left of the console's view one font height apart, with the draw counts as they stood
// before the console drew; the frame-time and memory graphs at the bottom right.
#include <regex>
#include <string>
#include <vector>

#include "GraphicsTestFixture.h"
#include "base/ResidentBytes.h"
#include "base/Text.h"
#include "camera/Camera.h"
#include "core/Console.h"
#include "font/FontGDI.h"
#include "image/MemoryImageFile.h"
#include "object/QovBase.h"
#include "render/FrameRoot.h"

namespace {

struct DrawnText {
    float x, y;
    uint32_t colour, flags;
    std::string text;
};

// A root whose render leaves known draw counts behind.
class CountingRoot : public FrameRoot {
public:
    void managedTick(double, double) override {}
    void managedRender() override {
        qov->frameStats.renderCalls = 7;
        qov->frameStats.renderablesDrawn = 5;
        qov->frameStats.verticesDrawn = 120;
        qov->frameStats.vbufferWrites = 3;
        qov->frameStats.visualUpdates = 2;
        qov->frameStats.xformUpdates = 4;
        qov->frameStats.collisionTests = 9;
    }
    QovBase* rootObject() override { return &root_; }

private:
    QovBase root_;
};

class DebugOverlayTest : public GraphicsTestFixture {
protected:
    DebugOverlayTest() {
        FontGDI::setDrawObserverForTesting(
            [this](float x, float y, float, uint32_t colour, uint32_t flags, const WString& text) {
                drawn.push_back({x, y, colour, flags, wstringToUtf8(text)});
            });
        start("", "[Qov]\r\ndebugCode=31862\r\n");
    }
    ~DebugOverlayTest() override {
        FontGDI::setDrawObserverForTesting(nullptr);
        residentTextureBytes = savedTextureBytes_;
    }

    // left, top, right, bottom of the console's view at depth 0.
    std::vector<float> view() const {
        float rect[4];
        qov->pConsole->camera->getViewRect(rect, 0.0f);
        return {rect[0], rect[1], rect[2], rect[3]};
    }

    std::vector<DrawnText> drawn;

private:
    int32_t savedTextureBytes_ = residentTextureBytes;
};

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

TEST_F(DebugOverlayTest, TextLinesRunDownFromTheTopLeftWithTheCountsFromBeforeTheConsole) {
    CountingRoot root;
    const MemoryImageFile decoded(32, 32); // an image held while the frame draws
    qov->pConsole->bOpen = true;           // its own text adds to the counters after the screens drew
    qov->debugLevel = 0x3;
    qov->frame(&root);

    std::vector<DrawnText> lines;
    for (const DrawnText& d : drawn)
        if (!startsWith(d.text, ">")) lines.push_back(d);
    // frame, clock, timings, counts, resident, input, 4 buttons, 4 controllers; no pointers.
    ASSERT_EQ(lines.size(), 14u);
    const std::vector<float> rect = view();
    const float height = float(qov->pFontGDI->heightPixels);
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_FLOAT_EQ(lines[i].x, rect[0]);
        EXPECT_FLOAT_EQ(lines[i].y, rect[1] - height * float(i));
        EXPECT_EQ(lines[i].colour, 0xFFFFFFFFu);
        EXPECT_EQ(lines[i].flags, 0u);
    }
    EXPECT_TRUE(startsWith(lines[0].text, "frame: fps=")) << lines[0].text;
    EXPECT_TRUE(startsWith(lines[1].text, "global clock: ")) << lines[1].text;
    EXPECT_TRUE(startsWith(lines[2].text, "tick(")) << lines[2].text;
    EXPECT_EQ(lines[3].text, "5/7 renderables, 120 vertices, 3 vbuffer writes, 2 update visuals, 4 invXforms, "
                             "9 collisions");
    // The console's text cache texture joins the figure while the frame draws; the image held
    // counts among the decoded images.
    EXPECT_GE(residentImageBytes, 32 * 32 * 4);
    EXPECT_TRUE(
        std::regex_match(lines[4].text, std::regex("resident: [0-9]+K textures \\([0-9]+ used: [0-9]+K\\), " +
                                                   std::to_string(residentImageBytes / 1024) +
                                                   "K memoryimagefiles, 0K sounds, 0K streams, 0K memoryfiles\\.")))
        << lines[4].text;
    EXPECT_TRUE(startsWith(lines[5].text, "inputMode ")) << lines[5].text;
    EXPECT_EQ(lines[6].text, "button:    |   "); // six empty marks
    EXPECT_EQ(lines[10].text, "joystick 0: (0.000,0.000) buttonPresses: ");
    EXPECT_EQ(lines[13].text, "joystick 3: (0.000,0.000) buttonPresses: ");
}

TEST_F(DebugOverlayTest, EachBitChoosesItsDisplaysAndNothingDrawsAtZero) {
    struct Case {
        int32_t level;
        size_t texts; // lines of text and graph labels
        size_t strips;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0x1, 1, 0}, Case{0x2, 13, 0}, Case{0x4, 6, 5}}) {
        SCOPED_TRACE(c.level);
        drawn.clear();
        qov->debugLevel = c.level;
        recorder().commands.clear();
        qov->frame(nullptr);
        EXPECT_EQ(drawn.size(), c.texts);
        // Without screens every stamp is still taken: no share of the frame is negative.
        for (const DrawnText& d : drawn) {
            if (startsWith(d.text, "tick(")) {
                EXPECT_EQ(d.text.find('-'), std::string::npos) << d.text;
            }
        }
        size_t strips = 0;
        for (const plat::GfxCommand* draw : recorder().commandsOf(plat::GfxCommand::Kind::DrawPrimitive))
            if (draw->a == plat::D3DPT_LINESTRIP && draw->vertices.size() == 512) ++strips;
        EXPECT_EQ(strips, c.strips);
    }
}

TEST_F(DebugOverlayTest, TheMemoryGraphHalvesItsScaleUntilTheTotalFitsUnderTheTop) {
    qov->debugLevel = 0x4;
    const std::vector<float> rect = view();
    const float viewHeight = rect[1] - rect[3];
    // Enough texture memory that 16 units per megabyte would reach far above the top.
    const int32_t megabytes = int32_t(viewHeight / 16.0f) * 3 + 1;
    residentTextureBytes = megabytes * 1048576;
    recorder().commands.clear();
    qov->frame(nullptr);

    std::vector<const plat::GfxCommand*> strips;
    for (const plat::GfxCommand* draw : recorder().commandsOf(plat::GfxCommand::Kind::DrawPrimitive))
        if (draw->a == plat::D3DPT_LINESTRIP && draw->vertices.size() == 512) strips.push_back(draw);
    ASSERT_EQ(strips.size(), 5u);
    // Strip 0 is the frame time; strip 1 the textures, newest point at the right edge.
    const plat::Vertex& newest = strips[1]->vertices[0];
    EXPECT_FLOAT_EQ(newest.x, rect[2]);
    float scale = 16.0f;
    while (rect[3] + float(megabytes) * scale > rect[1]) scale *= 0.5f;
    EXPECT_LT(scale, 16.0f);
    EXPECT_FLOAT_EQ(newest.y, rect[3] + float(megabytes) * scale);
    EXPECT_LE(newest.y, rect[1]);
    EXPECT_FLOAT_EQ(strips[1]->vertices[511].x, rect[2] - 511.0f);

    bool totalLabel = false;
    for (const DrawnText& d : drawn) {
        if (d.text == "tex " + std::to_string(megabytes) + ".0") {
            EXPECT_EQ(d.flags, 9u);
            EXPECT_EQ(d.colour, 0x8000FF00u);
        }
        if (d.text == std::to_string(megabytes) + ".0MB") {
            totalLabel = true;
            EXPECT_EQ(d.flags, 0x28u);
            EXPECT_EQ(d.colour, 0xFF00FF00u);
        }
    }
    EXPECT_TRUE(totalLabel);
}

TEST_F(DebugOverlayTest, GraphLabelsStayInsideTheViewWithoutPrintingOverEachOther) {
    qov->debugLevel = 0x4;
    const std::vector<float> rect = view();
    const float height = float(qov->pFontGDI->heightPixels);
    struct Case {
        const char* name;
        int32_t textureBytes;
    } cases[] = {{"no memory: every strip at the bottom", 0},
                 {"a small figure", 1048576 / 8},
                 {"the strips reach the top", int32_t((rect[1] - rect[3]) / 16.0f) * 3 * 1048576}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        residentTextureBytes = c.textureBytes;
        drawn.clear();
        qov->frame(nullptr);
        ASSERT_EQ(drawn.size(), 6u); // frame time, four strips, total
        struct Box {
            float left, bottom, right, top;
        };
        std::vector<Box> boxes;
        for (const DrawnText& d : drawn) {
            const float width = qov->pFontGDI->measureText(utf8ToWString(d.text)).width;
            const float left = (d.flags & 0x8) ? d.x - width : d.x;
            const float bottom = (d.flags & 0x20) ? d.y : d.y - height;
            boxes.push_back({left, bottom, left + width, bottom + height});
            EXPECT_GE(left, rect[0]) << d.text;
            EXPECT_LE(left + width, rect[2]) << d.text;
            EXPECT_GE(bottom, rect[3]) << d.text;
            EXPECT_LE(bottom + height, rect[1]) << d.text;
        }
        for (size_t i = 0; i < boxes.size(); ++i)
            for (size_t j = i + 1; j < boxes.size(); ++j) {
                const bool apart = boxes[i].right <= boxes[j].left || boxes[j].right <= boxes[i].left ||
                                   boxes[i].top <= boxes[j].bottom || boxes[j].top <= boxes[i].bottom;
                EXPECT_TRUE(apart) << drawn[i].text << " over " << drawn[j].text;
            }
    }
}
