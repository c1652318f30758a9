// The fortune teller.
#include "story/FortuneTeller.h"

#include <algorithm>
#include <cmath>

#include "fx/GameResources.h"
#include "render/Texture.h"

FortuneTeller::FortuneTeller() : texture(findGameResource<Texture>(u"fortuneTeller")) {}

FortuneTeller::~FortuneTeller() = default;

void FortuneTeller::tick(double time, double) {
    if (!texture || texture->skins.empty()) return;
    const auto frame = std::min(size_t(std::fmod(std::trunc(time), 2.0)), texture->skins.size() - 1);
    Skin* skin = texture->skins[frame].get();
    if (skin != pSkin) {
        pSkin = skin;
        updateVisuals();
    }
}
