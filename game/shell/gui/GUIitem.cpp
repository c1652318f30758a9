#include "gui/GUIitem.h"

#include <algorithm>

#include "base/Fatal.h"
#include "core/Qov.h"
#include "font/FontQuad.h"
#include "graphics/QovGraphics.h"
#include "gui/CaptionPlacement.h"
#include "gui/GUItheme.h"
#include "input/InputFocusManager.h"
#include "render/FrameSkin.h"
#include "render/Quad.h"
#include "render/Texture.h"
#include "services/GameServices.h"
#include "util/ColorBlend.h"

GUIitem::GUIitem(GUItheme* theme, int32_t style)
    : border(theme->border), frameBorders{theme->frameBorders[0], theme->frameBorders[1], theme->frameBorders[2],
                                          theme->frameBorders[3]},
      theme(theme), font(theme->font), smallFont(GameServices::findFont(u"fontSmall")) {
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
            smallFont->drawTextAtEx(0.0f, y, 0.0f, 0xffffffffu, 0.0f, -1.0f, 0.0f, 0xff000000u, description);
        else
            smallFont->drawTextAt(0.0f, y, 0.0f, 0xffffffffu, 36, disabledDescription);
    }

    if (!caption.empty()) {
        CaptionPlacement placed;
        if (!placeCaption(captionLocation, pSkin->width, pSkin->height, float(theme->captionSpacing), true, placed))
            QOV_ERROR(u"Invalid caption location.");
        // A caption inside the frame is cut to the frame's width less the spacing on each side.
        const int32_t maxWidth = placed.inside ? width - 2 * theme->captionSpacing : 9999;
        Renderable text;
        text.storePreXform(xform);
        text.setPosition(placed.anchor.x, placed.anchor.y, placed.anchor.z);
        text.color = captionColour;
        font->drawTextClipped(&text, placed.flags, maxWidth, caption);
    }
    QovBase::render();
}
