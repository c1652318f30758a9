// The key capture box on the real screen stack: what it catches and when it leaves, with
// Escape and the fire keys closing it through the stack, and a select key that clicks nothing
// beneath it once it has gone.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "ScreenTestFixture.h"
#include "TestServices.h"
#include "input/QovInput.h"
#include "persistence/GameConfigurationRecord.h"
#include "plat/KeyCodes.h"
#include "screens/ContextKeyCapture.h"
#include "screens/ContextManager.h"
#include "services/GameServices.h"

namespace {

class ContextKeyCaptureTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        setFrameTime(0.01);
        settings.setDefaults();
        services.config = &settings;
        manager = std::make_unique<ContextManager>();
        below = new Context();
        below->deleteOnPop = true;
        manager->pushContext(below);
    }
    void TearDown() override { manager.reset(); }
    void frame(std::initializer_list<int> down, std::initializer_list<int> downBefore = {}) {
        setKeys(down, downBefore);
        ++qov->frameCounter; // menus read their navigation keys only on a frame of their own
        manager->managedTick(0.0, 0.0);
    }

    GameConfigurationRecord settings;
    TestServices services;
    std::unique_ptr<ContextManager> manager;
    Context* below = nullptr;
    QovBase owner;
};

} // namespace

TEST_F(ContextKeyCaptureTest, TheFirstNewPressIsCaughtAndTheBoxLeavesOnTheNextQuietFrame) {
    const struct Case {
        const char* name;
        std::initializer_list<int> press, held;
        int32_t caught;
        int framesOpenAfterPress; // frames the box stays on top after the press frame
    } cases[] = {
        {"a key", {plat::DIK_Z}, {}, plat::DIK_Z, 1},
        {"the lower of two keys", {plat::DIK_Z, plat::DIK_A}, {}, plat::DIK_A, 1},
        {"Escape: caught as 1, the stack closes the box at once", {plat::DIK_ESCAPE}, {}, 1, 0},
        {"the fire key closes the box at once, caught", {plat::DIK_SPACE}, {}, plat::DIK_SPACE, 0},
        {"a controller button", {273}, {}, 273, 1},
        {"a key held from before the box", {plat::DIK_Z}, {plat::DIK_Z}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t code = -7;
        auto* box = new ContextKeyCapture(&owner, &code, u"Fire", u"Press a key");
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(box->showMousePointer);
        EXPECT_TRUE(box->firstCaption.empty());
        manager->pushContext(box);
        frame({});
        ASSERT_EQ(manager->getTop(), box);
        frame(c.press, c.held);
        EXPECT_EQ(code, c.caught);
        int open = 0;
        while (open < 3 && manager->getTop() == box) {
            frame({}, c.press); // keys released
            if (manager->getTop() == box) ++open;
        }
        EXPECT_EQ(open, c.framesOpenAfterPress);
        if (manager->getTop() == box) box->closing = true, frame({});
        EXPECT_EQ(manager->getTop(), below);
    }
}

TEST_F(ContextKeyCaptureTest, AReleasedSelectKeyClicksNothingAndALostOwnerClosesTheBox) {
    int32_t code = 0;
    auto* box = new ContextKeyCapture(&owner, &code, u"", u"");
    manager->pushContext(box);
    frame({});
    frame({plat::DIK_RETURN});
    frame({}, {plat::DIK_RETURN}); // released: the box closes
    frame({});
    EXPECT_EQ(code, plat::DIK_RETURN);
    EXPECT_EQ(manager->getTop(), below);
    frame({});
    EXPECT_EQ(input().getPointer(0), nullptr) << "no click was simulated";

    auto* orphan = new QovBase();
    int32_t lost = 0;
    auto* second = new ContextKeyCapture(orphan, &lost, u"", u"");
    manager->pushContext(second);
    frame({});
    delete orphan;
    frame({plat::DIK_Z});
    EXPECT_EQ(lost, 0);
    frame({});
    EXPECT_EQ(manager->getTop(), below);
}
