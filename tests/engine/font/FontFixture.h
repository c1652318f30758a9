// A whole engine on the recording graphics backend for the font tests: its art scale (hq2x)
// and user configuration chosen per test, the recording device's textures at hand.
#pragma once

#include <string>
#include <vector>

#include "GraphicsTestFixture.h"

class FontFixture : public GraphicsTestFixture {
protected:
    void startEngine(int hq2x = 1, const std::string& userConfig = "") {
        std::string config = kDefaultStaticConfig;
        config.replace(config.find("hq2x=1"), 6, "hq2x=" + std::to_string(hq2x));
        env.writeStaticConfig(config);
        recorder().reset();
        start("", userConfig);
    }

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
};
