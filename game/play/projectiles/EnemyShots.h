// The launches of enemy shots: a shot made inside a call that runs on every side enters the
// game through controller/Spawn.h, at the end of the enemy-shot layer (nothing without a
// game). The bolts are the shots of the hazards and the chaingun.
#pragma once

#include <cstdint>

#include "controller/GameController.h"
#include "controller/Spawn.h"

class QovBase;

namespace enemy_shots {

// `shot` made, given its construct call, post-replicated and put into the enemy-shot layer.
// Returns the shot, or null (no role or no game: the shot is deleted).
template <class B, class Construct> B* launch(B* shot, Construct construct) {
    GameController* game = GameController::current();
    return spawnLayered(game ? game->enemyShotLayer : nullptr, shot, construct);
}

// A bolt of its kind (3: the astronaut's green bolt, 4, 5: the sphereship's), from the point
// along the angle.
void fireBolt(int32_t kind, float x, float y, float z, float angle, float speed, float scale, uint32_t colour);
// The two-coloured bolt of the bolt-firing saucer.
void fireLayeredBolt(float x, float y, float z, float angle, float speed, float scale, uint32_t colourA,
                     uint32_t colourB);
// The blue tapering beam of the heavy saucer, anchored to its owner.
void fireTaperBeam(QovBase* owner, float x, float y, float z, float angle, float taper, double rate, float ramp);

} // namespace enemy_shots
