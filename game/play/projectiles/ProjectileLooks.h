// The sprite lookups of the projectiles: sheets and sprites of the program's own data are
// required where resources are loaded (a missing one is fatal) and absent in runs without
// them. A few kinds name sprites that the program's data does not hold; they look them up
// without the fatal error, so that a peer that creates one cannot end this program.
#pragma once

#include <cstdint>

class Quad;
class Skin;
class Sound;
class Texture;

namespace projectile_looks {

Texture* sheet(const char16_t* name);
Quad* sprite(const char16_t* name);
Sound* sound(const char16_t* name);
// Null when the name is not registered.
Texture* optionalSheet(const char16_t* name);
Quad* optionalSprite(const char16_t* name);
// The sheet's frame at the index, or null.
Skin* frame(Texture* sheet, int32_t index);
int32_t frameCount(const Texture* sheet);

} // namespace projectile_looks
