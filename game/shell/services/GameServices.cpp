// The installed services and the helpers that need no game object.
#include "services/GameServices.h"

#include "audio/Sound.h"
#include "core/Qov.h"
#include "font/FontQuad.h"
#include "language/Language.h"
#include "resource/ResourceManager.h"
#include "screen/Context.h"

namespace {
GameServices* current = nullptr;
}

void GameServices::pushScreen(Context* screen) { delete screen; }

WString GameServices::text(int32_t id) {
    const Language* language = qov ? qov->pLanguage.get() : nullptr;
    if (!language || language->currentLanguage < 0 || !Language::isValidTextId(id)) return WString();
    return language->get(id);
}

FontQuad* GameServices::findFont(const WString& name) { return ResourceManager::findInstalled<FontQuad>(true, name); }

void GameServices::playSound(const WString& name) { ResourceManager::findInstalled<Sound>(true, name)->play(); }

void GameServices::install(GameServices* services) { current = services; }

GameServices* GameServices::installed() { return current; }

GameServices& gameServices() {
    static GameServices none;
    return current ? *current : none;
}
