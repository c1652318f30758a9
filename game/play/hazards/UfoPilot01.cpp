// The heavy saucer.
#include "hazards/UfoPilot01.h"

#include "controller/GameController.h"
#include "formations/DisplayEffects.h"
#include "fx/BeamStrip.h"
#include "fx/BeamStripSkin.h"
#include "fx/GameResources.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleServerScope.h"
#include "projectiles/EnemyShots.h"
#include "render/Quad.h"
#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(UfoPilot01, Ufo, class_ids::UfoPilot01)

namespace {

constexpr uint32_t kWarningColour = 0xff0080ffu;
constexpr double kWarningLife = 1.0;
constexpr float kWarningScroll = -0.25f;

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
        // The warning: a strip of "warningBeam:0" scrolling down the screen from the saucer for
        // a second, gone at once with its saucer. Local to the clients, never registered.
        const RoleServerScope scope;
        GameController* gc = controller();
        Quad* source = findGameResource<Quad>(u"warningBeam:0");
        if (scope.isServer || !gc || !gc->underEnemyLayer || !source) return;
        auto* warning = new BeamStrip(source, kWarningScroll);
        warning->setReference(this, true);
        NetRole* role = NetRole::running();
        warning->strip()->setLength(float(role ? role->getScreenHeight() : gc->playFieldHeight));
        warning->strip()->getAnchorPoint(4);
        warning->position = V3(x, y, z);
        warning->updateVisuals();
        warning->rotation = V3(0.0f, 0.0f, -kAnglePi / 2);
        warning->updateVisuals();
        warning->setScaleXY(gc->viewScale);
        warning->color = kWarningColour;
        warning->lifetime = kWarningLife;
        gc->underEnemyLayer->addChild(warning);
    } else if (mode == ATTACK_BEAM) {
        enemy_shots::fireTaperBeam(this, x, y, z, -kAnglePi / 2, kAnglePi / 16, 2.0f, 0.25f);
    }
}
