// Plasma beams.
#include "fx/PlasmaBeamVisual.h"

#include <cmath>

#include "fx/ElectricityArcSkin.h"
#include "fx/GameResources.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace {
Quad* firstFrameOf(Texture* texture) {
    if (!texture || texture->skins.empty()) return nullptr;
    return dynamic_cast<Quad*>(texture->skins[0].get());
}
} // namespace

PlasmaBeamVisual::PlasmaBeamVisual()
    : ArcBeamVisual(ElectricityArcSkin::SMOOTH, kKnots, firstFrameOf(findGameResource<Texture>(u"plasmaSmooth"))) {
    smoothTexture = findGameResource<Texture>(u"plasmaSmooth");
    noiseTexture = findGameResource<Texture>(u"plasmaNoise");
}

void PlasmaBeamVisual::setBeamShape(float length, float, bool bHit) {
    Texture* wanted = bHit ? noiseTexture : smoothTexture;
    if (wanted) arc_->texture = wanted;
    shape(length, 0.0f);
}

void PlasmaBeamVisual::tick(double time, double dt) {
    if (!bHidden) {
        arc_->textureOffset = -float(std::fmod(2.0 * time, 1.0));
        arc_->tick(time, dt);
    }
    Renderable::tick(time, dt);
}
