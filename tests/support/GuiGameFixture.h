// The GUI world of GuiFixture under a game object: its fonts are the test fonts, its data file
// the stand-in data set, and its loading screen hands over at the first tick to the main menu
// that GlobalGame::mainMenuMaker makes (the test sets it before starting the game). Helpers
// run program frames of the game's screen stack with the scripted input.
#pragma once

#include <memory>

#include "GuiFixture.h"
#include "StandinData.h"
#include "base/Text.h"
#include "GlobalGame.h"
#include "screens/ContextManager.h"

class GuiGameFixture : public GuiFixture {
protected:
    void TearDown() override {
        global.reset();
        GlobalGame::mainMenuMaker = nullptr;
        Global::loaderFactory = nullptr;
        GuiFixture::TearDown();
    }

    // A new game object (the old one goes first, saving what it holds), its stack holding only
    // the main menu.
    void startGame() {
        global.reset();
        global = std::make_unique<GlobalGame>();
        global->fontTiny = fontNamed(u"fontTiny");
        global->fontSmall = fontNamed(u"fontSmall");
        global->fontMedium = fontNamed(u"fontMedium");
        global->fontLarge = fontNamed(u"fontLarge");
        global->dataFile = utf8ToWString(standinDataFolder() + "/RaxVesperil.dat");
        Global::loaderFactory = [](Global& g) -> Context* { return new InstantLoader(g); };
        global->initPreLoader();
        global->contextManager->managedTick(0.0, 0.0); // the loading screen hands over
    }
    Context* top() const { return global->contextManager->getTop(); }

    // One program frame: the scripted input, the stack's tick, the picture recorded.
    void frame() {
        pollFrame(0.0625);
        time_ += 0.0625;
        global->contextManager->managedTick(time_, 0.0625);
        draw();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    virtual void draw() {
        plat::GraphicsRecorder::get().commands.clear();
        global->contextManager->managedRender();
    }
    // Moves the pointer onto a point of the screen, presses and releases there.
    void clickAt(V3 at) {
        const int pass = script().currentPass();
        script().mouseMove(pass, wx(at.x), wy(at.y));
        script().mouseButtonDown(pass + 2, wx(at.x), wy(at.y), 0);
        script().mouseButtonUp(pass + 3, wx(at.x), wy(at.y), 0);
        frames(5);
    }

    std::unique_ptr<GlobalGame> global;

private:
    // A loading screen that puts the main menu on the stack at its first tick and leaves: the
    // tests need the game object's screen stack, not the start-up screens.
    class InstantLoader : public Context {
    public:
        explicit InstantLoader(Global& global) : global_(global) { deleteOnPop = true; }
        void tickContents(double time, double dt) override {
            Context::tickContents(time, dt);
            if (done_) return;
            done_ = true;
            global_.contextManager->pushContext(GlobalGame::mainMenuMaker(global_));
            closing = true;
        }

    private:
        Global& global_;
        bool done_ = false;
    };

    double time_ = 0.0;
};
