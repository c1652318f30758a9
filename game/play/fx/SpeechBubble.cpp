// Speech bubbles.
#include "fx/SpeechBubble.h"

#include <algorithm>
#include <cmath>

#include "base/TextMarkup.h"
#include "font/FontQuad.h"
#include "fx/GameResources.h"
#include "net/NetRole.h"
#include "render/FrameSkin.h"
#include "render/Quad.h"
#include "resource/ResourceManager.h"
#include "text/TextLine.h"
#include "text/TextParagraph.h"
#include "text/TextRun.h"
#include "wire/ResourceResolver.h"

namespace {

constexpr float kDefaultScreenWidth = 800.0f;

// A chat line comes from a peer: a malformed colour code would stop its layout, so such a text
// loses its markup; whole codes keep their colours.
WString layoutSafe(const WString& text) {
    uint32_t colour = 0;
    for (const TextMarkup::Item& item : TextMarkup::split(text))
        if (item.bCode && !TextMarkup::parseCode(item.text, colour)) return TextMarkup::sanitize(text);
    return text;
}

} // namespace

SpeechBubble::SpeechBubble(int32_t bubbleStyle, bool alternateLook)
    : style(bubbleStyle), bAlternateLook(alternateLook) {
    frameIndex = (style != 0 ? 1 : 0) + (alternateLook ? 2 : 0);
    textColour = alternateLook ? kAlternateColour : kColour;
    font = findGameResource<FontQuad>(u"fontSmall");
    if (ResourceResolver::installed()) {
        WString name = u"gui-game-speechBubble:";
        name += char16_t(u'0' + frameIndex);
        frameSkin = ResourceManager::findInstalled<Skin>(false, name);
    }
    if (auto* picture = dynamic_cast<Quad*>(frameSkin)) {
        frame_ = std::make_unique<Renderable>();
        frameShape_ = new FrameSkin(picture);
        frameShape_->setFrame(kFrameBorder, kFrameBorder, kFrameBorder, kFrameBorder);
        frame_->bOwnsSkin = true;
        frame_->bSkipVisibility = true;
        frame_->setSkin(frameShape_);
    }
}

SpeechBubble::~SpeechBubble() = default;

double SpeechBubble::defaultDuration(const WString& shown) {
    return std::max(kMinimumSeconds, kSecondsPerCharacter * double(shown.size()));
}

void SpeechBubble::setText(float w, const WString& shown, double seconds) {
    text = shown;
    runs.clear();
    boxWidth = boxHeight = 0.0f;
    if (text.empty()) {
        remaining = 0.0;
        bDeleted = true;
        return;
    }
    if (w <= 0.0f) {
        NetRole* role = NetRole::running();
        const float screen = (role && role->screenWidth > 0) ? float(role->screenWidth) : kDefaultScreenWidth;
        w = screen / 3.0f;
    }
    width = w;
    remaining = seconds > 0.0 ? seconds : defaultDuration(text);
    if (!font) return;

    // The lines fill the width less the frame's margins; the box then fits the widest line.
    const float lineHeight = float(font->fontHeight) + 2.0f;
    TextParagraph* paragraph =
        layoutTextLines(font, std::max(1.0f, w - 2.0f * kMarginX), lineHeight, layoutSafe(text));
    float y = kMarginTop, widest = 0.0f;
    for (BasicLink* l = paragraph->firstChild; l; l = l->next, y += lineHeight) {
        const auto* line = static_cast<const TextLine*>(l);
        widest = std::max(widest, line->width);
        float x = kMarginX;
        for (BasicLink* r = line->firstChild; r; r = r->next) {
            const auto* run = static_cast<const TextRun*>(r);
            runs.push_back(Run{run->text, x, y, run->colour == TextMarkup::kOwnerColour ? 1u : run->colour});
            x += run->width;
        }
    }
    paragraph->destroy();
    boxWidth = std::ceil(widest) + 2.0f * kMarginX;
    boxHeight = y + kMarginBottom;
    // The frame's borders never overlap.
    boxWidth = std::max(boxWidth, 2.0f * float(kFrameBorder));
    boxHeight = std::max(boxHeight, 2.0f * float(kFrameBorder));
    if (frameShape_) frameShape_->setSize(boxWidth, boxHeight);
}

void SpeechBubble::box(float (&rect)[4]) const {
    const bool leftwards = scale.x < 0.0f;
    rect[0] = leftwards ? position.x - boxWidth : position.x;
    rect[1] = position.y;
    rect[2] = leftwards ? position.x : position.x + boxWidth;
    rect[3] = position.y + boxHeight;
}

void SpeechBubble::tick(double time, double dt) {
    remaining -= dt;
    if (remaining <= 0.0) bDeleted = true;
    Renderable::tick(time, dt);
}

void SpeechBubble::render() {
    if (text.empty() || bDeleted) return;
    float rect[4];
    box(rect);
    if (frame_) {
        // The picture's tail lies at its lower left: mirrored, the tail points to the right.
        frame_->position = V3((rect[0] + rect[2]) * 0.5f, (rect[1] + rect[3]) * 0.5f, position.z);
        frame_->scale = V3(scale.x < 0.0f ? -1.0f : 1.0f, 1.0f, 1.0f);
        frame_->color = color;
        frame_->updateVisuals();
        frame_->render();
    }
    if (!font) return;
    // The glyphs' texels meet the pixels one to one only from a whole unit less half a pixel
    // (the device samples pixel centres at whole coordinates): a line on a whole unit would
    // sample on the texels' edges and lose or double a row of its letters.
    const float left = std::round(rect[0]) - 0.5f, top = std::round(rect[3]) + 0.5f;
    for (const Run& run : runs)
        font->drawTextAt(left + run.x, top - run.y, position.z, run.colour == 1u ? textColour : run.colour, 0, run.text);
}
