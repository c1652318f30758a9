// The weapon types 0 to 12 and the classes that make them. Each type has its own section;
// a type whose class is not in the program yet makes no weapon (the ship flies unarmed).
// To add a weapon class, fill in its section's two lines and nothing else.
#include "weapons/Weapon.h"

#include <array>

#include "base/Fatal.h"

namespace weapon_types {

template <int32_t Type> Weapon* make() { return nullptr; }

} // namespace weapon_types

#define QOV_WEAPON_TYPE(type, Class)                                                                                   \
    template <> Weapon* weapon_types::make<type>() { return new Class(); }

// --- 0: Ion Blaster ---
#include "weapons/WeaponIon.h"
QOV_WEAPON_TYPE(0, WeaponIon)

// --- 1: Neutron Gun ---

// --- 2: Laser Cannon ---

// --- 3: Vulcan Chaingun ---
#include "weapons/WeaponGatling.h"
QOV_WEAPON_TYPE(3, WeaponGatling)

// --- 4: Lightning Fryer ---

// --- 5: Plasma Rifle ---

// --- 6: Utensil Poker ---

// --- 7: Boron Railgun ---
#include "weapons/WeaponMachineGun.h"
QOV_WEAPON_TYPE(7, WeaponMachineGun)

// --- 8: Photon Swarm ---

// --- 9: Positron Stream ---

// --- 10: Hypergun ---
#include "weapons/WeaponHyperGun.h"
QOV_WEAPON_TYPE(10, WeaponHyperGun)

// --- 11: Riddler ---

// --- 12: Corn Shotgun ---

// --- end of the types ---

#undef QOV_WEAPON_TYPE

namespace {

using Maker = Weapon* (*)();
constexpr std::array<Maker, Weapon::kTypeCount> kMakers = {
    &weapon_types::make<0>, &weapon_types::make<1>, &weapon_types::make<2>,  &weapon_types::make<3>,
    &weapon_types::make<4>, &weapon_types::make<5>, &weapon_types::make<6>,  &weapon_types::make<7>,
    &weapon_types::make<8>, &weapon_types::make<9>, &weapon_types::make<10>, &weapon_types::make<11>,
    &weapon_types::make<12>,
};

} // namespace

Weapon* Weapon::createByType(int32_t type) {
    if (!isValidType(type)) QOV_ERROR(u"Unknown weapon type.");
    return kMakers[size_t(type)]();
}
