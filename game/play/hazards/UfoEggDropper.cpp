// The egg-dropping saucer.
#include "hazards/UfoEggDropper.h"

#include <cmath>

#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "controller/Spawn.h"
#include "enemies/Egg5.h"
#include "enemies/Vevezev.h"
#include "formations/DisplayEffects.h"
#include "fx/GameResources.h"
#include "hazards/HazardSupport.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "object/RoleServerScope.h"
#include "render/Skin.h"
#include "world/ClassIdsHazards.h"

QOV_RUNTIME_CLASS_ID(UfoEggDropper, Ufo, class_ids::UfoEggDropper)

UfoEggDropper::UfoEggDropper() {
    setUpArmedPilot(u"ufoPilot:4", u"ufoPilot:5", 5000);
    if (Skin* skin = findGameResource<Skin>(u"ufoPilot:6")) overlay.setSkin(skin);
    overlay.updateVisuals();
    updateDamageLook();
}

UfoEggDropper::~UfoEggDropper() {
    if (overlay.bOwnsSkin) delete overlay.pSkin;
    overlay.pSkin = nullptr;
    overlay.bOwnsSkin = false;
}

V3 UfoEggDropper::releasePoint(float x, float y, float z, float aim, float r) {
    return V3(x + r * std::cos(aim + kAnglePi / 2), y + r * std::sin(aim + kAnglePi / 2), z);
}

void UfoEggDropper::tick(double time, double dt) {
    Ufo::tick(time, dt);
    const RoleServerScope scope;
    if (scope.isServer) return;
    overlay.position = position;
    overlay.rotation = rotation;
    overlay.updateVisuals();
}

void UfoEggDropper::render() {
    Ufo::render();
    if (overlay.pSkin) overlay.render();
}

void UfoEggDropper::createNavigator() {
    Ufo::createNavigator();
    setHealth(healthFor(currentPlanet()), -1);
}

void UfoEggDropper::attack(float x, float y, float z, int32_t) {
    {
        const RoleClientScope scope;
        NetRole* role = NetRole::running();
        GameController* gc = controller();
        // A chosen player without a ship gets no egg.
        GameObject* ship = !scope.isClient ? hazards::randomPlayerShip() : nullptr;
        if (ship && role && gc) {
            const float aim = std::atan2(ship->position.y - y, ship->position.x - x);
            const float r = static_cast<float>(nextSharedRandom() >> 16) / 65536.0f * 60.0f - 30.0f;
            const V3 at = releasePoint(x, y, z, aim, r);
            spawnInLayer(gc->enemyShotLayer, new Egg5(),
                         [&](Egg5* egg) { egg->construct(at.x, at.y, at.z, aim, kEggSpeed, 1.0f, false); });
        }
    }
    playSound(display_effects::findSound(u"eggDrop"), x, y, z, -0.25f, 0.25f);
}

void UfoEggDropper::die(GameObject* killer) {
    Ufo::die(killer);
    const RoleClientScope scope;
    if (!scope.isClient) bailOut(new Vevezev());
}

void UfoEggDropper::dressPilot(Enemy* pilot) {
    auto* chicken = static_cast<Vevezev*>(pilot);
    chicken->setTorsoStyle(0, static_cast<int32_t>((nextSharedRandom() >> 16) % 48u));
    chicken->setLookMode(2);
}
