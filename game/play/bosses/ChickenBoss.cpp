// The chicken bosses' common body.
#include "bosses/ChickenBoss.h"

#include <cmath>

#include "bosses/SpecialChickenLooks.h"
#include "controller/GameController.h"
#include "enemies/nav/Navigator.h"
#include "formations/DisplayEffects.h"
#include "math/Angles.h"
#include "net/NetRole.h"
#include "object/RoleServerScope.h"
#include "wire/Packet.h"

void ChickenBoss::netSerializeState(Packet* packet) {
    Enemy::netSerializeState(packet);
    if (packet->hasError()) return;
    packet->doHalf(bobPhase);
    // A phase from a peer outside one bob's turn (or not a number) starts the bob again.
    if (!packet->isWriting() && !(bobPhase >= 0.0f && bobPhase < 1.0f)) bobPhase = 0.0f;
}

void ChickenBoss::updateVisuals() {
    Enemy::updateVisuals();
    for (Renderable* part : parts_) part->setPostXform(&xform);
}

void ChickenBoss::render() {
    for (Renderable* part : parts_)
        if (part->pSkin) part->render();
    Enemy::render();
}

void ChickenBoss::dropPrizeAndFoods(int32_t prizeEntry) {
    dropTable[prizeEntry] = DropEntry{1.0f, 1};
    dropTable[8] = DropEntry{1.0f, 1};
    dropTable[9] = DropEntry{1.0f, 1};
    dropTable[10] = DropEntry{1.0f, 1};
    dropTable[15] = DropEntry{1.0f, 5};
    dropTable[16] = DropEntry{1.0f, 10};
}

void ChickenBoss::setUpBody(int32_t tiltMode, const Circle* circles, int32_t count) {
    Enemy::createNavigator();
    setHealth(initialHealth, -1);
    if (navigator && tiltMode >= 0) navigator->setTiltMode(tiltMode);
    if (NetRole* role = NetRole::running()) bobPhase = role->random.getF(1.0f);
    for (int32_t i = 0; i < count; ++i) addCircle(circles[i].x, circles[i].y, circles[i].radius);
}

void ChickenBoss::breathSounds(const Bob& bob, const char16_t* first, const char16_t* second) {
    if (bob.before <= 0.1f && bobPhase > 0.1f)
        playSound(display_effects::findSound(first), position.x, position.y, position.z, 0.0f, 0.0f);
    if (bob.before <= 0.6f && bobPhase > 0.6f)
        playSound(display_effects::findSound(second), position.x, position.y, position.z, 0.0f, 0.0f);
}

ChickenBoss::Bob ChickenBoss::placeOnBob(double time, double dt) {
    now_ = time;
    V3 target = position;
    float turn = rotation.z;
    if (navigator) {
        navigator->tick(time, dt);
        target = navigator->getPosition();
        const int32_t mode = navigator->getTiltMode();
        turn = navigator->getTiltAngle() - ((mode == 5 || mode == 7) ? kAnglePi / 2 : 0.0f);
    }
    const Bob bob{bobPhase, 0.0f};
    bobPhase = special_chicken::nextBobPhase(bobPhase, dt);
    const float c = std::cos(kAngleTwoPi * bobPhase);
    position = V3(target.x, target.y - special_chicken::kBobHeight * c, target.z);
    rotation = V3(0.0f, 0.0f, turn);
    const float k = special_chicken::breath(c, pain);
    scale = V3(sizeFactor * k, sizeFactor / k, 1.0f);
    updateVisuals();
    return Bob{bob.before, c};
}

bool ChickenBoss::flinch(float x, float y, float z) {
    const RoleServerScope scope;
    if (scope.isServer) return false;
    pain = 1.0f;
    special_chicken::shedFeathers(now_, lastFeatherBurst, V3(x, y, z), position);
    return true;
}

void ChickenBoss::easePain(double dt) {
    pain -= 2.0f * static_cast<float>(dt);
    if (pain < 0.0f) pain = 0.0f;
}

bool ChickenBoss::dieClearingShots(GameObject* killer) {
    Enemy::die(killer);
    GameController* gc = controller();
    if (gc && gc->enemyShotLayer) gc->enemyShotLayer->rpcDestroyChildren();
    const RoleServerScope scope;
    return !scope.isServer;
}
