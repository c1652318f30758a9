// Kill and bonus credits.
#include "enemies/EnemyScoring.h"

#include "controller/PlayerInfo.h"

void creditKill(PlayerInfo* player, Enemy*, int32_t finalPoints) {
    if (player) player->addScore(finalPoints);
}

void creditBonus(PlayerInfo* player, int32_t, int32_t, int32_t points) {
    if (player) player->addScore(points);
}
