// The screen base: its clock (frame clamp, time scale, debug time keys, end time), the order
// of underlay, contents and overlay with the engine's current context, the clear colour, the
// kept view transform, and the pointer in the screen's own coordinates.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ScreenTestFixture.h"
#include "camera/Camera.h"
#include "plat/GraphicsEnums.h"
#include "plat/KeyCodes.h"
#include "render/Renderable.h"
#include "render/Skin.h"
#include "render/device/RenderDevice.h"
#include "screen/Context.h"

namespace {

using Kind = plat::GfxCommand::Kind;

// What a screen saw while its contents ran.
struct Visit {
    std::string what; // "<name> tick" or "<name> render"
    QovBase* current; // the engine's current context then
    double hostTime;  // the host's clock then
    Camera* culling;  // the camera renderables were culled by then
};

// A screen that writes every visit of its contents into a shared journal.
class JournalContext : public Context {
public:
    JournalContext(std::string name, std::vector<Visit>& journal, const Context*& host)
        : name_(std::move(name)), journal_(journal), host_(host) {}

    void tickContents(double time, double dt) override {
        journal_.push_back(
            {name_ + " tick", qov->pCurrentContext, host_ ? host_->time : -1.0, render_device::camera()});
        Context::tickContents(time, dt);
        journal_.push_back(
            {name_ + " tick done", qov->pCurrentContext, host_ ? host_->time : -1.0, render_device::camera()});
    }
    void renderContents() override {
        journal_.push_back({name_ + " render", qov->pCurrentContext, 0.0, render_device::camera()});
        Context::renderContents();
    }

private:
    std::string name_;
    std::vector<Visit>& journal_;
    const Context*& host_;
};

class ContextTest : public ScreenTestFixture {
protected:
    std::vector<Visit> journal;
    const Context* host = nullptr;
};

} // namespace

TEST_F(ContextTest, TheClockTakesTheEngineFrameTimeClampedScaledAndWithTheDebugKeys) {
    struct Case {
        const char* name;
        double frame;
        double timeScale;
        bool unlocked;
        std::initializer_list<int> keys;
        double dt;
    } cases[] = {
        {"plain frame", 0.1, 1.0, false, {}, 0.1},
        {"2 s frame is clamped", 2.0, 1.0, false, {}, 0.5},
        {"clamped before the scale", 2.0, 2.0, false, {}, 1.0},
        {"time scale", 0.1, 0.5, false, {}, 0.05},
        {"F11 five times faster", 0.1, 1.0, true, {plat::DIK_F11}, 0.5},
        {"F10 ten times slower", 0.1, 1.0, true, {plat::DIK_F10}, 0.01},
        {"F11 wins over F10", 0.04, 1.0, true, {plat::DIK_F11, plat::DIK_F10}, 0.2},
        {"F11 then the clamp", 0.2, 1.0, true, {plat::DIK_F11}, 0.5},
        {"keys do nothing while locked", 0.1, 1.0, false, {plat::DIK_F11, plat::DIK_F10}, 0.1},
        {"F10 does nothing while locked", 0.1, 1.0, false, {plat::DIK_F10}, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context screen;
        screen.time = 7.0;
        screen.timeScale = c.timeScale;
        qov->debugLocked = !c.unlocked;
        setKeys(c.keys);
        setFrameTime(c.frame);
        screen.managedTick(123.0, 456.0); // the arguments are ignored
        EXPECT_DOUBLE_EQ(screen.dt, c.dt);
        EXPECT_DOUBLE_EQ(screen.time, 7.0 + c.dt);
    }
}

TEST_F(ContextTest, EndTimeClosesOnlyOnceTheClockIsPastIt) {
    Context timed;
    timed.endTime = 3.0;
    Context untimed;
    setFrameTime(0.5); // six ticks reach 3.0 exactly
    for (int tick = 1; tick <= 6; ++tick) {
        timed.tick(0, 0);
        EXPECT_FALSE(timed.closing) << tick;
    }
    EXPECT_EQ(timed.time, 3.0);
    timed.tick(0, 0);
    EXPECT_TRUE(timed.closing);

    for (int tick = 0; tick < 100; ++tick) untimed.tick(0, 0);
    EXPECT_FALSE(untimed.closing);
}

TEST_F(ContextTest, UnderlayAndOverlayRunAroundTheContentsOnTheirOwnClocks) {
    JournalContext screen("screen", journal, host);
    JournalContext under("under", journal, host);
    JournalContext over("over", journal, host);
    // A context ticked and drawn by its parent, not by the manager.
    auto* nested = new JournalContext("nested", journal, host);
    screen.addChild(nested);
    host = &screen;
    screen.underlay = &under;
    screen.overlay = &over;
    under.timeScale = 2.0;
    over.timeScale = 0.0;
    under.endTime = 0.1; // an underlay closes on its own clock; nobody pops it

    QovBase outside;
    qov->pCurrentContext = &outside;
    setFrameTime(0.1);
    screen.tick(0, 0);

    const std::vector<std::string> order = {"under tick",       "under tick done",  "screen tick", "nested tick",
                                            "nested tick done", "screen tick done", "over tick",   "over tick done"};
    ASSERT_EQ(journal.size(), order.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(journal[i].what, order[i]) << i;
    // The underlay runs before the host's clock advances, the overlay after its contents.
    EXPECT_EQ(journal[0].hostTime, 0.0);
    EXPECT_DOUBLE_EQ(journal[6].hostTime, 0.1);
    // Each runs as the current context, and the host is current again after a nested tick.
    EXPECT_EQ(journal[0].current, &under);
    EXPECT_EQ(journal[2].current, &screen);
    EXPECT_EQ(journal[3].current, nested);
    EXPECT_EQ(journal[5].current, &screen);
    EXPECT_EQ(journal[6].current, &over);
    EXPECT_EQ(qov->pCurrentContext, &outside);

    EXPECT_DOUBLE_EQ(under.time, 0.2);
    EXPECT_TRUE(under.closing);
    EXPECT_DOUBLE_EQ(screen.time, 0.1);
    EXPECT_EQ(over.time, 0.0);
    EXPECT_DOUBLE_EQ(nested->time, 0.1);
    for (const Visit& visit : journal) EXPECT_EQ(visit.culling, static_cast<Context*>(visit.current)->camera);

    journal.clear();
    screen.render();
    const std::vector<std::string> drawn = {"under render", "screen render", "nested render", "over render"};
    ASSERT_EQ(journal.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(journal[i].what, drawn[i]) << i;
    EXPECT_EQ(journal[0].current, &under);
    EXPECT_EQ(journal[1].current, &screen);
    EXPECT_EQ(journal[2].current, nested);
    EXPECT_EQ(journal[3].current, &over);
    EXPECT_EQ(qov->pCurrentContext, &outside);
    // Renderables cull by the running screen's camera; afterwards the earlier one is back.
    for (const Visit& visit : journal) EXPECT_EQ(visit.culling, static_cast<Context*>(visit.current)->camera);
    EXPECT_EQ(render_device::camera(), nullptr);
    qov->pCurrentContext = nullptr;
}

TEST_F(ContextTest, ClearColourZeroLeavesTheTargetAndTheViewTransformIsKept) {
    plat::GraphicsDevice& device = *qov->pQovGraphics->dxDevice;
    const std::vector<uint32_t>& pixels = recorder().backBuffer;
    ASSERT_FALSE(pixels.empty());
    float before[16] = {};
    for (int i = 0; i < 16; ++i) before[i] = static_cast<float>(i + 1);
    device.setTransform(plat::D3DTS_VIEW, before);

    struct Case {
        uint32_t clearColour;
        int clears;
        uint32_t pixel;
    } cases[] = {{0x00000000u, 0, 0xFF123456u}, {0xFF000000u, 1, 0xFF000000u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clearColour);
        qov->pQovGraphics->clear(0xFF123456u); // what earlier drawing left
        recorder().commands.clear();
        Context screen;
        screen.clearColour = c.clearColour;
        screen.render();

        const auto clears = recorder().commandsOf(Kind::Clear);
        ASSERT_EQ(clears.size(), static_cast<size_t>(c.clears));
        if (c.clears) {
            EXPECT_EQ(clears[0]->a, plat::D3DCLEAR_TARGET);
            EXPECT_EQ(clears[0]->b, c.clearColour);
        }
        EXPECT_EQ(pixels[pixels.size() / 2], c.pixel);

        // The camera set its own view while the contents drew; the earlier one is back.
        const auto views = recorder().commandsOf(Kind::SetTransform);
        ASSERT_GE(views.size(), 2u);
        float after[16];
        ASSERT_EQ(device.getTransform(plat::D3DTS_VIEW, after), plat::D3D_OK);
        EXPECT_EQ(std::memcmp(after, before, sizeof after), 0);
    }
}

TEST_F(ContextTest, ThePointerIsSeenThroughTheCamera) {
    Context screen;
    screen.camera->position = V3(100.0f, 50.0f, -400.0f);
    screen.camera->target = V3(100.0f, 50.0f, 0.0f);
    input().mousePos = V3(400.0f, 240.0f, 0.0f); // the middle of the screen
    setFrameTime(0.01);
    screen.tick(0, 0);
    EXPECT_FLOAT_EQ(screen.mouse.x, 100.0f);
    EXPECT_NEAR(screen.mouse.y, 50.0f, 1e-3f);

    input().mousePos = V3(410.0f, 230.0f, 0.0f);
    screen.updateMouse();
    EXPECT_NEAR(screen.previousMouse.x, 100.0f, 1e-3f);
    EXPECT_NEAR(screen.mouse.x, 110.0f, 1e-3f);
    EXPECT_NEAR(screen.mouseDelta.x, 10.0f, 1e-3f);
    EXPECT_NEAR(screen.mouseDelta.y, -10.0f, 1e-3f);

    // The world point at the middle of the other screen is at the middle of this one.
    Context other;
    const V3 p = screen.transformPointFrom(&other, V3(-30.0f, 20.0f, 0.0f));
    EXPECT_NEAR(p.x, 70.0f, 1e-3f);
    EXPECT_NEAR(p.y, 70.0f, 1e-3f);
    EXPECT_EQ(p.z, 0.0f);
}

TEST_F(ContextTest, AScreenWithoutCameraStillTicksAndDraws) {
    JournalContext screen("screen", journal, host);
    delete screen.camera;
    screen.camera = nullptr;
    setFrameTime(0.25);
    screen.tick(0, 0);
    screen.render();
    EXPECT_EQ(screen.time, 0.25);
    ASSERT_EQ(journal.size(), 3u);
    EXPECT_EQ(journal[2].what, "screen render");
}

TEST_F(ContextTest, ClassRecordsAndContextLookup) {
    EXPECT_EQ(testUtf8(Context::classRecord.getName()), "Context");
    EXPECT_EQ(Context::classRecord.pParent, &QovBase::classRecord);
    EXPECT_NE(Context::classRecord.factory, nullptr);

    Context screen;
    auto* child = new QovBase();
    screen.addChild(child);
    EXPECT_EQ(child->findContext(), &screen);
}

TEST_F(ContextTest, ThePointerPickUsesThePointerOfTheScreenThatHoldsTheObject) {
    struct Case {
        const char* name;
        V3 cameraAt;  // where the screen's camera looks
        V3 objectAt;  // the object's position in the screen's world
        bool nested;  // under another object of the screen rather than directly under it
        bool skipped; // exempt from the visibility and pointer tests
        bool picked;
    } cases[] = {
        {"object at the origin under the pointer", V3(0, 0, 0), V3(0, 0, 0), false, false, true},
        {"object beside the pointer", V3(0, 0, 0), V3(30, 0, 0), false, false, false},
        {"a moved camera", V3(100, 50, 0), V3(100, 50, 0), false, false, true},
        {"deeper in the screen's tree", V3(0, 0, 0), V3(0, 0, 0), true, false, true},
        {"exempt from the tests", V3(0, 0, 0), V3(0, 0, 0), false, true, false},
    };
    Skin skin;
    skin.width = 20.0f;
    skin.height = 20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context screen;
        screen.camera->position = V3(c.cameraAt.x, c.cameraAt.y, -400.0f);
        screen.camera->target = c.cameraAt;
        QovBase* parent = &screen;
        if (c.nested) {
            parent = new QovBase();
            screen.addChild(parent);
        }
        auto* object = new Renderable();
        parent->addChild(object);
        object->setSkin(&skin);
        object->bHasInvXform = true;
        object->setPosition(c.objectAt.x, c.objectAt.y, c.objectAt.z);
        object->bSkipVisibility = c.skipped;
        object->updateVisuals();

        input().mousePos = V3(400.0f, 240.0f, 0.0f); // the middle of the screen
        setFrameTime(0.01);
        screen.managedTick(0, 0);
        // Picking comes after the screens' tick, when no screen's camera is current.
        render_device::publishCamera(nullptr);
        EXPECT_EQ(object->isMouseInside(), c.picked);
        int counter = 0;
        EXPECT_EQ(screen.pickObject(&counter), c.picked ? object : nullptr);
    }
}
