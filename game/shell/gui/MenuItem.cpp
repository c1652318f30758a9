#include "gui/MenuItem.h"

#include <algorithm>
#include <cmath>

#include "audio/Sound.h"
#include "base/Fatal.h"
#include "camera/Camera.h"
#include "core/Qov.h"
#include "font/FontLanguage.h"
#include "font/FontQuad.h"
#include "graphics/QovGraphics.h"
#include "gui/CaptionPlacement.h"
#include "input/InputPointer.h"
#include "input/QovInput.h"
#include "render/FrameSkin.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "screen/Context.h"
#include "screens/ContextMenu.h"
#include "services/GameServices.h"
#include "util/ColorBlend.h"

namespace {

// -2 pi as the single-precision constant the pulse has always used.
constexpr float kMinusTwoPi = -6.2831854820251465f;

FrameSkin* frameOn(Texture* texture, size_t skin, int32_t b1, int32_t b2, int32_t b3, int32_t b4) {
    auto* frame = new FrameSkin(static_cast<Quad*>(texture->skins.at(skin).get()));
    frame->setFrame(b1, b2, b3, b4);
    return frame;
}

} // namespace

MenuItem::MenuItem(float x, float y, float z, const WString& caption, const WString& description)
    : captionLocation(gCaptionLeading), caption(caption), description(description) {
    bHasInvXform = true;
    const QovGraphics& graphics = *qov->pQovGraphics;
    font = GameServices::findFont(float(graphics.viewportWidth) / float(graphics.screenWidth) < 0.5f ? u"fontSmall"
                                                                                                     : u"fontMedium");
    smallFont = GameServices::findFont(u"fontSmall");
    mediumFont = GameServices::findFont(u"fontMedium");
    clickSound = ResourceManager::findInstalled<Sound>(true, u"mouseClick");
    if (FontLanguage::current().bRightToLeft) x = -x;
    Renderable::setPosition(x, y, z);
    highlight.setPosition(x, y, z);
    setFrame(ResourceManager::findInstalled<Texture>(true, kFramePicture), 25, 0, 0, 25);
    setWidth(256);
}

MenuItem::~MenuItem() = default; // the highlight and the frame delete their own skins

void MenuItem::setFrame(Texture* texture, int32_t b1, int32_t b2, int32_t b3, int32_t b4) {
    FrameSkin* frame = frameOn(texture, 0, b1, b2, b3, b4);
    FrameSkin* glow = frameOn(texture, 1, b1, b2, b3, b4);
    Skin* oldFrame = bOwnsSkin ? pSkin : nullptr;
    Skin* oldGlow = highlight.bOwnsSkin ? highlight.pSkin : nullptr;
    bOwnsSkin = true;
    highlight.bOwnsSkin = true;
    setSkin(frame);
    highlight.setSkin(glow);
    delete oldFrame;
    delete oldGlow;
}

void MenuItem::setWidth(int32_t width) {
    static_cast<FrameSkin*>(pSkin)->setSize(float(width), -1.0f);
    static_cast<FrameSkin*>(highlight.pSkin)->setSize(float(width), -1.0f);
    highlight.updateVisuals();
    updateVisuals();
}

void MenuItem::setPosition(float x, float y, float z) {
    Renderable::setPosition(x, y, z);
    highlight.setPosition(x, y, z);
}

namespace {

// The factor by which a text of that width must shrink to fit inside the frame of the skin:
// between its end caps, which are as wide as the frame is high.
float fitInsideFrame(const Skin& frame, float textWidth) {
    const float available = std::trunc(frame.width - frame.height);
    if (available > 10.0f && textWidth > available) return available / textWidth;
    return 1.0f;
}

} // namespace

float MenuItem::captionFitScale(const WString& text) {
    return fitInsideFrame(*pSkin, font->measureText(false, nullptr, 0, text).width);
}

void MenuItem::drawValueText(const V3& at, const V3& textScale, const WString& text) {
    Renderable placed;
    placed.setup(nullptr, &at, &rotation, &textScale, nullptr, nullptr);
    placed.color = captionColour;
    if (bShadow)
        font->drawTextShadowed(&placed, 20, 0.0f, -2.0f, 0.0f, 0x40000000u, text);
    else
        font->drawText(&placed, 20, text);
}

void MenuItem::drawMark(FontQuad* markFont, char16_t glyph) {
    V3 centre;
    local2world(&centre, 0.0f, 0.0f, 0.0f);
    Renderable mark;
    mark.setup(nullptr, &centre, &rotation, &scale, nullptr, nullptr);
    mark.color = captionColour;
    markFont->drawText(&mark, 20, WString(1, glyph));
}

void MenuItem::tick(double time, double dt) {
    QovBase::tick(time, dt);
    QovInput* input = QovInput::installed();

    bHovered = bForceHover;
    if (!bHovered) {
        if (auto* context = dynamic_cast<Context*>(qov->pCurrentContext)) {
            const V3 m = context->mouse;
            bHovered = pSkin->isPointInside((m.x - position.x) / baseScale, (m.y - position.y) / baseScale,
                                            (m.z - position.z) / baseScale);
        }
    }

    if (input && input->inputMode == QovInput::INPUT_MOUSE) {
        hoverLevel += bHovered ? 4.0 * dt : -4.0 * dt;
    } else {
        const InputPointer* first = input ? input->getPointer(0) : nullptr;
        hoverLevel = bHovered && first && (first->pressed || first->held) ? 1.0 : 0.0;
    }
    hoverLevel = std::clamp(hoverLevel, 0.0, 1.0);

    pulse = std::max(0.0f, pulse - float(4.0 * dt));
    if (bHovered && !bDisabled && input && input->isAnyPointerPressed()) pulse = 1.0f;
    const float k = 1.0f + 0.15f * pulse * std::sin(kMinusTwoPi * pulse);
    const V3 squashed(baseScale * k, baseScale / k, 1.0f);
    if (squashed.x != scale.x || squashed.y != scale.y || squashed.z != scale.z) setScale(squashed.x, squashed.y, 1.0f);

    captionColour = bDisabled ? colourDisabled : interpolateColor(colourNormal, colourHover, float(hoverLevel));
}

void MenuItem::render() {
    if (bHidden) return;
    const bool shadows = qov->pQovGraphics->bTextShadows;
    if (bShadow && shadows) {
        Renderable shadow;
        const V3 at(position.x, position.y - 2.0f, position.z);
        shadow.setup(pSkin, &at, &rotation, &scale, nullptr, nullptr);
        shadow.color = 0x40000000u;
        shadow.render();
    }
    Renderable::render();
    if (!bDisabled && hoverLevel > 0.0) {
        highlight.scale = scale;
        highlight.updateVisuals();
        const uint32_t alpha = uint32_t(std::clamp(hoverLevel, 0.0, 1.0) * 255.0);
        highlight.color = (highlight.color & 0x00ffffffu) | alpha << 24;
        highlight.render();
    }
    renderContent(position);
    if (bHovered) {
        const WString& line = bDisabled ? disabledDescription : description;
        const int32_t h = qov->pQovGraphics->screenHeight;
        smallFont->drawTextAtEx(0.0f, float(2 - h / 2), 0.0f, 0xffffffffu, 0.0f, -1.0f, 0.0f, 0x80000000u, line);
    }

    const CaptionLayout placed = captionPlacement();
    V3 anchor;
    local2world(&anchor, placed.offset.x, placed.offset.y, placed.offset.z);
    Renderable text;
    const V3 textScale(scale.x * placed.fit, scale.y * placed.fit, scale.z * placed.fit);
    text.setup(nullptr, &anchor, &rotation, &textScale, nullptr, nullptr);
    text.color = captionColour;
    if (bShadow && !bDisabled)
        font->drawTextShadowed(&text, placed.flags, 0.0f, -2.0f, 0.0f, 0x40000000u, caption);
    else
        font->drawText(&text, placed.flags, caption);
}

namespace {

// Space kept free between a caption and the screen's edge or a neighbour.
constexpr float kCaptionMargin = 8.0f;

} // namespace

MenuItem::Extent MenuItem::frameExtent() const {
    const float w = pSkin->width * scale.x, h = pSkin->height * scale.y;
    return Extent{position.x - w * 0.5f, position.x + w * 0.5f, position.y - h * 0.5f, position.y + h * 0.5f};
}

const MenuItem::CaptionCache& MenuItem::cachedCaption() {
    CaptionCache& c = captionCache_;
    const float w = pSkin->width, h = pSkin->height;
    if (c.location != captionLocation || c.skinWidth != w || c.skinHeight != h) {
        CaptionPlacement where;
        if (!placeCaption(captionLocation, pSkin->width, pSkin->height, 5.0f, false, where))
            QOV_ERROR(u"Invalid caption location.");
        c.location = captionLocation;
        c.skinWidth = w;
        c.skinHeight = h;
        c.anchor = where.anchor;
        c.flags = where.flags;
    }
    if (c.font != font || c.caption != caption) {
        c.font = font;
        c.caption = caption;
        c.textWidth = font->measureText(false, nullptr, 0, caption).width;
    }
    return c;
}

MenuItem::CaptionLayout MenuItem::captionPlacement() {
    const CaptionCache& cached = cachedCaption();
    CaptionLayout placed;
    placed.offset = cached.anchor;
    placed.flags = cached.flags;
    if (captionLocation == 5) {
        // Only the caption on the item is scaled down to fit it.
        placed.fit = fitInsideFrame(*pSkin, cached.textWidth);
        return placed;
    }
    const float textWidth = cached.textWidth * scale.x;
    if (textWidth <= 0.0f || !qov || !qov->pQovGraphics) return placed;

    // The room: up to the screen's edge, or to the nearest item beside it in the same row.
    const float half = float(qov->pQovGraphics->screenWidth) * 0.5f;
    const Extent frame = frameExtent();
    const float textHalfHeight = float(font->fontHeight) * scale.y * 0.5f;
    const float rowBottom = position.y - textHalfHeight, rowTop = position.y + textHalfHeight;
    float room = 2.0f * (half - kCaptionMargin);
    if (captionLocation != 8) {
        const float start = captionLocation == 4 ? frame.left - 5.0f : frame.right + 5.0f;
        float limit = captionLocation == 4 ? -half + kCaptionMargin : half - kCaptionMargin;
        if (QovBase* context = findContext()) {
            for (BasicLink* node = context->firstChild; node; node = node->next) {
                auto* other = dynamic_cast<MenuItem*>(static_cast<QovBase*>(node));
                if (!other || other == this || other->bHidden || !other->pSkin) continue;
                const Extent box = other->frameExtent();
                if (box.top <= rowBottom || box.bottom >= rowTop) continue;
                if (captionLocation == 4 && box.right <= frame.left) limit = std::max(limit, box.right + kCaptionMargin);
                if (captionLocation == 6 && box.left >= frame.right) limit = std::min(limit, box.left - kCaptionMargin);
            }
        }
        room = std::fabs(start - limit);
    }
    if (textWidth > room) placed.fit = std::max(0.0f, room) / textWidth;
    return placed;
}

MenuItem::Extent MenuItem::captionExtent() {
    const CaptionLayout placed = captionPlacement();
    const float width = font->measureText(false, nullptr, 0, caption).width * scale.x * placed.fit;
    const float height = float(font->fontHeight) * scale.y * placed.fit;
    const float x = position.x + placed.offset.x * scale.x, y = position.y + placed.offset.y * scale.y;
    switch (captionLocation) {
    case 4: return Extent{x - width, x, y - height * 0.5f, y + height * 0.5f};
    case 6: return Extent{x, x + width, y - height * 0.5f, y + height * 0.5f};
    case 8: return Extent{x - width * 0.5f, x + width * 0.5f, y, y + height};
    default: return Extent{x - width * 0.5f, x + width * 0.5f, y - height * 0.5f, y + height * 0.5f};
    }
}

V3 MenuItem::getNavigationPoint(int32_t index) {
    if (index != 0) return V3(-1.0f, -1.0f, -1.0f);
    auto* context = static_cast<Context*>(findContext());
    return context->camera->worldToScreen(position.x, position.y - 0.25f * pSkin->height, position.z);
}

void MenuItem::renderContent(const V3&) {}

void MenuItem::onClicked() {
    bClicked = true;
    clickSound->play();
}
