// A whole engine on the recording graphics backend: the test scripts the fake adapter and
// the user configuration, starts the engine, and reads the recorder, the log and the saved
// configuration.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestEnvironment.h"
#include "FatalTrap.h"
#include "core/Qov.h"
#include "graphics/QovGraphics.h"
#include "plat/GraphicsRecorder.h"

class GraphicsTestFixture : public ::testing::Test {
protected:
    GraphicsTestFixture() {
        recorder().reset();
        env.writeStaticConfig();
    }
    ~GraphicsTestFixture() override {
        engine.reset();
        recorder().reset();
    }

    static plat::GraphicsRecorder& recorder() { return plat::GraphicsRecorder::get(); }

    // The adapter lists exactly these sizes (X8R8G8B8, 60 Hz).
    static void scriptModes(std::initializer_list<std::pair<uint32_t, uint32_t>> sizes) {
        recorder().modes.clear();
        for (auto [w, h] : sizes)
            recorder().modes[plat::D3DFMT_X8R8G8B8].push_back(plat::DisplayMode{w, h, 60, plat::D3DFMT_X8R8G8B8});
    }

    // Starts the engine with a [QovGraphics] section (lines "key=value" joined by CR LF) and
    // optional further configuration text.
    void start(const std::string& graphicsKeys = "", const std::string& more = "") {
        env.writeUserConfig("[QovGraphics]\r\n" + graphicsKeys + more);
        engine = std::make_unique<Qov>(nullptr, nullptr);
    }
    void stop() { engine.reset(); }

    QovGraphics& graphics() { return *qov->pQovGraphics; }

    std::vector<std::string> log() const {
        std::vector<std::string> lines;
        for (const std::string& line : env.logLines()) lines.push_back(EngineTestEnvironment::unstamped(line));
        return lines;
    }
    bool logged(const std::string& line) const {
        const std::vector<std::string> lines = log();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    EngineTestEnvironment env;
    std::unique_ptr<Qov> engine;
};
