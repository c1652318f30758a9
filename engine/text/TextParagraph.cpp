// The line layout of wrapped texts.
#include "text/TextParagraph.h"

#include <algorithm>

#include "font/FontLanguage.h"
#include "font/FontQuad.h"
#include "text/TextLine.h"

namespace {

bool fits(FontQuad* font, const WString& piece, float maxWidth) { return font->measureMarkup(piece).width <= maxWidth; }

// The next line of a left-to-right text (which ends in the added space): the line and the
// number of characters it uses up with its break character. Every branch uses up at least
// one character, so the layout always ends.
WString nextLineForward(FontQuad* font, float maxWidth, const WString& rest, size_t& used) {
    size_t remembered = WString::npos;
    size_t from = 0;
    for (;;) {
        const size_t bar = rest.find(u'|', from), space = rest.find(u' ', from);
        const size_t candidate = std::min(bar, space);
        if (candidate == WString::npos) {
            used = rest.size();
            return rest.substr(0, rest.size() - 1);
        }
        if (fits(font, rest.substr(0, candidate), maxWidth)) {
            if (rest[candidate] == u'|') {
                used = candidate + 1;
                return rest.substr(0, candidate);
            }
            remembered = candidate;
            from = candidate + 1;
            continue;
        }
        if (remembered == WString::npos || remembered == 0) {
            // The line's first word is wider than the line: a path breaks after the last "/"
            // that lets its first part fit, and goes on on the next line.
            for (size_t slash = rest.find_last_of(u'/', candidate - 1); slash != WString::npos && slash > 0;
                 slash = rest.find_last_of(u'/', slash - 1))
                if (fits(font, rest.substr(0, slash + 1), maxWidth)) {
                    used = slash + 1;
                    return rest.substr(0, slash + 1);
                }
        }
        const size_t end = remembered != WString::npos && remembered > 0 ? remembered : candidate;
        used = end + 1;
        return rest.substr(0, end);
    }
}

// The same from the end of a right-to-left text (which starts with the added space): `kept`
// is the length of the text left before the line's break character.
WString nextLineBackward(FontQuad* font, float maxWidth, const WString& rest, size_t& kept) {
    size_t remembered = WString::npos;
    size_t searchEnd = rest.size(); // candidates lie before this index
    for (;;) {
        size_t candidate = WString::npos;
        if (searchEnd > 0) {
            const size_t bar = rest.rfind(u'|', searchEnd - 1), space = rest.rfind(u' ', searchEnd - 1);
            if (bar != WString::npos && (space == WString::npos || bar > space))
                candidate = bar;
            else
                candidate = space;
        }
        if (candidate == WString::npos) {
            kept = 0;
            return rest.substr(1);
        }
        const WString piece = rest.substr(candidate + 1);
        if (fits(font, piece, maxWidth)) {
            if (rest[candidate] == u'|') {
                kept = candidate;
                return piece;
            }
            remembered = candidate;
            searchEnd = candidate;
            continue;
        }
        // A remembered break with nothing after it would make an empty line of a long word.
        const size_t end = remembered != WString::npos && remembered + 1 < rest.size() ? remembered : candidate;
        kept = end;
        return rest.substr(end + 1);
    }
}

} // namespace

TextParagraph::TextParagraph() = default;
TextParagraph::~TextParagraph() = default;

TextParagraph* layoutTextLines(FontQuad* font, float maxWidth, float lineHeight, const WString& text) {
    auto* paragraph = new TextParagraph();
    paragraph->lineHeight = lineHeight < 0.0f ? float(font->fontHeight) : lineHeight;
    if (text.empty()) {
        paragraph->addChild(new TextLine(font, 1, WString()));
        return paragraph;
    }
    const bool rightToLeft = FontLanguage::current().bRightToLeft;
    WString rest = rightToLeft ? u" " + text : text + u" ";
    uint32_t colour = 1;
    int32_t lines = 0;
    while (!rest.empty()) {
        WString piece;
        if (rightToLeft) {
            size_t kept = 0;
            piece = nextLineBackward(font, maxWidth, rest, kept);
            rest.resize(kept);
        } else {
            size_t used = 0;
            piece = nextLineForward(font, maxWidth, rest, used);
            rest.erase(0, used);
        }
        auto* line = new TextLine(font, colour, piece);
        paragraph->addChild(line);
        colour = line->endColour;
        paragraph->width = std::max(paragraph->width, line->width);
        ++lines;
    }
    paragraph->height = float(lines - 1) * paragraph->lineHeight + float(font->fontHeight);
    return paragraph;
}
