#include "gui/PaintjobSwatch.h"

#include "render/Skin.h"
#include "render/Texture.h"

PaintjobSwatch::PaintjobSwatch(bool bAvailable, int32_t* target, int32_t value, Texture* silhouette, Texture* layer)
    : ColorSwatch(bAvailable), target(target), value(value), silhouetteTexture(silhouette), layerTexture(layer) {
    color = 0xff408040u;
}

void PaintjobSwatch::onClicked() { *target = value; }

bool PaintjobSwatch::isSelected() { return *target == value; }

void PaintjobSwatch::renderOverlay() {
    Renderable picture;
    const V3 turn(0.0f, 0.0f, 1.5707964f);
    const V3 half(0.5f, 0.5f, 1.0f);
    picture.setup(nullptr, nullptr, &turn, &half, &xform, nullptr);
    const std::pair<Texture*, uint32_t> layers[] = {{silhouetteTexture, 0x80000000u}, {layerTexture, 0xffffffffu}};
    for (const auto& [texture, colour] : layers) {
        if (!texture || texture->skins.empty()) continue;
        picture.color = colour;
        picture.setSkin(texture->skins[texture->skins.size() / 2].get());
        picture.render();
    }
    picture.pSkin = nullptr; // borrowed
}
