// The front-end screens on the game object's own screen stack: the GUI world of GuiFixture
// (headless window, scripted input, recording graphics, test fonts and frames), the sounds
// the screens name, and a game object whose main menu is a plain menu that stays at the
// bottom of the stack. Its profiles and configuration live in the test's user-data folder,
// so a test can end the game object and make a new one to see what was saved.
#pragma once

#include <memory>
#include <string>

#include "../gui/GuiFixture.h"
#include "StandinData.h"
#include "base/Text.h"
#include "global/GlobalGame.h"
#include "gui/MenuItem.h"
#include "language/Language.h"
#include "screens/ContextManager.h"

class FrontendFixture : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        if (HasFatalFailure()) return;
        font(u"fontLarge");
        for (const char16_t* name : {u"bling", u"pop"}) add(new QovBase(), name);
        engine->pLanguage->setLanguage(0);
        startGame();
    }
    void TearDown() override {
        global.reset();
        GlobalGame::mainMenuMaker = nullptr;
        Global::loaderFactory = nullptr;
        GuiFixture::TearDown();
    }

    // A new game object (the old one goes first, saving what it holds), its stack holding
    // only the plain main menu.
    void startGame() {
        global.reset();
        GlobalGame::mainMenuMaker = [](Global&) -> Context* {
            auto* menu = new ContextMenu();
            menu->deleteOnPop = true;
            menu->closeOnEscape = false;
            return menu;
        };
        global = std::make_unique<GlobalGame>();
        global->fontTiny = fontNamed(u"fontTiny");
        global->fontSmall = fontNamed(u"fontSmall");
        global->fontMedium = fontNamed(u"fontMedium");
        global->fontLarge = fontNamed(u"fontLarge");
        global->dataFile = utf8ToWString(standinDataFolder() + "/RaxVesperil.dat");
        Global::loaderFactory = [](Global& g) -> Context* { return new InstantLoader(g); };
        global->initPreLoader();
        global->contextManager->managedTick(0.0, 0.0); // the loading screen hands over
        mainMenu = global->contextManager->getTop();
    }

    // Pushes a screen and runs frames until it is the top.
    template <class Screen> Screen* open(Screen* screen) {
        global->contextManager->pushContext(screen);
        frame();
        return screen;
    }
    Context* top() const { return global->contextManager->getTop(); }

    // One program frame: the scripted input, the stack's tick, the picture recorded.
    void frame() {
        pollFrame(0.0625);
        time_ += 0.0625;
        global->contextManager->managedTick(time_, 0.0625);
        plat::GraphicsRecorder::get().commands.clear();
        global->contextManager->managedRender();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Moves the pointer onto a point of the screen, presses and releases there.
    void clickAt(V3 at) {
        const int pass = script().currentPass();
        script().mouseMove(pass, wx(at.x), wy(at.y));
        script().mouseButtonDown(pass + 2, wx(at.x), wy(at.y), 0);
        script().mouseButtonUp(pass + 3, wx(at.x), wy(at.y), 0);
        frames(5);
    }
    // Types the text, one character a frame (as the window hands them out).
    void type(const std::string& utf8) {
        script().text(script().currentPass() + 1, utf8);
        frames(int(utf8ToWString(utf8).size()) + 2);
    }
    void pressKey(int dik) {
        const int pass = script().currentPass();
        script().keyDown(pass + 1, dik);
        script().keyUp(pass + 2, dik);
        frames(3);
    }
    // Answers the confirmation box on top: 0 YES, 1 NO.
    void answer(int choice) {
        auto* box = dynamic_cast<ContextMessageBox*>(top());
        ASSERT_TRUE(box) << "a confirmation box is on top";
        auto* button = static_cast<MenuItem*>(choice == 0 ? box->firstButton : box->secondButton);
        clickAt(button->position);
    }

    std::unique_ptr<GlobalGame> global;
    Context* mainMenu = nullptr;

private:
    // A loading screen that puts the main menu on the stack at its first tick and leaves.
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
