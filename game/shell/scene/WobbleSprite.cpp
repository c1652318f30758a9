#include "scene/WobbleSprite.h"

#include "scene/WobbleFanQuad.h"

WobbleSprite::WobbleSprite(Quad* source, float spinRate, double wobbleRate)
    : wobbleRate(wobbleRate), spinRate(spinRate) {
    bOwnsSkin = true;
    auto* skin = new WobbleFanQuad();
    skin->setSkin(source);
    setSkin(skin);
}

WobbleFanQuad* WobbleSprite::fan() const { return static_cast<WobbleFanQuad*>(pSkin); }

void WobbleSprite::tick(double time, double dt) {
    QovBase::tick(time, dt);
    fan()->updateShape(float(wobbleRate * time));
    if (spinRate != 0.0f) {
        rotation.z += spinRate * float(dt);
        updateVisuals();
    }
}
