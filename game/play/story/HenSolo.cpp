// The second pilot.
#include "story/HenSolo.h"

#include "fx/GameResources.h"
#include "render/Skin.h"

HenSolo::HenSolo() : TweenSprite(findGameResource<Skin>(u"henSolo:0")) {
    exhaust.setColors(0xFF800000u, 0xFFFF4000u);
    exhaust.setThrust(64.0f, 1.0f);
}

HenSolo::~HenSolo() = default;

void HenSolo::tick(double time, double dt) {
    TweenSprite::tick(time, dt);
    local2world(&exhaust.position, -14.0f, 0.0f, 0.0f);
    exhaust.rotation = V3(0.0f, 0.0f, rotation.z);
    exhaust.updateVisuals();
    exhaust.tick(time, dt);
}

void HenSolo::render() {
    if (bHidden) return;
    exhaust.render();
    Renderable::render();
}
