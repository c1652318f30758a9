// Projectile sprite lookups.
#include "projectiles/ProjectileLooks.h"

#include "audio/Sound.h"
#include "fx/GameResources.h"
#include "render/Quad.h"
#include "render/Texture.h"

namespace projectile_looks {

Texture* sheet(const char16_t* name) { return findGameResource<Texture>(name); }
Quad* sprite(const char16_t* name) { return findGameResource<Quad>(name); }
Sound* sound(const char16_t* name) { return findGameResource<Sound>(name); }

Texture* optionalSheet(const char16_t* name) {
    if (!ResourceResolver::installed()) return nullptr;
    return ResourceManager::findInstalled<Texture>(false, name);
}

Quad* optionalSprite(const char16_t* name) {
    if (!ResourceResolver::installed()) return nullptr;
    return ResourceManager::findInstalled<Quad>(false, name);
}

Skin* frame(Texture* sheet, int32_t index) {
    if (!sheet || index < 0 || size_t(index) >= sheet->skins.size()) return nullptr;
    return sheet->skins[size_t(index)].get();
}

int32_t frameCount(const Texture* sheet) { return sheet ? static_cast<int32_t>(sheet->skins.size()) : 0; }

} // namespace projectile_looks
