// A menu screen's world for the GUI items: an engine on a headless window whose mouse,
// touch, keys and typing a test scripts frame by frame, one screen (a plain Context) that
// the items live in, the GUI textures and bitmap fonts registered under the names the items
// look up, and readers of where the recording backend drew a font's glyphs.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "FatalTrap.h"
#include "InputFixture.h"
#include "TestFiles.h"
#include "TestServices.h"
#include "TestSounds.h"
#include "audio/Sound.h"
#include "core/Qov.h"
#include "files/FileManager.h"
#include "files/ForceDiskScope.h"
#include "font/FontLanguage.h"
#include "font/FontQuad.h"
#include "gui/GUIitem.h"
#include "plat/GraphicsRecorder.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "screen/Context.h"
#include "screens/ContextMenu.h"
#include "screens/ContextMessageBox.h"

class GuiFixture : public InputFixture {
protected:
    // Art sizes of the frames the test textures hold.
    static constexpr int kFrameWidth = 64;
    static constexpr int kFrameHeight = 32;

    void SetUp() override {
        InputFixture::SetUp();
        if (HasFatalFailure()) return;
        try {
            setUpWorld();
        } catch (const FatalThrown& fatal) {
            FAIL() << testUtf8(fatal.report.message) << " in " << fatal.report.function;
        }
    }
    void setUpWorld() {
        setReadingOrderConstants(false);
        for (const char16_t* name : {u"gui-game-editbox", u"gui-game-button", u"gui-game-colorSwatch",
                                     u"gui-game-panel", u"gui-minimal-generic", u"gui-invisible"})
            frameTexture(name);
        add(texture(u"gui-game-panel")->skins[0].get(), u"gui-game-panel:0");
        add(texture(u"gui-game-panel")->skins[2].get(), u"gui-game-panel:2");
        for (const char16_t* name : {u"fontTiny", u"fontSmall", u"fontMedium"}) font(name);
        sound(u"mouseClick");
        screen = new Context();
        input().inputMode = QovInput::INPUT_MOUSE;
    }
    void TearDown() override {
        delete screen;
        for (QovBase* object : owned_) object->destroy();
        InputFixture::TearDown();
    }

    void add(QovBase* resource, const WString& name) {
        engine->pResourceManager->addResource(resource, name);
        if (!dynamic_cast<Skin*>(resource)) owned_.push_back(resource);
    }
    Texture* texture(const WString& name) { return static_cast<Texture*>(engine->pResourceManager->lookup(name)); }
    FontQuad* fontNamed(const WString& name) { return static_cast<FontQuad*>(engine->pResourceManager->lookup(name)); }

    // Four frames side by side, kFrameWidth x kFrameHeight each (skins 0 to 3).
    void frameTexture(const WString& name) {
        auto* t = new Texture(4 * kFrameWidth, kFrameHeight, TEXTURE_KEEP_SOURCE);
        t->skins.clear();
        for (int i = 0; i < 4; ++i) {
            auto* quad = new Quad();
            quad->texture = t;
            quad->setSourceRect(ImageRect{i * kFrameWidth, 0, kFrameHeight, (i + 1) * kFrameWidth});
            t->skins.push_back(std::unique_ptr<Skin>(quad));
        }
        add(t, name);
    }

    // A short silent sound from a WAV file in the test's folder.
    void sound(const WString& name) {
        const std::string path = env.folder() + "/" + testUtf8(name) + ".wav";
        writeFileBytes(path, testsounds::wavBytes(22050, 1, 16, testsounds::constant(0, 64)));
        const ForceDiskScope disk(*engine->pFileManager, true); // not in the archives
        add(new Sound(0, 2, utf8ToWString(path)), name);
    }

    // A raw font: code units 1 to 0x7E, each glyph 6 wide and 10 high (spacing 0); no cache,
    // so every string reaches the device glyph by glyph.
    void font(const WString& name) {
        auto* page = new Texture(256, 64, TEXTURE_KEEP_SOURCE);
        page->skins.clear();
        for (int i = 0; i < 0x7E; ++i) {
            auto* quad = new Quad();
            quad->texture = page;
            const int x = (i % 32) * 8, y = (i / 32) * 12;
            quad->setSourceRect(ImageRect{x, y, y + 10, x + 6});
            page->skins.push_back(std::unique_ptr<Skin>(quad));
        }
        owned_.push_back(page);
        auto* f = new FontQuad();
        f->glyphSpacing = 0;
        f->name = name;
        f->addSourceTexture(page, 1, true);
        f->finishLoading();
        f->bUseCache = false;
        add(f, name);
    }

    // One frame: the scripted events, the poll and the focus update over the screen, then the
    // screen's pointer and its items' ticks at the screen's clock.
    void step(double dt = 0.0625) {
        pollFrame(dt, screen);
        const int32_t polledMode = input().inputMode;
        if (forcedInputMode) input().inputMode = forcedInputMode;
        screen->updateMouse();
        screen->time += dt;
        QovBase* previous = engine->pCurrentContext;
        engine->pCurrentContext = screen;
        screen->tickContents(screen->time, dt);
        engine->pCurrentContext = previous;
        input().inputMode = polledMode;
    }
    void draw() {
        plat::GraphicsRecorder::get().commands.clear();
        screen->render();
    }
    // One frame of `box` in the screen's place (a box pushed over the screen), or of the screen
    // when there is none; true when the box closed in that frame (the caller deletes it).
    bool stepOver(Context* box) {
        if (!box) {
            step();
            return false;
        }
        Context* below = screen;
        screen = box;
        step();
        screen = below;
        return box->closing;
    }
    // Scripts a click at a screen point: the pointer moves there at `pass`, the left button
    // goes down at the next pass and up at the one after.
    void scriptClick(int pass, float x, float y) {
        script().mouseMove(pass, wx(x), wy(y));
        script().mouseButtonDown(pass + 1, wx(x), wy(y), 0);
        script().mouseButtonUp(pass + 2, wx(x), wy(y), 0);
    }
    // Right-to-left reading order for the fonts and the layout constants, or back.
    void readRightToLeft(bool rtl) {
        static FontLanguage rightToLeft;
        rightToLeft.bRightToLeft = true;
        FontLanguage::publish(rtl ? &rightToLeft : nullptr);
        setReadingOrderConstants(rtl);
    }

    // Window pixel of a screen point (origin at the centre, y up, 800 x 480).
    static int wx(float x) { return int(400 + x); }
    static int wy(float y) { return int(240 - y); }

    // The box that the glyphs drawn with a font's page covered, in world units.
    struct Drawn {
        float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
        int draws = 0;
        float centreX() const { return (left + right) * 0.5f; }
        float centreY() const { return (bottom + top) * 0.5f; }
    };
    Drawn drawnWith(const WString& fontName) {
        const auto& pageSkin = *static_cast<Quad*>(fontNamed(fontName)->getSymbol(u'A')->pBaseQuad);
        const uint32_t handle = textureHandle(pageSkin.texture);
        Drawn out;
        float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (const plat::GfxCommand& c : plat::GraphicsRecorder::get().commands) {
            if (c.kind == plat::GfxCommand::Kind::SetTransform && c.a == plat::D3DTS_WORLD)
                std::copy(c.matrix, c.matrix + 16, world);
            if (c.kind != plat::GfxCommand::Kind::DrawPrimitive || c.handle != handle) continue;
            ++out.draws;
            for (const plat::Vertex& v : c.vertices) {
                const float x = v.x * world[0] + v.y * world[4] + v.z * world[8] + world[12];
                const float y = v.x * world[1] + v.y * world[5] + v.z * world[9] + world[13];
                out.left = std::min(out.left, x), out.right = std::max(out.right, x);
                out.bottom = std::min(out.bottom, y), out.top = std::max(out.top, y);
            }
        }
        return out;
    }
    // A text a font drew: where, in which colour and with which flags.
    struct DrawnText {
        float x, y;
        uint32_t colour, flags;
        WString text;
    };
    // The texts the fonts drew while `drawing` ran.
    static std::vector<DrawnText> textsDrawnBy(const std::function<void()>& drawing) {
        std::vector<DrawnText> out;
        FontQuad::setDrawObserverForTesting(
            [&out](float x, float y, float, uint32_t colour, uint32_t flags, const WString& text) {
                out.push_back({x, y, colour, flags, text});
            });
        drawing();
        FontQuad::setDrawObserverForTesting(nullptr);
        return out;
    }
    // The first drawn text that reads `text`; null for none.
    static const DrawnText* findText(const std::vector<DrawnText>& texts, const WString& text) {
        for (const DrawnText& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }
    static uint32_t textureHandle(Texture* t) { return plat::GraphicsRecorder::handleOf(t->dxTexture.get()); }

    // What the items reach of the game object: nothing until a test sets it.
    TestServices services;
    Context* screen = nullptr;
    int32_t forcedInputMode = 0; // not 0: the input mode the items see, whatever the poll chose

private:
    std::vector<QovBase*> owned_;
};
