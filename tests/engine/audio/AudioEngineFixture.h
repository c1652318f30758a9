// An engine on the headless audio output and the fake clock, with sound files written by the
// test into its folder and read from disk.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestEnvironment.h"
#include "TestSounds.h"
#include "audio/QovAudio.h"
#include "audio/Sound.h"
#include "audio/SoundDecoder.h"
#include "base/Text.h"
#include "core/Qov.h"
#include "files/FileManager.h"
#include "object/QovBase.h"
#include "plat/AudioHeadless.h"

class AudioEngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        plat::audio::selectOutput(plat::audio::OutputKind::Headless);
        setup.capture = false;
        plat::audio::setHeadlessAudioSetup(setup);
        env.writeStaticConfig();
    }
    void TearDown() override {
        engine.reset();
        plat::audio::setHeadlessAudioSetup({});
    }

    // Starts the engine with the current `setup` (and user configuration, when given).
    void start(const std::string& userConfig = "") {
        plat::audio::setHeadlessAudioSetup(setup);
        if (!userConfig.empty()) env.writeUserConfig(userConfig);
        engine = std::make_unique<Qov>(nullptr, nullptr);
        // The test's sound files lie on disk, not in the archives.
        qov->pFileManager->bForceDisk = true;
    }

    // Writes a WAV file into the test folder and returns its path as the engine names files.
    WString soundFile(const std::string& name, const std::string& bytes) {
        const std::string path = env.folder() + "/" + name;
        writeFileBytes(path, bytes);
        return utf8ToWString(path);
    }

    // One engine mode step as the frame passes it on: the audio device first, then every object.
    void modeStep(int oldMode, int newMode) {
        qov->pQovAudio->onQOVmodeChange(oldMode, newMode);
        std::vector<QovBase*> objects;
        qov->objectList.forEach([&objects](QovBase* object) { objects.push_back(object); });
        for (QovBase* object : objects) object->onQOVmodeChange(oldMode, newMode);
    }

    SoundDecoder& decoder() { return qov->pQovAudio->decoder(); }
    // The sound's sample made ready as a game meets it: asked for, decoded by the worker, taken.
    void decoded(Sound& sound) {
        sound.requestSample();
        decoder().finish();
        sound.requestSample();
        ASSERT_NE(sound.pSample, 0u);
    }

    // Moves game time and the headless mixer on.
    void advance(double seconds) { env.clock->advanceSeconds(seconds); }

    std::vector<std::string> logTexts() {
        std::vector<std::string> texts;
        for (const std::string& line : env.logLines()) texts.push_back(EngineTestEnvironment::unstamped(line));
        return texts;
    }
    bool logged(const std::string& text) {
        const auto texts = logTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    plat::audio::HeadlessAudioSetup setup;
    EngineTestEnvironment env;
    std::unique_ptr<Qov> engine;
};
