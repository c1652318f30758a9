// The weapon pool of gifts.
#include "enemies/WeaponPool.h"

#include "base/Fatal.h"
#include "base/SharedRandom.h"
#include "controller/GameController.h"
#include "enemies/Enemy.h"
#include "net/NetRole.h"

namespace {
bool unlocked(const bool* unlockables, int32_t count, int32_t index) {
    return unlockables && index < count && unlockables[index];
}
} // namespace

std::vector<int32_t> weaponPool(int32_t planet, const bool* unlockables, int32_t count) {
    if (unlocked(unlockables, count, 15)) planet = 4;
    std::vector<int32_t> pool = {0, 1, 2, 10};
    if (planet >= 1) pool.insert(pool.end(), {4, 12});
    if (planet >= 2) pool.insert(pool.end(), {9, 11});
    if (planet >= 3) pool.insert(pool.end(), {7, 8});
    if (planet >= 4) {
        if (unlocked(unlockables, count, 27)) pool.push_back(6);
        if (unlocked(unlockables, count, 17)) pool.push_back(5);
        if (unlocked(unlockables, count, 16)) pool.push_back(3);
    }
    return pool;
}

int32_t pickRandomWeaponType(bool shared) {
    GameController* gc = Enemy::controller();
    const std::vector<int32_t> pool = gc ? weaponPool(gc->planet, gc->unlockables, GameController::UNLOCKABLE_COUNT)
                                         : weaponPool(0, nullptr, 0);
    const auto n = static_cast<uint32_t>(pool.size());
    uint32_t index;
    if (shared) {
        NetRole* role = NetRole::running();
        QOV_ASSERT(role != nullptr);
        index = role->random.getI(n);
    } else {
        index = (nextSharedRandom() >> 16) % n;
    }
    return pool[index];
}
