// An engine on a headless window whose input a test drives frame by frame: the scripted
// window events reach the input feeds as the program loop routes them, then one poll runs
// with a chosen frame time, and the focus manager updates over a small object tree.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTestEnvironment.h"
#include "app/ProgramLoop.h"
#include "core/Qov.h"
#include "input/InputFocusManager.h"
#include "input/InputPointer.h"
#include "input/QovInput.h"
#include "plat/Window.h"
#include "plat/headless/HeadlessScript.h"

class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        script().reset();
        script().setTouchAvailable(true);
        env.writeStaticConfig();
        if (!userConfig.empty()) env.writeUserConfig(userConfig);
        beforeEngine();
        std::string error;
        plat::WindowShape shape;
        shape.title = "test";
        shape.width = 800;
        shape.height = 480;
        window = plat::createWindow(shape, error);
        ASSERT_TRUE(window) << error;
        engine = new Qov(nullptr, window.get());
        // The first poll of a running program acquires the devices; acquired here, a test's
        // first frame already reads them.
        if (input().keyboardDevice) input().keyboardDevice->acquire();
        for (auto& device : input().joystickDevice)
            if (device) device->acquire();
    }
    void TearDown() override {
        delete engine;
        window.reset();
        script().reset();
    }
    virtual void beforeEngine() {}

    static plat::HeadlessScript& script() { return plat::HeadlessScript::get(); }
    QovInput& input() { return *engine->pQovInput; }
    InputFocusManager& focus() { return *engine->pInputFocusManager; }

    // Delivers the events scripted for the next pass, then runs one frame's poll (and the
    // focus update when a root is given). Returns the pass just run.
    int pollFrame(double dt = 0.0625, QovBase* root = nullptr) {
        input().typedChar = 0; // the previous frame's character lived for that frame only
        plat::WindowEvent event;
        while (window->pollEvent(event)) dispatchWindowEvent(event);
        input().onCharacter(window->takeCharacter());
        ++engine->frameCounter;
        engine->timer.previousGlobalClock = engine->timer.globalClock;
        engine->timer.globalClock += dt;
        input().poll();
        if (root) focus().update(root);
        return script().currentPass();
    }

    std::vector<std::string> unstampedLog() const {
        std::vector<std::string> out;
        for (const std::string& line : env.logLines()) out.push_back(EngineTestEnvironment::unstamped(line));
        return out;
    }

    EngineTestEnvironment env;
    std::string userConfig;
    std::unique_ptr<plat::Window> window;
    Qov* engine = nullptr;
};
