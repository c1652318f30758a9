#include "frontend/WrappedText.h"

#include <cmath>
#include <memory>

#include "font/FontQuad.h"
#include "text/TextLine.h"
#include "text/TextParagraph.h"
#include "text/TextRenderable.h"
#include "text/TextRun.h"

void addCentredWrappedText(QovBase& parent, const V3& top, const WString& text, FontQuad* font, uint32_t colour,
                           float width) {
    if (!font) return;
    const std::unique_ptr<TextParagraph> block(layoutTextLines(font, width, -1.0f, text));
    float y = top.y;
    for (ChildIterator row(block.get(), 0); !row.done; row.advance()) {
        auto* line = static_cast<TextLine*>(row.current);
        float x = std::trunc(top.x - 0.5f * line->width);
        for (ChildIterator piece(line, 0); !piece.done; piece.advance()) {
            auto* run = static_cast<TextRun*>(piece.current);
            auto* shown = new TextRenderable(x, y, top.z, run->text, font, run->colour == 1 ? colour : run->colour);
            shown->flags = 3; // left edge at x; the line as a whole is centred
            shown->bShadow = false;
            parent.addChild(shown);
            x = std::trunc(x + run->width);
        }
        y -= block->lineHeight;
    }
}
