#include "gui/GUIitem.h"

#include <algorithm>

#include "base/Fatal.h"
#include "core/Qov.h"
#include "font/FontQuad.h"
#include "graphics/QovGraphics.h"
#include "gui/GUItheme.h"
#include "gui/GuiServices.h"
#include "input/InputFocusManager.h"
#include "render/FrameSkin.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "util/ColorBlend.h"

GUIitem::GUIitem(GUItheme* theme, int32_t style)
    : border(theme->border), frameBorders{theme->frameBorders[0], theme->frameBorders[1], theme->frameBorders[2],
                                          theme->frameBorders[3]},
      theme(theme), font(theme->font) {
    bHasInvXform = true;
    theme->setStyle(this, style);
    setSize(0, 0);
}

GUIitem::~GUIitem() {
    pSkin = nullptr; // borrowed from one of the three frames
    delete frameNormal;
    delete frameFocused;
    delete frameDisabled;
}

void GUIitem::setFrameTexture(Texture* texture) {
    if (pSkin == frameNormal || pSkin == frameFocused || pSkin == frameDisabled) pSkin = nullptr;
    delete frameNormal;
    delete frameFocused;
    delete frameDisabled;
    auto frameOn = [&](size_t skin) {
        auto* frame = new FrameSkin(static_cast<Quad*>(texture->skins.at(skin).get()));
        frame->setFrame(frameBorders[0], frameBorders[1], frameBorders[2], frameBorders[3]);
        return frame;
    };
    frameNormal = frameOn(1);
    frameDisabled = frameOn(0);
    frameFocused = frameOn(2);
    setSize(width, height);
    setSkin(frameNormal);
}

void GUIitem::setSize(int32_t w, int32_t h) {
    width = w;
    height = h;
    if (!frameNormal) return;
    for (FrameSkin* frame : {frameNormal, frameFocused, frameDisabled})
        frame->setSize(float(w + 2 * border), float(h + 2 * border));
    updateVisuals();
}

void GUIitem::addItem(GUIitem* child) {
    addChild(child);
    updateVisuals();
}

void GUIitem::updateVisuals() {
    Renderable::updateVisuals();
    for (BasicLink* link = firstChild; link; link = link->next)
        if (auto* child = dynamic_cast<Renderable*>(link)) child->setPreXform(&xform);
}

bool GUIitem::isDisabled() const {
    for (const QovBase* item = this; item; item = item->getParent())
        if (item->bIgnoreEvents) return true;
    return false;
}

bool GUIitem::sendOwnEvent(int kind, QovBase* manager) {
    QovEvent event;
    event.kind = kind;
    event.source = this;
    event.target = this;
    event.manager = manager;
    return deliverEvent(&event);
}

void GUIitem::tick(double time, double dt) {
    QovBase::tick(time, dt);
    bHovered = qov->pInputFocusManager && qov->pInputFocusManager->getHover() == this;
    hoverLevel = std::clamp(hoverLevel + (bHovered ? 4.0 * dt : -4.0 * dt), 0.0, 1.0);
    captionColour = isDisabled() ? colourDisabled : interpolateColor(colourNormal, colourHover, float(hoverLevel));
}

void GUIitem::render() {
    if (bHidden) return;
    const bool disabled = isDisabled();
    const bool focused = qov->pInputFocusManager && qov->pInputFocusManager->getFocus() == this;
    setSkin(disabled ? frameDisabled : focused ? frameFocused : frameNormal);
    Renderable::render();

    if (bHovered) {
        const float y = float(4 - qov->pQovGraphics->screenHeight / 2);
        if (!disabled)
            guiFont(u"fontSmall")
                ->drawTextAtEx(0.0f, y, 0.0f, 0xffffffffu, 0.0f, -1.0f, 0.0f, 0xff000000u, description);
        else
            guiFont(u"fontSmall")->drawTextAt(0.0f, y, 0.0f, 0xffffffffu, 36, disabledDescription);
    }

    if (!caption.empty()) {
        const float w = pSkin->width, h = pSkin->height, g = float(theme->captionSpacing);
        const int32_t inside = width - 2 * theme->captionSpacing;
        V3 anchor;
        uint32_t flags = 0;
        int32_t maxWidth = 9999;
        switch (captionLocation) {
        case 4:
            anchor = V3(-w * 0.5f - g, 0.0f, 0.0f), flags = 24;
            break;
        case 5:
            flags = 20;
            break;
        case 6:
            anchor = V3(w * 0.5f + g, 0.0f, 0.0f), flags = 18;
            break;
        case 8:
            anchor = V3(0.0f, h * 0.5f + g, 0.0f), flags = 36;
            break;
        case -4:
            anchor = V3(g - w * 0.5f, 0.0f, 0.0f), flags = 18, maxWidth = inside;
            break;
        case -6:
            anchor = V3(w * 0.5f - g, 0.0f, 0.0f), flags = 24, maxWidth = inside;
            break;
        case -8:
            anchor = V3(0.0f, h * 0.5f - g, 0.0f), flags = 5, maxWidth = inside;
            break;
        default:
            QOV_ERROR(u"Invalid caption location.");
        }
        Renderable text;
        text.preXform = xform;
        text.setPosition(anchor.x, anchor.y, anchor.z);
        text.color = captionColour;
        font->drawTextClipped(&text, flags, maxWidth, caption);
    }
    QovBase::render();
}
