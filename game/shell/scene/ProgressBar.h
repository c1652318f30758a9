// A bar made of a background sprite and a fill sprite cut to a fraction, left to right or
// bottom to top. The fill follows the bar's transform, so a mirrored bar fills the other way.
#pragma once

#include "render/Renderable.h"

class Quad;
class Texture;

class ProgressBar : public Renderable {
public:
    // backgroundSkinIndex below 0: no background. The skins are the texture's.
    ProgressBar(Texture* texture, int backgroundSkinIndex, int fillSkinIndex, bool vertical);
    ~ProgressBar() override;

    // Clamped into [0, 1].
    void setProgress(float value);

    void render() override;
    void updateVisuals() override;

    Texture* texture = nullptr;
    int32_t fillSkinIndex = 0;
    bool bVertical = false;
    float progress = 0.0f;
    Renderable fill;

private:
    Quad* fillQuad_ = nullptr; // owned by `fill`
};
