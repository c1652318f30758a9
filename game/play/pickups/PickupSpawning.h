// Where pickups come from: an enemy's death drop (the drop table's entries), the coin of a
// broken egg shell, the popcorn of a corn cob, and the gifts and atoms the game sends in from
// the edge. Each makes its pickups on the server: created, registered, constructed on every
// side, post-replicated and added to the game's pickup layer. Enemies and bosses call them
// directly; the game controller, which sits below the pickups, reaches them through the hooks
// the game's install fills.
#pragma once

#include <cstdint>

class GameController;
class PlayerInfo;
class QovBase;

namespace pickups {

// The drop table's entries: 0 atom, 1 gift, 2 food 1, 3 nothing, 4 key, 5 food 2, 6 coin 2,
// 7 coin of a random kind, 8 food 9, 9 food 8, 10 food 7, 11 food 3, 12 food 4, 13 food 5,
// 14 food 6, 15 food of a random kind 3 to 6, 16 food 0. `giftKind` picks a gift's weapon.
void dropEntry(int32_t entry, int32_t count, float x, float y, int32_t (*giftKind)());
// One of each.
void spawnCoin(int32_t kind, float x, float y);
void spawnFloatingCoin(int32_t kind, float x, float y, float vx, float vy);
void spawnFood(int32_t kind, float x, float y);
void spawnPopcorn(float x, float y, float scale);
void spawnKey(float x, float y);
void spawnGift(int32_t weaponType, float x, float y);
void spawnAtom(float x, float y, PlayerInfo* player);
// A gift or an atom sent in from the edge of the view, at the point the running game picks
// (GameController::edgeEntryPoint, a server's own draw): the bosses' rewards.
void spawnGiftFromEdge(int32_t weaponType);
void spawnAtomFromEdge(PlayerInfo* player);

} // namespace pickups
