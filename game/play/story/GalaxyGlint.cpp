// The glints of the galaxy backdrop.
#include "story/GalaxyGlint.h"

#include <cmath>

#include "base/SharedRandom.h"
#include "fx/GameResources.h"
#include "render/Skin.h"

GalaxyGlint::GalaxyGlint(float x, float y, float z) {
    bSkipVisibility = true;
    speed = 0.5f + 0.5f * sharedRandomUnit();
    const uint32_t r = nextSharedRandom() >> 16;
    color = (color & 0x00FFFFFFu) | ((128u + (r & 0x7Fu)) << 24);
    position = V3(x, y, z);
    scale.x = scale.y = 0.0f;
    if (Skin* skin = findGameResource<Skin>(u"glint:0")) setSkin(skin);
    updateVisuals();
}

GalaxyGlint::~GalaxyGlint() = default;

void GalaxyGlint::tick(double, double dt) {
    age += speed * float(dt);
    const float s = std::sin(3.14159265f * age);
    scale.x = scale.y = s;
    rotation.z = 5.0f * age;
    updateVisuals();
    if (age >= 1.0f) bDeleted = true;
}
