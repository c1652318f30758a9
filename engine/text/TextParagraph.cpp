// The line layout of wrapped texts.
#include "text/TextParagraph.h"

#include <algorithm>

#include "font/FontLanguage.h"
#include "font/FontQuad.h"
#include "text/TextLine.h"

namespace {

bool fits(FontQuad* font, const WString& piece, float maxWidth) { return font->measureMarkup(piece).width <= maxWidth; }

// Whether the space at `at` lies inside a path: the words on both sides of it hold a "/" (a
// folder named with a space, "Fenwright studios"). A line ending there would hide the space.
bool isSpaceInsidePath(const WString& text, size_t at) {
    const size_t before = at == 0 ? WString::npos : text.find_last_of(u" |", at - 1);
    const size_t leftStart = before == WString::npos ? 0 : before + 1;
    const size_t after = text.find_first_of(u" |", at + 1);
    const size_t rightEnd = after == WString::npos ? text.size() : after;
    const auto hasSlash = [&](size_t from, size_t to) { return text.find(u'/', from) < to; };
    return hasSlash(leftStart, at) && hasSlash(at + 1, rightEnd);
}

// The next line of a left-to-right text (which ends in the added space): the line and the
// number of characters it uses up with its break character. Every branch uses up at least
// one character, so the layout always ends.
WString nextLineForward(FontQuad* font, float maxWidth, const WString& rest, size_t& used) {
    size_t remembered = WString::npos;
    size_t plain = WString::npos; // the last space that fits and lies outside a path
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
            if (!isSpaceInsidePath(rest, candidate)) plain = candidate;
            from = candidate + 1;
            continue;
        }
        if (remembered != WString::npos && remembered > 0 && remembered != plain) {
            // The line would end at a space inside a path: it ends after one of the path's "/"
            // that fits instead, else before the path.
            const size_t pathStart = plain == WString::npos ? 0 : plain + 1;
            for (size_t slash = rest.find_last_of(u'/', candidate - 1); slash != WString::npos && slash > pathStart;
                 slash = rest.find_last_of(u'/', slash - 1))
                if (fits(font, rest.substr(0, slash + 1), maxWidth)) {
                    used = slash + 1;
                    return rest.substr(0, slash + 1);
                }
            if (plain != WString::npos && plain > 0) {
                used = plain + 1;
                return rest.substr(0, plain);
            }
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
