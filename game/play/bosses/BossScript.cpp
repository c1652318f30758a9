// The bosses' script helpers.
#include "bosses/BossScript.h"

#include <cmath>

#include "controller/GameController.h"
#include "enemies/Enemy.h"
#include "enemies/nav/Navigator.h"
#include "wire/Packet.h"

namespace boss_script {

void visibleArea(float (&area)[4]) {
    area[0] = area[1] = area[2] = area[3] = 0.0f;
    if (GameController* gc = Enemy::controller()) gc->getVisibleArea(area);
}

float visibleHeight() {
    float a[4];
    visibleArea(a);
    return a[1] - a[3];
}

bool queueEmpty(const Navigator* navigator) { return !navigator || navigator->isQueueEmpty(); }

void serializeScriptState(Packet* packet, QovBase& object) {
    if (packet->hasError()) return;
    packet->doInt(object.state);
    packet->doInt(object.stateGoto);
    float t = static_cast<float>(object.timeInState);
    packet->doHalf(t);
    if (!packet->isWriting()) object.timeInState = std::isfinite(t) ? t : 0.0;
}

} // namespace boss_script
