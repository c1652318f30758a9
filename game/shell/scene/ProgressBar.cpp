#include "scene/ProgressBar.h"

#include <algorithm>

#include "render/Quad.h"
#include "render/Texture.h"

namespace {
const Quad* fillTemplate(Texture* texture, int index) {
    if (!texture || index < 0 || size_t(index) >= texture->skins.size()) return nullptr;
    return dynamic_cast<const Quad*>(texture->skins[size_t(index)].get());
}
} // namespace

ProgressBar::ProgressBar(Texture* texture_, int backgroundSkinIndex, int fillSkinIndex_, bool vertical)
    : texture(texture_), fillSkinIndex(fillSkinIndex_), bVertical(vertical) {
    if (backgroundSkinIndex >= 0 && texture && size_t(backgroundSkinIndex) < texture->skins.size())
        pSkin = texture->skins[size_t(backgroundSkinIndex)].get();
    bSkipVisibility = true;
    fillQuad_ = new Quad();
    fillQuad_->texture = texture;
    fillQuad_->fitToTexture();
    fillQuad_->getAnchorPoint(bVertical ? 2 : 4);
    fill.bOwnsSkin = true;
    fill.bSkipVisibility = true;
    fill.pSkin = fillQuad_;
    if (const Quad* full = fillTemplate(texture, fillSkinIndex)) {
        if (bVertical)
            fill.setPosition(0.0f, -full->height * 0.5f, 0.0f);
        else
            fill.setPosition(-full->width * 0.5f, 0.0f, 0.0f);
    }
    setProgress(0.0f);
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::setProgress(float value) {
    progress = std::clamp(value, 0.0f, 1.0f);
    const float p = progress;
    if (const Quad* full = fillTemplate(texture, fillSkinIndex)) {
        // Texture v grows downwards: the template's top is v0, its bottom v1.
        const float l = full->u0, t = full->v0, r = full->u1, b = full->v1;
        if (bVertical) {
            fillQuad_->u0 = l;
            fillQuad_->v0 = b + (t - b) * p;
            fillQuad_->u1 = r;
            fillQuad_->v1 = b;
        } else {
            fillQuad_->u0 = l;
            fillQuad_->v0 = t;
            fillQuad_->u1 = l + (r - l) * p;
            fillQuad_->v1 = b;
        }
    }
    fillQuad_->fitToTexture();
    fillQuad_->getAnchorPoint(bVertical ? 2 : 4);
    updateVisuals();
}

void ProgressBar::updateVisuals() {
    Renderable::updateVisuals();
    fill.setPostXform(&xform);
}

void ProgressBar::render() {
    if (bHidden) return;
    Renderable::render();
    fill.color = color;
    fill.render();
}
