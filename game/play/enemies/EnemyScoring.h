// Where enemies credit players: a kill (the enemy's points, already scaled by difficulty) and
// a bonus such as the group's "Pecking order". Both run on every side, inside the calls that
// report the death or the group's end; the player record counts the kill for its kill window
// and shows the bonus's notice.
#pragma once

#include <cstdint>

class Enemy;
class PlayerInfo;

void creditKill(PlayerInfo* player, Enemy* enemy, int32_t finalPoints);
// `kind` is the bonus's number (0 "Pecking order"), `count` what it counts (the members); the
// player record's bonus table gives its points.
void creditBonus(PlayerInfo* player, int32_t kind, int32_t count);
