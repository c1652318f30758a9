// Kill and bonus credits.
#include "enemies/EnemyScoring.h"

#include "controller/PlayerInfo.h"

void creditKill(PlayerInfo* player, Enemy*, int32_t finalPoints) {
    if (!player) return;
    player->registerKill();
    player->addScore(finalPoints);
}

void creditBonus(PlayerInfo* player, int32_t kind, int32_t count) {
    if (player) player->giveBonus(kind, count);
}
