// The game object started over the generated data set on a whole engine (recording backend,
// 800 x 480), its real loading screen run to the end: every texture, font and English text
// the front-end screens need is loaded, and the start-up screens lie on the stack.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ScreenTestFixture.h"
#include "StandinData.h"
#include "base/Text.h"
#include "GlobalGame.h"
#include "loader/Loader.h"
#include "screens/ContextManager.h"

class LoadedGameFixture : public ScreenTestFixture {
protected:
    void TearDown() override { global.reset(); }

    // Makes the game object, lets `prepare` (when given) see it before it starts, and runs the
    // loading screen until it leaves, 0.02 s a frame.
    void loadGame(const std::function<void(GlobalGame&)>& prepare = nullptr) {
        setFrameTime(0.02);
        qov->defaultLanguage = 0;
        global = std::make_unique<GlobalGame>();
        global->dataFile = utf8ToWString(standinDataFolder() + "/RaxVesperil.dat");
        if (prepare) prepare(*global);
        global->initPreLoader();
        auto* loader = dynamic_cast<Loader*>(top());
        ASSERT_NE(loader, nullptr);
        for (int frame = 0; frame < 1000 && !loader->closing; ++frame) tick();
        ASSERT_TRUE(loader->closing);
    }

    ContextManager& manager() { return *global->contextManager; }
    Context* top() { return manager().getTop(); }
    // Ticks of the screen stack, 0.02 s each, with nothing drawn.
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) manager().managedTick(0.0, 0.02);
    }

    std::unique_ptr<GlobalGame> global;
};
