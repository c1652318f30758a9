// Portals.
#include "hazards/Portal.h"

#include <algorithm>

#include "effects/SparkBurst.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "math/Angles.h"
#include "object/RoleServerScope.h"
#include "render/Skin.h"
#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(Portal, Enemy, class_ids::Portal)

Portal::Portal() {
    countsTowardTotal = 0;
    if (Skin* skin = findGameResource<Skin>(u"portal:0")) setSkin(skin);
    color = 0xff408040u;
}

float Portal::growth(double timeInState) { return static_cast<float>(std::clamp(timeInState / 1.0, 0.0, 1.0)); }

void Portal::createNavigator() {
    Enemy::createNavigator();
    local_setSecondary();
}

void Portal::tick(double time, double dt) {
    if (navigator) {
        navigator->tick(time, dt);
        position = navigator->getPosition();
    }
    const float t = growth(timeInState);
    rotation = V3(0.0f, 0.0f, static_cast<float>(-(kAnglePi / 2) * time));
    scale = V3(t, t, 1.0f);
    updateVisuals();
    Enemy::tick(time, dt);
}

void Portal::leave() {
    Enemy::leave();
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    display_effects::addEffect(
        new SparkBurst(20, position.x, position.y, position.z, 100.0f, 400.0f, 0.0f, kAngleTwoPi, 0xff80ff80u, 1.5f, 2.0));
    playGlobalSound(display_effects::findSound(u"vanish"), 1.0f);
}
