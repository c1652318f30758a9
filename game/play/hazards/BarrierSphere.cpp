// The spherical barrier.
#include "hazards/BarrierSphere.h"

#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "fx/particles/DebrisEmitterParticles.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "object/RoleServerScope.h"
#include "render/Skin.h"
#include "render/Texture.h"
#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(BarrierSphere, BarrierStaged, class_ids::BarrierSphere)

namespace {

constexpr int32_t kStageDebrisKind = 7; // a nut, a screw or a panel, picked per piece

} // namespace

BarrierSphere::BarrierSphere() {
    stageSheet = findGameResource<Texture>(u"barrierSphere");
    firstFrame = 0;
    baseHealth = 6000;
    hitPitchOffset = -0.4f;
    points = 25000;
    dropTable[0] = DropEntry{0.5f, 1};
    haloAllowed = 0;
}

int32_t BarrierSphere::circles(Circle (&out)[3]) const {
    out[0] = Circle{0.0f, -4.0f, 22.0f};
    return 1;
}

void BarrierSphere::onDamageStageChanged() {
    const RoleServerScope scope;
    if (scope.isServer || !display_effects::canShow()) return;
    // Sparks all round at high detail, then nuts, screws and panels thrown up and falling.
    if (display_effects::detailLevel() > 0)
        if (Skin* spark = findGameResource<Skin>(u"sparkB:0"))
            display_effects::addEffect(new DebrisEmitterParticles(spark, 10, position.x, position.y, position.z, 0.0f,
                                                                  kAngleTwoPi, 200.0f, 400.0f, 0.5f, 1.0f, 3.0));
    hazards::showDebris(kStageDebrisKind, 6, position.x, position.y, position.z, kAnglePi / 2, 3.0f * (kAnglePi / 2),
                        100.0f, 300.0f, 0.75f, 1.0f);
    playSound(display_effects::findSound(u"impactMetal1"), position.x, position.y, position.z, -0.25f, -0.25f);
}
