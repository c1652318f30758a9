// A medal's copies, its hover and its texts.
#include "career/MedalItem.h"

#include <algorithm>
#include <cmath>

#include "base/Format.h"
#include "camera/Camera.h"
#include "core/Qov.h"
#include "font/FontQuad.h"
#include "graphics/QovGraphics.h"
#include "gui/SpriteAnchorPoint.h"
#include "language/TextIds.h"
#include "render/Texture.h"
#include "resource/ResourceManager.h"
#include "screen/Context.h"
#include "screen/ScreenEngine.h"
#include "services/GameServices.h"

namespace {

int32_t screenWidth() { return qov && qov->pQovGraphics ? qov->pQovGraphics->screenWidth : 800; }
int32_t screenHeight() { return qov && qov->pQovGraphics ? qov->pQovGraphics->screenHeight : 480; }

} // namespace

uint32_t scaleColorRGB(uint32_t& colour, float factor) {
    uint32_t out = colour & 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const uint32_t byte = (colour >> shift) & 0xFFu;
        out |= (uint32_t(int64_t(float(byte) * factor)) & 0xFFu) << shift;
    }
    colour = out;
    return out;
}

MedalItem::MedalItem(int32_t medalIndex, int32_t skinOffset, float pageX, float pageY, float pageZ, float offsetX,
                     float offsetY, float offsetZ, int32_t count)
    : pageOrigin(pageX, pageY, pageZ), medalIndex(medalIndex), count(count),
      mediumFont_(gameServices().font(FONT_MEDIUM)), smallFont_(gameServices().font(FONT_SMALL)) {
    setPosition(pageX + offsetX, pageY + offsetY * 0.8f, pageZ + offsetZ);
    auto* medals = ResourceManager::findInstalled<Texture>(true, u"medals");
    Skin* skin = medals->skins.at(size_t(medalIndex + skinOffset)).get();
    setSkin(skin);
    updateVisuals();
    collisionSensitivity = 0.5f;
    bSelectable = true;
    // The names and hints are two runs of consecutive keys in medal order.
    name = GameServices::text(TXT_MEDALWAVE40MULTIKILL + medalIndex);
    hint = GameServices::text(TXT_MEDALWAVE40MULTIKILLHINT + medalIndex);

    if (count <= 0) {
        auto* silhouette = new Renderable();
        silhouette->setSkin(skin);
        addChild(silhouette);
    } else {
        static constexpr float kOffsets[kMaxCopies][2] = {{0.0f, 0.0f}, {1.0f, -1.0f}, {-1.0f, -0.5f}};
        const float step = 0.25f * boundsRadius;
        for (int32_t i = 0; i < std::min(count, kMaxCopies); ++i) {
            auto* copy = new Renderable();
            copy->setSkin(skin);
            copy->setPosition(kOffsets[i][0] * step, kOffsets[i][1] * step, 0.0f);
            copy->setScaleXY(1.0f - 0.25f * float(i));
            uint32_t white = 0xFFFFFFFFu;
            copy->color = scaleColorRGB(white, 1.0f - 0.3f * float(i));
            prependChild(copy); // the first, full-size copy ends up drawn last, on top
        }
    }
    updateVisuals();
}

MedalItem::~MedalItem() = default;

void MedalItem::tick(double time, double dt) {
    Renderable::tick(time, dt);
    if (count <= 0 && firstChild) static_cast<Renderable*>(firstChild)->color = 0x80000000u;
    auto* context = static_cast<Context*>(ScreenEngine::installed() ? ScreenEngine::installed()->currentContext() : nullptr);
    if (context && context->camera && -context->camera->position.z / (0.5f * float(screenWidth())) < 1.1f) {
        const V3& m = context->mouse;
        const double step = 4.0 * dt;
        hoverAmount += isPointInsideCollisionBounds(m.x, m.y, m.z) ? step : -step;
        hoverAmount = std::clamp(hoverAmount, 0.0, 1.0);
    }
    const double h = hoverAmount;
    setScaleXY(float((1.0 - (1.0 - h) * (1.0 - h)) * 0.25 + 0.75));
}

void MedalItem::render() {
    QovBase::render();
    const float h = float(screenHeight());
    if (hoverAmount == 1.0) {
        if (mediumFont_)
            mediumFont_->drawTextAt(pageOrigin.x, pageOrigin.y + 30.0f - h / 2.0f, pageOrigin.z, 0xffffffffu,
                                    TEXT_CENTRE | TEXT_BOTTOM, name);
        if (smallFont_)
            smallFont_->drawTextAt(pageOrigin.x, pageOrigin.y + 10.0f - h / 2.0f, pageOrigin.z, 0xffa0a0a0u,
                                   TEXT_CENTRE | TEXT_BOTTOM, hint);
    }
    if (count > 1 && mediumFont_)
        mediumFont_->drawTextAt(std::trunc(position.x), std::trunc(position.y - 0.8f * boundsRadius), position.z,
                                0xffffffffu, TEXT_CENTRE | TEXT_MIDDLE, formatString(u"\x000C %d", count));
}

void MedalItem::updateVisuals() {
    Renderable::updateVisuals();
    for (BasicLink* c = firstChild; c; c = c->next)
        if (auto* copy = dynamic_cast<Renderable*>(c)) copy->setPreXform(&xform);
}

V3 MedalItem::getNavigationPoint(int32_t index) { return getSpriteAnchorPoint(*this, bSelectable, index); }
