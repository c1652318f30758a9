// Narrator and message text blocks: layout, alignment and the objects that draw them.
#include "fx/TextBlock.h"

#include <cmath>

#include "base/TextMarkup.h"
#include "camera/CameraDisplay.h"
#include "font/FontLanguage.h"
#include "font/FontQuad.h"
#include "fx/GlyphSprite.h"
#include "render/Quad.h"
#include "text/TextLine.h"
#include "text/TextParagraph.h"
#include "text/TextRenderable.h"
#include "text/TextRun.h"

namespace {

constexpr uint32_t kDefaultColour = 0xFFFFFFFFu;
constexpr double kFade = 1.0;

} // namespace

TextBlock::TextBlock(FontQuad* font, float x, float y, float z, bool glyphAnimation, int32_t alignment)
    : wrapWidth(float(CameraDisplay::current().screenWidth)), font(font), x(x), y(y), z(z),
      bGlyphAnimation(glyphAnimation), alignment(alignment) {}

TextBlock::~TextBlock() = default;

void TextBlock::setText(const WString& text, double seconds) {
    while (lastChild) static_cast<QovBase*>(lastChild)->destroy();
    if (text.empty() || !font) return;
    const float lineHeight = float(font->fontHeight);
    TextParagraph* paragraph = layoutTextLines(font, wrapWidth, 1.25f * lineHeight, text);
    const float spacing = paragraph->lineHeight, height = paragraph->height;
    const bool glyphs = bGlyphAnimation && !FontLanguage::current().bRightToLeft;

    float lineY = y;
    if (alignment & RAISE_HALF) lineY += std::trunc(height / 2.0f);
    if (alignment & RAISE_FULL) lineY += height;
    for (BasicLink* l = paragraph->firstChild; l; l = l->next, lineY -= spacing) {
        const auto* line = static_cast<const TextLine*>(l);
        const float w = line->width;
        float x0 = x;
        if (alignment & RIGHT_LINES)
            x0 = x - w;
        else if (alignment & CENTRE_LINES)
            x0 = x - std::trunc(w / 2.0f);
        const float centre = x0 + std::trunc(w / 2.0f);
        for (BasicLink* r = line->firstChild; r; r = r->next) {
            const auto* run = static_cast<const TextRun*>(r);
            const uint32_t colour = run->colour == TextMarkup::kOwnerColour ? kDefaultColour : run->colour;
            if (!glyphs) {
                auto* part = new TextRenderable(x0, lineY, z, run->text, font, colour);
                part->flags = 3;
                part->bShadow = false;
                part->duration = seconds;
                part->fadeIn = kFade;
                part->fadeOut = kFade;
                addChild(part);
                x0 += run->width;
                continue;
            }
            for (const char16_t c : run->text) {
                const FontSymbol& symbol = *font->getSymbol(uint16_t(c));
                auto addSprite = [&](Quad* image, float targetX, float targetY) {
                    // A line of no width has every glyph at its centre.
                    const float t = w > 0.0f ? (targetX - centre) / (w / 2.0f) : 0.0f;
                    const double spread = std::fabs(double(t));
                    addChild(new GlyphSprite(image, colour, targetX, targetY, z, centre, t, 0.25 * spread,
                                             seconds - 0.5 * spread));
                };
                const float gw = symbol.pBaseQuad ? std::trunc(symbol.pBaseQuad->width) : 0.0f;
                if (symbol.pBaseQuad) addSprite(symbol.pBaseQuad, x0 + std::trunc(gw / 2.0f), lineY);
                if (symbol.pAccentQuad) {
                    const float aw = symbol.pAccentQuad->width;
                    addSprite(symbol.pAccentQuad, x0 + std::trunc(aw / 2.0f) + float(symbol.accentX),
                              lineY + float(symbol.accentY));
                }
                x0 += float(symbol.spacing) + (symbol.pBaseQuad ? gw : float(font->defaultWidth));
            }
        }
    }
    paragraph->destroy();
}

void TextBlock::tick(double time, double dt) {
    QovBase::tick(time, dt);
    if (bRemoveWhenEmpty && !firstChild) bDeleted = true;
}
