// Resources the game core finds once, when the game is built: required where resources are
// loaded (a missing name is fatal), absent in runs without them (unit tests, headless runs).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "base/WString.h"
#include "resource/InstalledResource.h"
#include "resource/ResourceManager.h"
#include "wire/ResourceResolver.h"

template <class T> T* findGameResource(std::u16string_view name) {
    if (!ResourceResolver::installed()) return nullptr;
    return ResourceManager::findInstalled<T>(true, name);
}

// A name written where a resource is used, as a template argument (gameResource below).
template <size_t N> struct GameResourceName {
    constexpr GameResourceName(const char16_t (&name)[N]) { std::copy_n(name, N, text); }
    char16_t text[N] = {};
};

// findGameResource for a fixed name, looked up once per registry instead of at every call:
// what objects made many times a frame (a wave's enemies, a volley's shots) find when they are
// made. Kept while the installed registry answers the same (InstalledResource), so nothing
// kept outlives its resource.
//     pSkin = gameResource<Quad, u"bomb:0">();
template <class T, GameResourceName name> T* gameResource() {
    static InstalledResource<T> found(name.text);
    return found.getIfInstalled();
}
