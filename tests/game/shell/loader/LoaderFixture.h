// The loading screen over the generated stand-in data set on the recording backend: the data
// set is generated once per test program into a private folder, and a small host stands in
// for the game object (resource root, font slots, screen stack, language choice).
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ScreenTestFixture.h"
#include "StandinData.h"
#include "base/Text.h"
#include "files/FileManager.h"
#include "loader/Loader.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "services/GameServices.h"

class TestLoaderHost : public GameServices {
public:
    QovBase* resourceRoot() override { return root; }
    WString dataFilePath() override { return dataPath; }
    void setFont(GameFont index, FontQuad* font) override { fonts[size_t(index)] = font; }
    void applyDeviceConfiguration() override { ++configurationsApplied; }
    Context* topScreen() override { return top; }
    int32_t autodetectLanguage() override { return detected; }
    void pushLanguageSelection() override {
        ++selectionsPushed;
        if (selection) top = selection;
    }
    void initPostLoader() override { ++postLoaderCalls; }

    QovBase* root = nullptr;
    WString dataPath;
    std::vector<FontQuad*> fonts = std::vector<FontQuad*>(FONT_COUNT, nullptr);
    Context* top = nullptr;
    Context* selection = nullptr; // becomes the top when the selection is pushed
    int detected = 0;
    int configurationsApplied = 0;
    int selectionsPushed = 0;
    int postLoaderCalls = 0;
};

class LoaderFixture : public ScreenTestFixture {
protected:
    // The data set, generated once for all the tests of the program.
    static const std::string& dataFolder() { return standinDataFolder(); }

    void SetUp() override {
        ScreenTestFixture::SetUp();
        host.root = new QovBase();
        host.dataPath = utf8ToWString(dataFolder() + "/RaxVesperil.dat");
        GameServices::install(&host);
        qov->pFileManager->useWad(host.dataPath);
        for (const ResourceStep& row : kPreLoaderTextures)
            Loader::addTextureRes(new Texture(row.flags, row.path), row.name);
    }
    void TearDown() override {
        if (loader) loader->destroy();
        loader = nullptr;
        host.root->destroy();
        GameServices::install(nullptr);
        stop();
    }

    Loader* makeLoader() {
        loader = new Loader();
        host.top = loader;
        return loader;
    }
    // Ticks until the step is reached (or the loader stops advancing).
    void runTo(int lastStep) {
        for (int frame = 0; frame < 10000 && loader->step < lastStep; ++frame) {
            const int before = loader->step;
            loader->tickContents(0.0, 0.02);
            if (loader->step == before) break;
        }
    }
    // Runs the steps one at a time up to and including `lastStep`.
    void stepTo(int lastStep) {
        while (loader->step < lastStep) loader->loadStuff(false);
    }

    QovBase* find(const WString& name) { return qov->pResourceManager->find(false, name); }

    TestLoaderHost host;
    Loader* loader = nullptr;
};
