#include "gui/MessageViewer.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "base/TextMarkup.h"
#include "core/Qov.h"
#include "font/FontQuad.h"
#include "graphics/QovGraphics.h"
#include "language/Language.h"
#include "services/GameServices.h"
#include "text/TextLine.h"
#include "text/TextParagraph.h"
#include "text/TextRun.h"

namespace {

// Markup that the layout would refuse: a marker without a whole "{RRGGBB}" code, or any other
// control character.
bool hasBrokenMarkup(const WString& text) {
    for (const TextMarkup::Item& item : TextMarkup::split(text)) {
        uint32_t colour = 0;
        if (item.bCode && !TextMarkup::parseCode(item.text, colour)) return true;
        if (!item.bCode)
            for (char16_t c : item.text)
                if (c < 0x20) return true;
    }
    return false;
}

// A laid-out line back as the texts of the lines drawn, with a colour code wherever the runs
// change colour (each drawn line starts in the list's own colour), so that drawing them shows
// the colours the message had. The layout leaves a word longer than the width whole on its line:
// such a line is cut between its characters into pieces no wider than the width, so that the
// list keeps to its width whatever a message says.
void appendDrawnLines(const TextLine* line, FontQuad* font, float width, std::deque<WString>& out) {
    const bool cut = line->width > width;
    WString drawn, plain;
    uint32_t colour = TextMarkup::kOwnerColour;
    for (const BasicLink* r = line->firstChild; r; r = r->next) {
        const auto* run = static_cast<const TextRun*>(r);
        for (char16_t c : run->text) {
            if (cut && !plain.empty() && font->measureMarkup(plain + c).width > width) {
                out.push_back(drawn);
                drawn.clear();
                plain.clear();
                colour = TextMarkup::kOwnerColour;
            }
            if (run->colour != colour) {
                drawn += TextMarkup::kMarker;
                drawn += formatString(u"{%06x}", run->colour & 0xffffffu);
                colour = run->colour;
            }
            drawn += c;
            plain += c;
        }
    }
    out.push_back(drawn);
}

uint32_t scaleColorRGB(uint32_t colour, float factor) {
    uint32_t out = colour & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8) out |= uint32_t(float((colour >> shift) & 0xffu) * factor) << shift;
    return out;
}

} // namespace

MessageViewer::MessageViewer()
    : wrapWidth(qov->pQovGraphics->screenWidth - 10), font(GameServices::findFont(u"fontMedium")) {
    lineStep = -float(font->fontHeight);
}

MessageViewer* MessageViewer::newInGameList(float width, float height) {
    auto* list = new MessageViewer();
    list->font = GameServices::findFont(u"fontSmall");
    list->lineStep = -float(list->font->fontHeight);
    const bool rightToLeft = qov && qov->pLanguage && qov->pLanguage->rightToLeft != 0;
    list->position = V3(rightToLeft ? -0.5f * width : 0.5f * width, -0.5f * height, 0.0f);
    list->alignment = rightToLeft ? 0x22 : 0x28;
    list->fadeDuration = 4.0;
    list->capacity = 4;
    // The corner beside the HUD's bottom message line, which takes the screen's width less
    // kInGameCornerWidth at each side: the tips and the notices never cover each other.
    list->wrapWidth = kInGameCornerWidth - 10;
    list->bGrowUpwards = true;
    list->bDimOlderLines = true;
    return list;
}

void MessageViewer::addMessage(const WString& message) {
    // Messages may hold a peer's text: one log line each, whatever it holds.
    QOV_LOG(u"> %s", escapeControlCharacters(message));
    // Lines that have faded out are gone: a new message does not bring them back.
    if (fadeDuration > 0.0 && qov->timer.globalClock >= lastMessageTime + fadeDuration) clear();
    // Lines put in or taken out from outside count as messages of one line each.
    while (lineMessages.size() > lines.size()) lineMessages.pop_front();
    while (lineMessages.size() < lines.size()) lineMessages.push_front(messagesAdded_++);
    const uint32_t number = messagesAdded_++;
    const WString text = hasBrokenMarkup(message) ? TextMarkup::sanitize(message) : message;
    TextParagraph* paragraph = layoutTextLines(font, float(wrapWidth), std::fabs(lineStep), text);
    for (const BasicLink* line = paragraph->firstChild; line; line = line->next)
        appendDrawnLines(static_cast<const TextLine*>(line), font, float(wrapWidth), lines);
    paragraph->destroy();
    lineMessages.resize(lines.size(), number);
    while (lines.size() > capacity && lineMessages.front() != number) {
        const uint32_t oldest = lineMessages.front();
        while (!lineMessages.empty() && lineMessages.front() == oldest) {
            lineMessages.pop_front();
            lines.pop_front();
        }
    }
    lastMessageTime = qov->timer.globalClock;
}

void MessageViewer::clear() {
    lines.clear();
    lineMessages.clear();
}

void MessageViewer::tick(double, double) {
    if (fadeDuration > 0.0) {
        const double now = qov->timer.globalClock;
        const double q = std::clamp(now - (lastMessageTime + fadeDuration - 1.0), 0.0, 1.0);
        opacity = float(1.0 - q);
    } else {
        opacity = 1.0f;
    }
}

void MessageViewer::render() {
    if (bHidden || opacity <= 0.0f) return;
    const uint32_t alpha = uint32_t(float(colour >> 24) * opacity);
    const uint32_t drawColour = (colour & 0x00ffffffu) | alpha << 24;
    float y = position.y;
    if (bGrowUpwards) y = position.y - float(lines.size() - 1) * lineStep;
    y = std::trunc(y);
    const bool numbered = lineMessages.size() == lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        // The lines of the newest message are drawn bright, those of the older ones dimmed.
        const bool older = numbered ? lineMessages[i] != lineMessages.back() : i + 1 < lines.size();
        const uint32_t c = bDimOlderLines && older ? scaleColorRGB(drawColour, 0.5f) : drawColour;
        font->drawTextAt(position.x, y, position.z, c, uint32_t(alignment), lines[i]);
        y += lineStep;
    }
}
