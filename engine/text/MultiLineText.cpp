// Text blocks built from the line layout.
#include "text/MultiLineText.h"

#include "base/TextMarkup.h"
#include "font/FontQuad.h"
#include "text/TextLine.h"
#include "text/TextParagraph.h"
#include "text/TextRenderable.h"
#include "text/TextRun.h"

MultiLineText::MultiLineText(const TextRenderable* t, int32_t maxWidth) {
    FontQuad* font = t->font;
    const float lineHeight = float(font->fontHeight);
    TextParagraph* paragraph = layoutTextLines(font, float(maxWidth), lineHeight, WString(t->text));
    blockWidth = paragraph->width;
    blockHeight = paragraph->height;
    bRemoveWhenEmpty = t->bRemoveWhenDone;

    const float x0 = t->position.x, z = t->position.z;
    float y = t->position.y;
    if (t->flags & TEXT_MIDDLE) y += float(int32_t(blockHeight / 2));
    if (t->flags & TEXT_BOTTOM) y += float(int32_t(blockHeight));
    for (BasicLink* l = paragraph->firstChild; l; l = l->next) {
        const auto* line = static_cast<const TextLine*>(l);
        float x = x0;
        if (t->flags & TEXT_CENTRE)
            x -= float(int32_t(line->width / 2));
        else if (t->flags & TEXT_RIGHT)
            x -= float(int32_t(line->width));
        for (BasicLink* r = line->firstChild; r; r = r->next) {
            const auto* run = static_cast<const TextRun*>(r);
            const uint32_t colour = run->colour == TextMarkup::kOwnerColour ? t->color : run->colour;
            auto* part = new TextRenderable(x, y, z, run->text, font, colour);
            part->flags = 3;
            part->bRemoveWhenDone = t->bRemoveWhenDone;
            part->bShadow = t->bShadow;
            part->delay = t->delay;
            part->duration = t->duration;
            part->fadeIn = t->fadeIn;
            part->fadeOut = t->fadeOut;
            addChild(part);
            x += run->width;
        }
        y -= lineHeight;
    }
    paragraph->destroy();
}

MultiLineText::~MultiLineText() = default;

void MultiLineText::tick(double time, double dt) {
    QovBase::tick(time, dt);
    if (bRemoveWhenEmpty && !firstChild) bDeleted = true;
}
