// A solo game on the loaded stand-in data set drawn through the OpenGL backend (SDL's off-screen
// driver, or x11 on the private virtual display of the drawing tests) into a window of a fixed
// size, and the client's picture of a frame read back. The test loads the game, installs the
// gameplay, changes the hooks its pictures need and starts the session; the fixture puts the
// hooks, the screen engine and the device back afterwards. Pictures can be written as TGA files
// to look at when the test's environment variable names a folder. Skipped only where no GL
// driver can start.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FixedScreenEngine.h"
#include "LoadedGameFixture.h"
#include "StorySkip.h"
#include "base/SharedRandom.h"
#include "camera/CameraDisplay.h"
#include "controller/GameHooks.h"
#include "math/Matrix4.h"
#include "net/Client.h"
#include "persistence/ProfileData.h"
#include "plat/Graphics.h"
#include "plat/testing/WindowProbe.h"
#include "render/device/FrameStats.h"
#include "render/device/RenderDevice.h"
#include "screen/ScreenEngine.h"
#include "services/GameServices.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"

class GamePictureFixture : public LoadedGameFixture {
protected:
    GamePictureFixture(uint32_t width, uint32_t height, double frameTime)
        : pictureWidth(width), pictureHeight(height), screens_(frameTime) {}

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::string error;
        if (!plat::testing::openWindowedGlDevice(pictureWidth, pictureHeight, gl_, error)) {
            if (!gl_.window) GTEST_SKIP() << "no SDL video driver here: " << error;
            FAIL() << error;
        }
        render_device::publish(gl_.device.get(), &settings_);
        LoadedGameFixture::SetUp();
        // The game's cameras set their transforms on this device, so that the pictures show
        // each wave's view scale (the engine publishes a display of its own recording device).
        previousDisplay_ = &CameraDisplay::current();
        display_.device = gl_.device.get();
        CameraDisplay::setCurrent(&display_);
    }
    void TearDown() override {
        if (!gl_.device) return;
        session.reset();
        if (!previousFolder_.empty()) std::filesystem::current_path(previousFolder_);
        CameraDisplay::setCurrent(previousDisplay_);
        if (gameplayInstalled_) gameHooks() = savedHooks_;
        if (previousEngine_) ScreenEngine::install(previousEngine_);
        LoadedGameFixture::TearDown();
        render_device::publish(nullptr, nullptr);
        gl_.device.reset();
        gl_.graphics.reset();
        gl_.window.reset();
    }

    // The screens run on the fixture's fixed frame time and the game's hooks are the gameplay's;
    // both are put back when the test ends. The test changes the hooks after this.
    void installGame() {
        previousEngine_ = ScreenEngine::installed();
        ScreenEngine::install(&screens_);
        savedHooks_ = gameHooks();
        gameplayInstalled_ = true;
        installGameplay();
    }

    // The loaded data with the game installed, run from the data set's folder so that the
    // levels are read from its "./levels/" (the folder before is back when the test ends).
    void installGameInDataFolder() {
        loadGame();
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(standinDataFolder());
        installGame();
    }

    // A solo game of the picture's size with the given options (and roles, where the test makes
    // its own), started and joined.
    void startSession(SoloSession::Options options, SoloSession::RoleMakers roles = {}) {
        options.screenWidth = int32_t(pictureWidth);
        options.screenHeight = int32_t(pictureHeight);
        // The test runs the session's frames itself, outside the engine's frame loop.
        options.bCountOwnFrames = true;
        // The process's generator seeds the game's shared one when the client joins: from one
        // state each test draws the same pictures whichever tests ran before it.
        seedSharedRandom(20261214u);
        session = std::make_unique<SoloSession>(options, makeGameRoot, std::move(roles));
        WString failure;
        ASSERT_TRUE(session->start(failure));
        ASSERT_TRUE(session->join());
    }

    // The ship alone over a black field: the game installed without its background, story
    // overlay, wave contents and HUD (the wave banners would light the field), a player's
    // profile as the name entry makes it (the ship wears its paint; an unused slot's paint is
    // transparent), a session on `frameTime` started and its planet's story skipped as a player
    // would.
    void startOverBlackField(double frameTime) {
        installGame();
        gameHooks().createBackground = nullptr;
        gameHooks().createStoryOverlay = nullptr;
        gameHooks().bEmptyWaves = true;
        gameHooks().createHud = nullptr;
        ProfileData* profile = gameServices().currentProfile();
        ASSERT_NE(profile, nullptr);
        profile->setDefaults();
        SoloSession::Options options;
        options.frameTime = frameTime;
        startSession(options);
        if (HasFatalFailure()) return;
        skipPlanetStory(*session);
    }

    // The client's picture of the game now, into `picture` (ARGB rows from the top).
    // Where a point of the field lies in the picture, for a game whose visible area (left, top,
    // right, bottom) fills the picture: the pixel's column and row, and how many pixels a unit
    // spans.
    struct PicturePoint {
        int x, y;
        float perUnit;
    };
    PicturePoint pictureOf(const float* visibleArea, float x, float y) const {
        const float perUnit = float(pictureWidth) / (visibleArea[2] - visibleArea[0]);
        return {int(std::lround((x - visibleArea[0]) * perUnit)), int(std::lround((visibleArea[1] - y) * perUnit)),
                perUnit};
    }

    // The client's picture of a frame drawn, not read back; the drawing's counts start afresh,
    // as the engine's frame starts them.
    void renderClient() {
        if (FrameStats* stats = render_device::frameStats()) *stats = FrameStats();
        gl_.device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        gl_.device->beginScene();
        session->client()->render();
        gl_.device->endScene();
    }
    void drawClient() {
        renderClient();
        uint32_t w = 0, h = 0;
        ASSERT_EQ(gl_.device->captureBackBuffer(picture, w, h), plat::D3D_OK);
        ASSERT_EQ(w, pictureWidth);
        ASSERT_EQ(h, pictureHeight);
    }
    // The picture of the game object's screen stack now (the menus), into `picture`.
    void drawScreens() {
        gl_.device->clear(plat::D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
        gl_.device->beginScene();
        manager().managedRender();
        gl_.device->endScene();
        uint32_t w = 0, h = 0;
        ASSERT_EQ(gl_.device->captureBackBuffer(picture, w, h), plat::D3D_OK);
        ASSERT_EQ(w, pictureWidth);
        ASSERT_EQ(h, pictureHeight);
    }
    // The client's picture, also written as NAME.tga into the folder the environment variable
    // names, when it names one.
    void drawClient(const char* folderVariable, const std::string& name) {
        drawClient();
        if (::testing::Test::HasFatalFailure()) return;
        if (const char* folder = std::getenv(folderVariable))
            writeTga(std::string(folder) + "/" + name + ".tga", picture);
    }

    void writeTga(const std::string& path, const std::vector<uint32_t>& pixels) const {
        std::ofstream out(path, std::ios::binary);
        const uint8_t header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    uint8_t(pictureWidth & 0xFF), uint8_t(pictureWidth >> 8),
                                    uint8_t(pictureHeight & 0xFF), uint8_t(pictureHeight >> 8), 32, 0x28};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        for (uint32_t argb : pixels) {
            const char bgra[4] = {char(argb & 0xFF), char((argb >> 8) & 0xFF), char((argb >> 16) & 0xFF), char(0xFF)};
            out.write(bgra, 4);
        }
    }

    const uint32_t pictureWidth;
    const uint32_t pictureHeight;
    std::unique_ptr<SoloSession> session;
    std::vector<uint32_t> picture;

private:
    // The camera display of the pictures: the transforms go to the picture's device.
    struct PictureDisplay : CameraDisplay {
        void setTransform(uint32_t transformState, const Matrix4& matrix) override {
            if (device) device->setTransform(transformState, &matrix.m[0][0]);
        }
        plat::GraphicsDevice* device = nullptr;
    };

    plat::testing::WindowedGlDevice gl_;
    PictureDisplay display_;
    CameraDisplay* previousDisplay_ = nullptr;
    render_device::Settings settings_;
    GameHooks savedHooks_;
    bool gameplayInstalled_ = false;
    std::filesystem::path previousFolder_;
    FixedScreenEngine screens_;
    ScreenEngine* previousEngine_ = nullptr;
};
