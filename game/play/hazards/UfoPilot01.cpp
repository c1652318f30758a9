// The heavy saucer.
#include "hazards/UfoPilot01.h"

#include "controller/GameController.h"
#include "effects/TimedSprite.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "hazards/HazardHooks.h"
#include "math/Angles.h"
#include "object/ReferenceLink.h"
#include "object/RoleServerScope.h"
#include "render/Skin.h"
#include "world/ClassIds.h"

QOV_RUNTIME_CLASS_ID(UfoPilot01, Ufo, class_ids::UfoPilot01)

namespace {

constexpr uint32_t kWarningColour = 0xff0080ffu;
constexpr double kWarningLife = 1.0;

// The warning: the "warningBeam:0" sprite stretched down the screen from the saucer for a
// second, gone at once when its saucer is. Local, never registered.
class SaucerWarning final : public TimedSprite {
public:
    explicit SaucerWarning(Ufo* saucer) : saucer_(this) { saucer_.setTarget(saucer); }
    void tick(double time, double dt) override {
        if (!saucer_.getTarget()) {
            bDeleted = true;
            return;
        }
        TimedSprite::tick(time, dt);
    }

private:
    ReferenceLink saucer_;
};

} // namespace

UfoPilot01::UfoPilot01() {
    stageSkins[0] = findGameResource<Skin>(u"ufoPilot:0");
    stageSkins[1] = findGameResource<Skin>(u"ufoPilot:1");
    points = 9999;
    resistedDamageTypes = 128;
    vulnerableDamageTypes = 4;
    dropTable[6] = DropEntry{1.0f, 1};
    updateDamageLook();
}

void UfoPilot01::createNavigator() {
    Ufo::createNavigator();
    setHealth(healthFor(currentPlanet()), -1);
}

void UfoPilot01::attack(float x, float y, float z, int32_t mode) {
    if (mode == ATTACK_WARNING) {
        const RoleServerScope scope;
        GameController* gc = controller();
        Skin* strip = findGameResource<Skin>(u"warningBeam:0");
        if (scope.isServer || !gc || !gc->underEnemyLayer || !strip) return;
        auto* warning = new SaucerWarning(this);
        warning->setSkin(strip);
        warning->duration = kWarningLife;
        warning->color = kWarningColour;
        // Along the rotation: the strip's width reaches down the screen's height from the saucer.
        const float length = static_cast<float>(gc->playFieldHeight) * gc->viewScale;
        const float sx = strip->width > 0.0f ? length / strip->width : 1.0f;
        warning->position = V3(x, y - length / 2, z);
        warning->rotation = V3(0.0f, 0.0f, -kAnglePi / 2);
        warning->scale = V3(sx, gc->viewScale, 1.0f);
        warning->updateVisuals();
        gc->underEnemyLayer->addChild(warning);
    } else if (mode == ATTACK_BEAM) {
        if (HazardHooks::fireTaperBeam) HazardHooks::fireTaperBeam(this, x, y, z, -kAnglePi / 2, kAnglePi / 16, 2.0f, 0.25f);
    }
}
