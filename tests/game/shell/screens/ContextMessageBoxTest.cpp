// The message box's layout from its strings: the minimum widths, wrapping at three quarters of
// the screen, a box never taller than wide, and which boxes are notices (never closed by the fire
// keys).
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ScreenTestFixture.h"
#include "TestServices.h"
#include "font/FontQuad.h"
#include "image/MemoryImageFile.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "screens/ContextMessageBox.h"
#include "services/GameServices.h"

namespace {

class ContextMessageBoxTest : public ScreenTestFixture {
protected:
    void SetUp() override {
        ScreenTestFixture::SetUp();
        font = solidFont();
        services.fonts[FONT_MEDIUM] = font;
        services.fonts[FONT_LARGE] = font;
    }
    void TearDown() override {
        for (QovBase* o : owned_) o->destroy();
    }

    // Glyphs "a" to "z", 7 x 10, advance 8 (spacing 1).
    FontQuad* solidFont() {
        auto* page = new Texture(256, 16, TEXTURE_KEEP_SOURCE);
        owned_.push_back(page);
        page->skins.clear();
        MemoryImageFile* image = page->getSavedSourceData();
        image->clear(nullptr, true);
        for (int i = 0; i < 26; ++i) {
            auto* glyph = new Quad();
            glyph->texture = page;
            glyph->setSourceRect(ImageRect{i * 7, 0, 10, i * 7 + 7});
            page->skins.push_back(std::unique_ptr<Skin>(glyph));
        }
        page->copyImageData(image);
        auto* quad = new FontQuad();
        owned_.push_back(quad);
        quad->name = u"fontBox";
        quad->addSourceTexture(page, u'a', true);
        quad->finishLoading();
        return quad;
    }

    FontQuad* font = nullptr;
    TestServices services;

private:
    std::vector<QovBase*> owned_;
};

} // namespace

TEST_F(ContextMessageBoxTest, LaysTheBoxOutFromItsStrings) {
    WString longText, tallText;
    for (int i = 0; i < 40; ++i) longText += u"abcdefgh ";
    for (int i = 0; i < 40; ++i) tallText += u"a|";
    tallText += u"a";
    struct Case {
        const char* name;
        WString title, message, first, second;
        float minWidth, maxWidth; // the box's width without the panel's margins
        bool square;
        bool notice;
    } cases[] = {
        {"a short message with two buttons", u"", u"ab", u"yes", u"no", 330.0f, 330.0f, false, false},
        {"a title and only OK", u"abc", u"ab", u"ok", u"", 330.0f, 330.0f, false, true},
        {"no buttons", u"", u"ab", u"", u"", 192.0f, 192.0f, false, true},
        {"a long message wraps within three quarters of the screen", u"", longText, u"ok", u"", 331.0f, 600.0f, false,
         true},
        {"taller than wide becomes square", u"", tallText, u"ok", u"", 400.0f, 2000.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContextMessageBox box;
        box.title = c.title;
        box.message = c.message;
        box.firstCaption = c.first;
        box.secondCaption = c.second;
        box.build();
        EXPECT_GE(box.boxWidth, c.minWidth);
        EXPECT_LE(box.boxWidth, c.maxWidth);
        if (c.square)
            EXPECT_EQ(box.boxWidth, box.boxHeight);
        else
            EXPECT_GT(box.boxWidth, box.boxHeight);
        EXPECT_EQ(box.bNotice, c.notice);
        EXPECT_FALSE(box.closeOnFire);
        EXPECT_GE(box.boxHeight, float(font->fontHeight));
    }
}
