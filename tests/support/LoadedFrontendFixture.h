// The loaded game object of LoadedGameFixture with the test's own main menu at the bottom of
// the stack (the start-up screens above it gone), and helpers that run frames of the stack.
#pragma once

#include <gtest/gtest.h>

#include "LoadedGameFixture.h"
#include "camera/Camera.h"
#include "gui/MenuItem.h"
#include "input/InputPointer.h"

class LoadedFrontendFixture : public LoadedGameFixture {
protected:
    class TestMainMenu : public Context {};

    void SetUp() override {
        LoadedGameFixture::SetUp();
        GlobalGame::mainMenuMaker = [](Global&) -> Context* {
            auto* menu = new TestMainMenu();
            menu->deleteOnPop = true;
            return menu;
        };
        loadGame();
        if (HasFatalFailure()) return;
        // Down to the main menu: the start-up screens above it go.
        for (Context* screen = top(); screen && !dynamic_cast<TestMainMenu*>(screen); screen = top()) {
            screen->closing = true;
            tick();
        }
    }
    void TearDown() override {
        LoadedGameFixture::TearDown();
        GlobalGame::mainMenuMaker = nullptr;
    }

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
};
