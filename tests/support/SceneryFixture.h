// The in-game scenery's world without the program's data: a recording graphics device with
// the registry of GlyphFontFixture, an engine that holds the debug flags, a screen engine with
// a fixed frame time, a stand-in sprite under every name the background, the scenery layers,
// the debug views and the effects look up (800 x 960 for the earth, 64 x 32 for the others),
// the fonts "fontTiny" and "fontSmall" (without glyphs), the sound "thunder1" (a file that
// exists, never played without a role), the game's settings hook, and every drawn text observed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FixedScreenEngine.h"
#include "GlyphFontFixture.h"
#include "StubEngine.h"
#include "TestServices.h"
#include "audio/Sound.h"
#include "font/FontQuad.h"
#include "persistence/GameConfigurationRecord.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "render/device/FrameStats.h"
#include "render/device/RenderDevice.h"
#include "resource/ResourceManager.h"
#include "screen/ScreenEngine.h"

class SceneryFixture : public GlyphFontFixture {
protected:
    struct DrawnText {
        float x, y;
        uint32_t colour;
        std::string text;
    };

    SceneryFixture() {
        RenderDevice::install(&engine);
        previousScreens_ = ScreenEngine::installed();
        ScreenEngine::install(&screens);
        config.setDefaults();
        config.detailLevel = 1;
        services.config = &config;
        FontQuad::setDrawObserverForTesting([this](float x, float y, float, uint32_t colour, uint32_t, const WString& t) {
            drawn.push_back({x, y, colour, testUtf8(t)});
        });

        page_ = new Texture(256, 64, 0);
        page_->skins.clear();
        const char16_t* names[] = {u"starfieldQuillet1:0", u"starfieldQuillet2:0", u"starfieldQuillet3:0",
                                   u"starfieldQuillet4:0", u"starfieldRax:0",      u"starfieldHyperspace:0",
                                   u"underwaterBG:0",      u"storm1:0",            u"storm2:0",
                                   u"spark:0",             u"spark:1",             u"waterCaustics:0",
                                   u"stormFG:0",           u"crosshair:0",         u"debugCircle:0",
                                   u"artifacts:0",         u"artifacts:1",         u"artifacts:2",
                                   u"artifacts:3",         u"sun:0",               u"godcorona2:0",
                                   u"flareBig:0",          u"flareSmall:0",        u"ringC:0",
                                   u"ringD:0",             u"feather:0",           u"airBubble:0",
                                   u"particleVent:0",      u"explosion:0",         u"smoke:0",
                                   u"glint:0"};
        for (const char16_t* name : names) resources.addResource(sprite(64.0f, 32.0f), name);
        resources.addResource(sprite(800.0f, 960.0f), u"earthBG:0");
        resources.addResource(page_, u"flareSmall");
        for (const char16_t* sheet : {u"explosion", u"smoke", u"feather", u"airBubble", u"particleVent", u"sun",
                                      u"godcorona2", u"artifacts"})
            resources.addResource(sheetOf(sheet), sheet);
        resources.addResource(&fontTiny, u"fontTiny");
        resources.addResource(&fontSmall, u"fontSmall");
        writeText("thunder1.ogg", "not played");
        thunder = std::make_unique<Sound>(0, 1, u"thunder1.ogg");
        resources.addResource(thunder.get(), u"thunder1");
    }
    ~SceneryFixture() override {
        FontQuad::setDrawObserverForTesting(nullptr);
        ScreenEngine::install(previousScreens_);
        RenderDevice::install(nullptr);
        for (Texture* t : sheets_) t->destroy();
        page_->destroy();
    }

    // A quad of the size kept by the page texture.
    Quad* sprite(float w, float h) {
        auto* quad = new Quad();
        quad->texture = page_;
        quad->setSize(w, h);
        page_->skins.push_back(std::unique_ptr<Skin>(quad));
        return quad;
    }
    // A texture of four 32 x 32 skins, for the effects that pick a skin of a sheet.
    Texture* sheetOf(const char16_t*) {
        auto* sheet = new Texture(128, 32, 0);
        sheet->skins.clear();
        for (int i = 0; i < 4; ++i) {
            auto* quad = new Quad();
            quad->texture = sheet;
            quad->setSize(32.0f, 32.0f);
            sheet->skins.push_back(std::unique_ptr<Skin>(quad));
        }
        sheets_.push_back(sheet);
        return sheet;
    }

    size_t drawCalls() const { return recorder().commandsOf(plat::GfxCommand::Kind::DrawPrimitive).size(); }

    StubEngine engine;
    FixedScreenEngine screens;
    GameConfigurationRecord config;
    TestServices services;
    FontQuad fontTiny;
    FontQuad fontSmall;
    std::unique_ptr<Sound> thunder;
    std::vector<DrawnText> drawn;

private:
    ScreenEngine* previousScreens_ = nullptr;
    Texture* page_ = nullptr;
    std::vector<Texture*> sheets_;
};
