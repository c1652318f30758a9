// Timed, fading texts.
#include "text/TextRenderable.h"

#include <algorithm>

#include "font/FontQuad.h"

TextRenderable::TextRenderable(float x, float y, float z, const WString& text, FontQuad* font, uint32_t colour)
    : font(font), text(text) {
    color = colour;
    position = V3(x, y, z);
    updateVisuals();
}

TextRenderable::~TextRenderable() = default;

void TextRenderable::tick(double, double dt) {
    if (delay > 0.0) {
        delay -= dt;
        if (delay > 0.0) return;
    }
    if (shownTime >= duration) {
        if (bRemoveWhenDone) bDeleted = true;
        return;
    }
    shownTime = std::min(shownTime + dt, duration);
    if (fadeIn > 0.0 || fadeOut > 0.0) {
        uint32_t alpha = 255;
        if (shownTime < fadeIn)
            alpha = uint32_t(shownTime / fadeIn * 255.0);
        else if (shownTime > duration - fadeOut)
            alpha = uint32_t((duration - shownTime) / fadeOut * 255.0);
        color = (color & 0x00FFFFFFu) | (alpha & 0xFFu) << 24;
    }
}

void TextRenderable::render() {
    if (bHidden || delay > 0.0 || shownTime >= duration || !font) return;
    if (!bShadow) {
        font->drawText(this, flags, text);
        return;
    }
    const uint32_t shadowAlpha = (color >> 24) * 64 / 255;
    font->drawTextShadowed(this, flags, 0.0f, -2.0f, 0.0f, shadowAlpha << 24, text);
}

void TextRenderable::fitToWidth(int32_t maxWidth, bool uniform) {
    const float width = font->measureText(false, nullptr, flags, text).width;
    if (width <= float(maxWidth)) return;
    const float s = float(maxWidth) / width;
    if (uniform) {
        setScaleXY(s);
        return;
    }
    scale = V3(s, 1.0f, 1.0f);
    updateVisuals();
}
