// The HUD and the pause overlay of a solo game on the loaded stand-in data set, drawn a frame
// at a time: the panels, the heat gauge and the overlay's panel reach the device. Run on the
// OpenGL backend (QOV_PLATFORM=sdl on a display) with QOV_HUD_PICTURES naming a folder, it also
// writes both pictures there as TGA files to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "LoadedGameFixture.h"
#include "controller/GameController.h"
#include "controller/GameHooks.h"
#include "controller/MyRootObject.h"
#include "controller/PlayerInfo.h"
#include "graphics/QovGraphics.h"
#include "hud/ContextHud.h"
#include "net/Client.h"
#include "net/RoleRunningScope.h"
#include "net/Server.h"
#include "overlay/OverlayPause.h"
#include "plat/GraphicsRecorder.h"
#include "render/FrameRoot.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "session/InstallGameplay.h"
#include "session/SoloSession.h"

namespace {

// Draws the solo session's client as the program draws a screen.
class SessionFrame : public FrameRoot {
public:
    explicit SessionFrame(SoloSession& session) : session_(session) {}
    void managedTick(double, double) override {}
    void managedRender() override { session_.client()->render(); }
    QovBase* rootObject() override { return nullptr; }

private:
    SoloSession& session_;
};

class HudPictureTest : public LoadedGameFixture {
protected:
    void TearDown() override {
        session.reset();
        gameHooks() = savedHooks_;
        LoadedGameFixture::TearDown();
    }

    void startSession() {
        savedHooks_ = gameHooks();
        installGameplay();
        gameHooks().configuration = []() -> GameConfigurationRecord* { return &theGlobal->config; };
        SoloSession::Options options;
        options.screenWidth = 800;
        options.screenHeight = 480;
        options.frameTime = 0.02;
        session = std::make_unique<SoloSession>(options, makeGameRoot);
        WString failure;
        ASSERT_TRUE(session->start(failure));
        ASSERT_TRUE(session->join());
    }

    // One drawn frame; written as `name` when pictures are asked for.
    void draw(const char* name) {
        SessionFrame frame(*session);
        plat::GraphicsRecorder::get().commands.clear();
        QovGraphics& g = *qov->pQovGraphics;
        g.beginScene();
        g.prepareViewport();
        frame.managedRender();
        g.endScene();
        drawn = plat::GraphicsRecorder::get().commands;
        if (const char* folder = std::getenv("QOV_HUD_PICTURES"))
            g.saveScreenshot(&frame, utf8ToWString(std::string(folder) + "/" + name + ".tga"));
        g.flip();
    }

    // Draw calls of the last frame with a texture's page; -1 on a backend that records nothing.
    int drawsWith(const WString& textureName) {
        if (plat::GraphicsRecorder::get().commands.empty() && drawn.empty()) return -1;
        auto* texture = static_cast<Texture*>(qov->pResourceManager->lookup(textureName));
        if (!texture || !texture->dxTexture) return 0;
        const uint32_t handle = plat::GraphicsRecorder::handleOf(texture->dxTexture.get());
        int n = 0;
        for (const plat::GfxCommand& c : drawn)
            if (c.kind == plat::GfxCommand::Kind::DrawPrimitive && c.handle == handle) ++n;
        return n;
    }

    std::unique_ptr<SoloSession> session;
    std::vector<plat::GfxCommand> drawn;

private:
    GameHooks savedHooks_;
};

TEST_F(HudPictureTest, HudAndPauseOverlayAreDrawn) {
    loadGame();
    startSession();
    if (HasFatalFailure()) return;
    auto* root = static_cast<MyRootObject*>(session->server()->root);
    {
        RoleRunningScope running(session->server());
        root->findSoloPlayerInfo()->addScore(123456);
    }
    session->run(100);
    draw("hud");
    const int panels = drawsWith(u"hud");
    if (panels >= 0) {
        EXPECT_GE(panels, 2) << "top and bottom panels";
        EXPECT_GE(drawsWith(u"hudHeat"), 1) << "the heat gauge";
    }

    {
        RoleRunningScope running(session->server());
        root->server_onMenuKey();
    }
    session->run(5);
    auto* clientRoot = static_cast<MyRootObject*>(session->client()->root);
    auto* pause = dynamic_cast<OverlayPause*>(clientRoot->contextOverlay);
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(pause->resumeButton, nullptr) << "built where the game is shown";
    draw("pause");
    if (drawsWith(u"gui-game-panel") >= 0) {
        EXPECT_GE(drawsWith(u"gui-game-panel"), 1) << "the overlay's panel";
        EXPECT_GE(drawsWith(u"hud"), 2) << "the game stays in sight";
    }
}

} // namespace
