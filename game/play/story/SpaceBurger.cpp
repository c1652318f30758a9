// The story's animated burger.
#include "story/SpaceBurger.h"

#include <algorithm>
#include <cmath>

#include "fx/GameResources.h"
#include "render/Skin.h"
#include "render/Texture.h"

SpaceBurger::SpaceBurger() { texture = findGameResource<Texture>(u"spaceBurger"); }

SpaceBurger::~SpaceBurger() = default;

void SpaceBurger::tick(double time, double) {
    if (!texture || texture->skins.empty()) return;
    int64_t frame = int64_t(std::trunc(time * 16.0)) % 3;
    if (frame < 0) frame = 0;
    frame = std::min<int64_t>(frame, int64_t(texture->skins.size()) - 1);
    setSkin(texture->skins[size_t(frame)].get());
}
