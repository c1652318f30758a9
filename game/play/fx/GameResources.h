// Resources the game core finds once, when the game is built: required where resources are
// loaded (a missing name is fatal), absent in runs without them (unit tests, headless runs).
#pragma once

#include "base/WString.h"
#include "resource/ResourceManager.h"
#include "wire/ResourceResolver.h"

template <class T> T* findGameResource(const WString& name) {
    if (!ResourceResolver::installed()) return nullptr;
    return ResourceManager::findInstalled<T>(true, name);
}
