// The screen stack's life cycle: activation and deactivation with their flags, pops (several
// in one tick, before any activation, the last one), deletion on pop and at shutdown, refused
// double pushes, Escape and fire closing, and the Escape confirmation answered in one tick.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTestFixture.h"
#include "TestServices.h"
#include "language/Language.h"
#include "language/TextIds.h"
#include "persistence/GameConfigurationRecord.h"
#include "plat/KeyCodes.h"
#include "screens/ContextManager.h"
#include "screens/ContextMessageBox.h"
#include "services/GameServices.h"

namespace {

// A stand-in for the GUI's button in the message box: its clicked flag is set by the test.
struct FakeButton : QovBase {
    bool clicked = false;
};

using Journal = std::vector<std::string>;

// A screen that writes its activations, deactivations and deletion into a journal.
class TracedScreen : public Context {
public:
    TracedScreen(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    ~TracedScreen() override { journal_.push_back(name_ + " deleted"); }
    void onActivate(bool first) override { journal_.push_back(name_ + " activate " + (first ? "first" : "again")); }
    void onDeactivate(bool popped) override {
        journal_.push_back(name_ + " deactivate " + (popped ? "popped" : "covered"));
    }

private:
    std::string name_;
    Journal& journal_;
};

class ContextManagerTest : public ScreenTestFixture {
public:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        manager = std::make_unique<ContextManager>();
        setFrameTime(0.01);
    }
    void TearDown() override {
        manager.reset();
        kept.clear();
    }

    TracedScreen* screen(const std::string& name, bool deleteOnPop = true) {
        auto* s = new TracedScreen(name, journal);
        s->deleteOnPop = deleteOnPop;
        screens[name] = s;
        if (!deleteOnPop) kept.emplace_back(s);
        return s;
    }
    // One frame of the engine: the manager's tick, then its render.
    void frame() {
        manager->managedTick(0.0, 0.0);
        manager->managedRender();
    }
    Journal take() {
        Journal taken;
        taken.swap(journal);
        return taken;
    }

    std::unique_ptr<ContextManager> manager;
    std::map<std::string, TracedScreen*> screens;
    std::vector<std::unique_ptr<TracedScreen>> kept; // screens the manager never deletes
    Journal journal;
};

} // namespace

TEST_F(ContextManagerTest, RecordsTheLifeCycleOfTheStackedScreens) {
    struct Case {
        const char* name;
        std::function<void(ContextManagerTest&)> arrange; // builds the stack and runs frames
        std::function<void(ContextManagerTest&)> act;     // what happens before the traced tick
        Journal expected;                                 // the traced tick's journal
        bool quit;
    } cases[] = {
        {"two pushed in one frame: only the last is activated",
         [](ContextManagerTest& t) { (void)t; },
         [](ContextManagerTest& t) {
             t.manager->pushContext(t.screen("A"));
             t.manager->pushContext(t.screen("B"));
         },
         {"B activate first"},
         false},
        {"the first of two is activated once the second is popped, as a first activation",
         [](ContextManagerTest& t) {
             t.manager->pushContext(t.screen("A"));
             t.manager->pushContext(t.screen("B"));
             t.frame();
         },
         [](ContextManagerTest& t) { t.screens["B"]->closing = true; },
         {"B deactivate popped", "B deleted", "A activate first"},
         false},
        {"covered, then uncovered without a second deactivation",
         [](ContextManagerTest& t) {
             t.manager->pushContext(t.screen("A"));
             t.frame();
             t.manager->pushContext(t.screen("B"));
             t.frame();
         },
         [](ContextManagerTest& t) { t.screens["B"]->closing = true; },
         {"B deactivate popped", "B deleted", "A activate again"},
         false},
        {"a screen pushed over an active one deactivates it as covered",
         [](ContextManagerTest& t) {
             t.manager->pushContext(t.screen("A"));
             t.frame();
         },
         [](ContextManagerTest& t) { t.manager->pushContext(t.screen("B")); },
         {"A deactivate covered", "B activate first"},
         false},
        {"pushed and closed before any tick: popped unactivated, the one below activated again",
         [](ContextManagerTest& t) {
             t.manager->pushContext(t.screen("A"));
             t.frame();
         },
         [](ContextManagerTest& t) {
             t.manager->pushContext(t.screen("B"));
             t.screens["B"]->closing = true;
         },
         {"B deactivate popped", "B deleted", "A activate again"},
         false},
        {"several closing screens popped in one tick, top first",
         [](ContextManagerTest& t) {
             t.manager->pushContext(t.screen("A"));
             t.manager->pushContext(t.screen("B"));
             t.manager->pushContext(t.screen("C"));
             t.frame();
         },
         [](ContextManagerTest& t) {
             t.screens["B"]->closing = true;
             t.screens["C"]->closing = true;
         },
         {"C deactivate popped", "C deleted", "B deactivate popped", "B deleted", "A activate first"},
         false},
        {"a screen without deleteOnPop is popped but kept",
         [](ContextManagerTest& t) {
             t.manager->pushContext(t.screen("A"));
             t.manager->pushContext(t.screen("B", false));
             t.frame();
         },
         [](ContextManagerTest& t) { t.screens["B"]->closing = true; },
         {"B deactivate popped", "A activate first"},
         false},
        {"popping the last screen asks to quit in the same tick",
         [](ContextManagerTest& t) {
             t.manager->pushContext(t.screen("A"));
             t.frame();
         },
         [](ContextManagerTest& t) { t.screens["A"]->closing = true; },
         {"A deactivate popped", "A deleted"},
         true},
        {"a screen pushed twice is refused and stays where it is",
         [](ContextManagerTest& t) {
             t.manager->pushContext(t.screen("A"));
             t.manager->pushContext(t.screen("B"));
             t.frame();
         },
         [](ContextManagerTest& t) { t.manager->pushContext(t.screens["A"]); },
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<ContextManager>();
        screens.clear();
        c.arrange(*this);
        take();
        c.act(*this);
        manager->managedTick(0.0, 0.0);
        EXPECT_EQ(take(), c.expected);
        EXPECT_EQ(manager->quitRequested, c.quit);
        manager.reset();
        kept.clear();
        take();
    }
}

TEST_F(ContextManagerTest, AfterTheLastPopNothingIsRendered) {
    Context* only = new Context();
    only->deleteOnPop = true;
    only->clearColour = 0xff102030u;
    manager->pushContext(only);
    frame();
    only->closing = true;
    recorder().reset();
    frame();
    EXPECT_TRUE(manager->quitRequested);
    for (const plat::GfxCommand& command : recorder().commands) EXPECT_NE(command.kind, plat::GfxCommand::Kind::Clear);
}

TEST_F(ContextManagerTest, AtShutdownDeletesOnlyTheStackedScreensThatAskToBeDeletedWhenPopped) {
    manager->pushContext(screen("owned elsewhere", false));
    manager->pushContext(screen("deleted on pop"));
    frame();
    take();
    manager.reset();
    EXPECT_EQ(take(), Journal{"deleted on pop deleted"});
    EXPECT_EQ(screens["owned elsewhere"]->parent, nullptr);
}

TEST_F(ContextManagerTest, EscapeAndFireCloseTheTopOnlyAsItsFlagsAllow) {
    struct Case {
        const char* name;
        bool closeOnEscape, closeOnFire;
        std::initializer_list<int> down, downBefore;
        bool closes;
    } cases[] = {
        {"Escape hit", true, false, {plat::DIK_ESCAPE}, {}, true},
        {"Escape held from the frame before does not repeat",
         true,
         false,
         {plat::DIK_ESCAPE},
         {plat::DIK_ESCAPE},
         false},
        {"Escape on a screen that does not close on Escape", false, false, {plat::DIK_ESCAPE}, {}, false},
        {"fire (Space) on a screen that closes on fire", true, true, {plat::DIK_SPACE}, {}, true},
        {"fire without closeOnFire", true, false, {plat::DIK_SPACE}, {}, false},
        {"fire with closeOnFire but not closeOnEscape", false, true, {plat::DIK_SPACE}, {}, false},
    };
    GameConfigurationRecord settings;
    settings.setDefaults();
    TestServices services;
    services.config = &settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context* below = screen("below");
        TracedScreen* top = screen("top");
        top->closeOnEscape = c.closeOnEscape;
        top->closeOnFire = c.closeOnFire;
        manager->pushContext(below);
        manager->pushContext(top);
        setKeys({});
        frame();
        setKeys(c.down, c.downBefore);
        frame();
        EXPECT_EQ(top->closing, c.closes);
        manager = std::make_unique<ContextManager>();
    }
}

TEST_F(ContextManagerTest, ConfirmationYesClosesTheBoxAndTheAskingScreenInOneTickNoOnlyTheBox) {
    qov->pLanguage->setLanguage(0);
    TestServices services;
    services.onMakeButton = [](const WString&, V3, float) -> QovBase* { return new FakeButton(); };
    services.onTakeClicked = [](QovBase* button) {
        auto* fake = static_cast<FakeButton*>(button);
        const bool clicked = fake->clicked;
        fake->clicked = false;
        return clicked;
    };
    for (int answer : {0, 1}) {
        SCOPED_TRACE(answer == 0 ? "YES" : "NO");
        manager = std::make_unique<ContextManager>();
        manager->pushContext(screen("menu"));
        TracedScreen* asking = screen("asking");
        asking->confirmOnEscape = true;
        manager->pushContext(asking);
        setKeys({});
        frame();
        setKeys({plat::DIK_ESCAPE});
        frame();
        EXPECT_FALSE(asking->closing);
        auto* box = dynamic_cast<ContextMessageBox*>(manager->getTop());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(testUtf8(box->message), testUtf8(qov->pLanguage->get(TXT_CONFIRM)));
        ASSERT_NE(box->secondButton, nullptr);
        setKeys({});
        frame(); // the box is activated
        EXPECT_EQ(manager->confirmResult, -1);
        take();
        static_cast<FakeButton*>(answer == 0 ? box->firstButton : box->secondButton)->clicked = true;
        manager->managedTick(0.0, 0.0); // the box answers in its tick
        EXPECT_EQ(asking->closing, answer == 0);
        manager->managedTick(0.0, 0.0);
        if (answer == 0) {
            EXPECT_EQ(take(), (Journal{"asking deactivate popped", "asking deleted", "menu activate first"}));
            EXPECT_EQ(manager->confirmResult, -1);
        } else {
            EXPECT_EQ(take(), Journal{"asking activate again"});
            EXPECT_EQ(manager->confirmResult, 1);
        }
    }
}

TEST_F(ContextManagerTest, ABoxWhoseAnswerOwnerIsGoneAnswersIntoNothing) {
    struct Owner : QovBase {
        int32_t answer = 7;
    };
    auto* owner = new Owner();
    auto* box = new ContextMessageBox();
    box->setAnswerTarget(owner, &owner->answer);
    box->build();
    EXPECT_EQ(owner->answer, -1);
    delete owner;
    box->choose(0); // would write into freed memory without the watch (AddressSanitizer)
    EXPECT_TRUE(box->closing);
    delete box;
}

TEST_F(ContextManagerTest, TheShownFrameRateChangesAtMostEveryEighthOfASecond) {
    GameConfigurationRecord settings;
    settings.setDefaults();
    settings.bShowFps = true;
    TestServices services;
    services.config = &settings;
    manager->pushContext(screen("shown"));
    qov->fps = 60.0;
    frame();
    EXPECT_FLOAT_EQ(manager->shownFrameRate, 60.0f);
    qov->fps = 30.0;
    env.clock->advanceSeconds(0.1);
    frame();
    EXPECT_FLOAT_EQ(manager->shownFrameRate, 60.0f);
    env.clock->advanceSeconds(0.05);
    frame();
    EXPECT_FLOAT_EQ(manager->shownFrameRate, 30.0f);
    screens["shown"]->hideFrameRate = true;
    qov->fps = 10.0;
    env.clock->advanceSeconds(1.0);
    frame();
    EXPECT_FLOAT_EQ(manager->shownFrameRate, 30.0f) << "hidden over this screen";
}
