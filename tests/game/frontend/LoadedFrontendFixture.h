// The game object started over the generated data set with the real loading screen (every
// texture, font and English text the front-end screens need), the test's own main menu at the
// bottom of the stack, and helpers that run frames of the screen stack.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "ScreenTestFixture.h"
#include "StandinData.h"
#include "camera/Camera.h"
#include "global/GlobalGame.h"
#include "gui/MenuItem.h"
#include "input/InputPointer.h"
#include "loader/Loader.h"
#include "screens/ContextManager.h"

class LoadedFrontendFixture : public ScreenTestFixture {
protected:
    class TestMainMenu : public Context {};

    void SetUp() override {
        ScreenTestFixture::SetUp();
        setFrameTime(0.02);
        GlobalGame::mainMenuMaker = [](Global&) -> Context* {
            auto* menu = new TestMainMenu();
            menu->deleteOnPop = true;
            return menu;
        };
        qov->defaultLanguage = 0;
        global = std::make_unique<GlobalGame>();
        global->dataFile = utf8ToWString(standinDataFolder() + "/RaxVesperil.dat");
        global->initPreLoader();
        auto* loader = dynamic_cast<Loader*>(global->contextManager->getTop());
        ASSERT_NE(loader, nullptr);
        for (int frame = 0; frame < 1000 && !loader->closing; ++frame) global->contextManager->managedTick(0.0, 0.02);
        ASSERT_TRUE(loader->closing);
        // Down to the main menu: the start-up screens above it go.
        for (Context* top = manager().getTop(); top && !dynamic_cast<TestMainMenu*>(top); top = manager().getTop()) {
            top->closing = true;
            manager().managedTick(0.0, 0.02);
        }
    }
    void TearDown() override {
        global.reset();
        GlobalGame::mainMenuMaker = nullptr;
    }

    ContextManager& manager() { return *global->contextManager; }
    GameConfiguration& config() { return global->config; }

    // Pushes the screen and runs one frame, so that it is the active top.
    template <class T> T* push(T* screen) {
        manager().pushContext(screen);
        frame();
        return screen;
    }
    // Makes and pushes a screen, failing the test with the text of a fatal error on the way.
    template <class T> T* open() {
        try {
            return push(new T());
        } catch (const FatalThrown& fatal) {
            ADD_FAILURE() << testUtf8(fatal.report.message) << " in " << fatal.report.function;
            return nullptr;
        }
    }
    // One frame of the screen stack, `seconds` long, ticked and drawn.
    void frame(double seconds = 0.02) {
        setFrameTime(seconds);
        manager().managedTick(0.0, seconds);
        manager().managedRender();
    }
    // Clicks the item as a press and release on it would, then runs a frame.
    void click(MenuItem* item) {
        item->onClicked();
        frame();
    }
    // A pointer that went down this frame at (x, y) in the screen's own coordinates.
    void pressAt(Context* screen, float x, float y) {
        qov->pQovInput->mousePos = screen->camera->worldToScreen(x, y, 0.0f);
        auto* pointer = new InputPointer();
        pointer->pressed = true;
        qov->pQovInput->pointerList.addChild(pointer);
    }
    void releasePointers() {
        while (BasicLink* pointer = qov->pQovInput->pointerList.firstChild) static_cast<QovBase*>(pointer)->destroy();
    }

    std::unique_ptr<GlobalGame> global;
};
