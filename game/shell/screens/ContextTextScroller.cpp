// The text scroller's lines and their roll.
#include "screens/ContextTextScroller.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "camera/Camera.h"
#include "core/Qov.h"
#include "font/FontQuad.h"
#include "graphics/QovGraphics.h"
#include "language/CreditsLines.h"
#include "language/Language.h"
#include "persistence/GameConfigurationRecord.h"
#include "services/GameServices.h"
#include "text/TextParagraph.h"
#include "text/TextRenderable.h"
#include "text/TextRun.h"

namespace {

int32_t halfScreenHeight() { return (qov && qov->pQovGraphics ? qov->pQovGraphics->screenHeight : 480) / 2; }

int32_t lineHeight(const FontQuad* font) { return font ? font->fontHeight : 0; }

int32_t scrollerScreenWidth() { return qov && qov->pQovGraphics ? qov->pQovGraphics->screenWidth : 800; }

bool rightToLeft() { return qov && qov->pLanguage && qov->pLanguage->rightToLeft != 0; }

TextRenderable* layer(QovBase* content, float x, float y, float z, const WString& text, FontQuad* font, uint32_t colour,
                      uint32_t flags, bool shadow) {
    auto* line = new TextRenderable(x, y, z, text, font, colour);
    line->flags = flags;
    line->bShadow = shadow;
    content->addChild(line);
    return line;
}

} // namespace

ContextTextScroller::ContextTextScroller() : content(new QovBase()), cursor(float(32 - halfScreenHeight())) {
    deleteOnPop = true;
    if (camera) {
        camera->position.y = -float(halfScreenHeight());
        camera->tick(0.0, 0.0);
    }
    addChild(content);
}

float ContextTextScroller::wrapWidth() { return 0.9f * float(scrollerScreenWidth()); }

void ContextTextScroller::addLine(const WString& left, const WString& right) {
    FontQuad* font = gameServices().font(FONT_MEDIUM);
    // A centred line wider than the view is wrapped at its spaces into centred lines that fit.
    if (font && !left.empty() && right.empty() && font->measureText(false, nullptr, 0, left).width > wrapWidth()) {
        const std::unique_ptr<TextParagraph> paragraph(layoutTextLines(font, wrapWidth(), -1.0f, left));
        for (BasicLink* l = paragraph->firstChild; l; l = l->next) {
            WString piece;
            for (BasicLink* r = l->firstChild; r; r = r->next) piece += static_cast<TextRun*>(r)->text;
            addOneLine(font, piece, WString());
        }
        return;
    }
    addOneLine(font, left, right);
}

void ContextTextScroller::addOneLine(FontQuad* font, const WString& left, const WString& right) {
    const GameConfigurationRecord* configuration = gameServices().configuration();
    const bool shadowLayer = !configuration || configuration->detailLevel >= 1;

    WString text;
    float x = 0.0f;
    uint32_t flags = 5;
    if (left.empty() && right.empty()) {
        // a blank line
    } else if (right.empty()) {
        text = left;
        flags = 4;
    } else {
        const WString& first = rightToLeft() ? right : left;
        const WString& second = rightToLeft() ? left : right;
        text = first + u"      " + second;
        x = font ? -font->measureText(false, nullptr, 0, first + u"   ").width : 0.0f;
        flags = 18;
    }
    if (shadowLayer) layer(content, x, cursor, 5.0f, text, font, 0xff808080u, flags, false);
    layer(content, x, cursor, 0.0f, text, font, 0xffffffffu, flags, false);
    cursor -= 1.15f * float(lineHeight(font));
}

void ContextTextScroller::addTitle(const WString& text) {
    FontQuad* font = gameServices().font(FONT_LARGE);
    layer(content, 0.0f, cursor, 10.0f, text, font, 0xffc0c0c0u, 5, true);
    layer(content, 0.0f, cursor, 5.0f, text, font, 0xff808080u, 5, true);
    layer(content, 0.0f, cursor, 0.0f, text, font, 0xffffffffu, 5, false);
    cursor -= 1.15f * float(lineHeight(font));
}

void ContextTextScroller::addCredits() {
    if (!qov || !qov->pLanguage) return;
    for (const CreditsLine& line : buildCreditsLines(*qov->pLanguage)) {
        if (line.bTitle)
            addTitle(line.left);
        else
            addLine(line.left, line.right);
    }
}

void ContextTextScroller::tickContents(double time, double dt) {
    Context::tickContents(time, dt);
    float view[4] = {};
    if (camera) camera->getViewRect(view, 0.0f);
    const float top = view[1], bottom = view[3];
    const V3 delta(velocity.x * float(dt), velocity.y * float(dt), velocity.z * float(dt));
    for (BasicLink* node = content->firstChild; node; node = node->next) {
        auto* line = static_cast<TextRenderable*>(node);
        line->position = V3(line->position.x + delta.x, line->position.y + delta.y, line->position.z + delta.z);
        line->updateVisuals();
        const float y = line->position.y;
        float opacity = 1.0f;
        if (y > top - 128.0f)
            opacity = std::clamp((top - y) / 128.0f, 0.0f, 1.0f);
        else if (y < bottom + 160.0f)
            opacity = std::clamp((y - (bottom + 32.0f)) / 128.0f, 0.0f, 1.0f);
        const uint32_t alpha = uint32_t(std::lround(255.0f * opacity));
        line->color = (line->color & 0x00ffffffu) | alpha << 24;
        line->bHidden = alpha == 0;
        if (y - 64.0f > top) line->bDeleted = true;
    }
}
