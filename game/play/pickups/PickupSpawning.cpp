// Pickups made by the server.
#include "pickups/PickupSpawning.h"

#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "controller/PlayerInfo.h"
#include "controller/Spawn.h"
#include "net/NetRole.h"
#include "object/RoleClientScope.h"
#include "pickups/CollectibleAtom.h"
#include "pickups/CollectibleCoin.h"
#include "pickups/CollectibleFloatingCoin.h"
#include "pickups/CollectibleFood.h"
#include "pickups/CollectibleGift.h"
#include "pickups/CollectibleKey.h"
#include "pickups/CollectiblePopcorn.h"

namespace pickups {

namespace {

// The server's side of a creation (also when it runs inside a call on every side): null on
// a client or outside a game.
NetRole* serverRole(GameController*& game) {
    game = GameController::current();
    NetRole* role = NetRole::running();
    if (!role || !role->isServer || !game || !game->collectibleLayer) return nullptr;
    return role;
}

// Registered, constructed by `construct`, post-replicated and put in the pickup layer.
template <class T, class Construct> void place(Construct construct) {
    GameController* game = nullptr;
    const RoleClientScope scope;
    NetRole* role = serverRole(game);
    if (scope.isClient || !role) return;
    spawnInLayer(game->collectibleLayer, new T(), construct);
}

// The server's own choice among n kinds.
int32_t serverPick(int32_t n) { return static_cast<int32_t>((nextSharedRandom() >> 16) % static_cast<uint32_t>(n)); }

// The food kind of each food entry (-1: not a food entry).
int32_t foodKindOf(int32_t entry) {
    switch (entry) {
    case 2: return 1;
    case 5: return 2;
    case 8: return 9;
    case 9: return 8;
    case 10: return 7;
    case 11: return 3;
    case 12: return 4;
    case 13: return 5;
    case 14: return 6;
    case 16: return 0;
    default: return -1;
    }
}

} // namespace

void spawnCoin(int32_t kind, float x, float y) {
    place<CollectibleCoin>([&](CollectibleCoin* c) { c->construct(kind, x, y, 0.0f); });
}

void spawnFloatingCoin(int32_t kind, float x, float y, float vx, float vy) {
    place<CollectibleFloatingCoin>([&](CollectibleFloatingCoin* c) { c->construct(kind, x, y, 0.0f, vx, vy, 0.0f); });
}

void spawnFood(int32_t kind, float x, float y) {
    place<CollectibleFood>([&](CollectibleFood* f) { f->construct(kind, x, y, 0.0f); });
}

void spawnPopcorn(float x, float y, float scale) {
    place<CollectiblePopcorn>([&](CollectiblePopcorn* p) { p->construct(x, y, 0.0f, scale); });
}

void spawnKey(float x, float y) {
    place<CollectibleKey>([&](CollectibleKey* k) { k->construct(x, y, 0.0f); });
}

void spawnGift(int32_t weaponType, float x, float y) {
    if (weaponType < 0 || weaponType >= CollectibleGift::kWeaponTypes) return;
    place<CollectibleGift>([&](CollectibleGift* g) { g->construct(weaponType, x, y, 0.0f); });
}

void spawnAtom(float x, float y, PlayerInfo* player) {
    place<CollectibleAtom>([&](CollectibleAtom* a) { a->construct(x, y, 0.0f, player); });
}

void spawnGiftFromEdge(int32_t weaponType) {
    GameController* game = GameController::current();
    if (!game) return;
    const V3 at = game->edgeEntryPoint(false);
    spawnGift(weaponType, at.x, at.y);
}

void spawnAtomFromEdge(PlayerInfo* player) {
    GameController* game = GameController::current();
    if (!game) return;
    const V3 at = game->edgeEntryPoint(false);
    spawnAtom(at.x, at.y, player);
}

void dropEntry(int32_t entry, int32_t count, float x, float y, int32_t (*giftKind)()) {
    for (int32_t i = 0; i < count; ++i) {
        switch (entry) {
        case 0: spawnAtom(x, y, nullptr); break;
        case 1: spawnGift(giftKind ? giftKind() : 0, x, y); break;
        case 4: spawnKey(x, y); break;
        case 6: spawnCoin(2, x, y); break;
        case 7: spawnCoin(serverPick(3), x, y); break;
        case 15: spawnFood(3 + serverPick(4), x, y); break;
        default:
            if (const int32_t kind = foodKindOf(entry); kind >= 0) spawnFood(kind, x, y);
            break;
        }
    }
}

} // namespace pickups
