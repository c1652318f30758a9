// Suns with their coronas.
#include "fx/SunSprite.h"

#include "fx/GameResources.h"
#include "render/Quad.h"
#include "render/Skin.h"
#include "scene/WobbleSprite.h"

SunSprite::SunSprite(float x, float y, float z, float sunScale, uint32_t colour, Quad* coronaSkin, float coronaScale,
                     uint32_t coronaColour) {
    bSkipVisibility = true;
    setSkin(findGameResource<Skin>(u"sun:0"));
    position = V3(x, y, z);
    scale = V3(sunScale, sunScale, 1.0f);
    color = colour;
    if (coronaSkin) {
        corona = new WobbleSprite(coronaSkin, kCoronaSpin, kCoronaWobble);
        corona->bSkipVisibility = true;
        corona->position = position;
        corona->scale = V3(coronaScale, coronaScale, 1.0f);
        corona->color = coronaColour;
        corona->updateVisuals();
    }
    updateVisuals();
}

SunSprite::~SunSprite() { delete corona; }

void SunSprite::tick(double time, double dt) {
    Renderable::tick(time, dt);
    updateVisuals();
    if (!corona) return;
    corona->position = position;
    corona->tick(time, dt);
    corona->updateVisuals();
}

void SunSprite::render() {
    if (bHidden) return;
    if (corona) corona->render();
    Renderable::render();
}
