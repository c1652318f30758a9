// Cutting a line at its colour markers.
#include "text/TextLine.h"

#include "base/Fatal.h"
#include "base/Format.h"
#include "base/TextMarkup.h"
#include "text/TextRun.h"

TextLine::TextLine(FontQuad* font, uint32_t colour, const WString& text) {
    uint32_t current = colour;
    if (text.empty()) {
        addChild(new TextRun(font, current, WString()));
    } else {
        for (const TextMarkup::Item& item : TextMarkup::split(text)) {
            if (!item.bCode) {
                if (!item.text.empty()) addChild(new TextRun(font, current, item.text));
            } else if (!TextMarkup::parseCode(item.text, current)) {
                QOV_ERROR(formatString(u"Couldn't extract markup from line '%s'", item.text));
            }
        }
    }
    for (BasicLink* run = firstChild; run; run = run->next) width += static_cast<TextRun*>(run)->width;
    endColour = current;
}

TextLine::~TextLine() = default;
