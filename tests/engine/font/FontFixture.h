// A whole engine on the headless platform for the font tests: its art scale (hq2x) and user
// configuration chosen per test, the recording device's draws and textures at hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/EngineTestEnvironment.h"
#include "FatalTrap.h"
#include "core/Qov.h"
#include "plat/GraphicsRecorder.h"

class FontFixture : public ::testing::Test {
protected:
    ~FontFixture() override { engine.reset(); }

    void startEngine(int hq2x = 1, const std::string& userConfig = "") {
        std::string config = kDefaultStaticConfig;
        config.replace(config.find("hq2x=1"), 6, "hq2x=" + std::to_string(hq2x));
        env.writeStaticConfig(config);
        if (!userConfig.empty()) env.writeUserConfig(userConfig);
        plat::GraphicsRecorder::get().reset();
        engine = std::make_unique<Qov>(nullptr, nullptr);
    }

    static plat::GraphicsRecorder& recorder() { return plat::GraphicsRecorder::get(); }
    static std::vector<uint32_t> texturePixels(const plat::GraphicsTexture* texture) {
        const std::vector<uint32_t>* pixels =
            texture ? recorder().texturePixels(plat::GraphicsRecorder::handleOf(texture)) : nullptr;
        return pixels ? *pixels : std::vector<uint32_t>();
    }

    // The statement text of the assertion the call fails ("" when it does not fail).
    template <class Fn> static std::string failedAssertion(Fn fn) {
        try {
            fn();
        } catch (const FatalThrown& fatal) {
            return testUtf8(fatal.report.statement);
        }
        return "";
    }

    EngineTestEnvironment env;
    std::unique_ptr<Qov> engine;
};
