// The program's resource registry that packets fall back on (main thread only, like all packets).
#include "wire/ResourceResolver.h"

namespace {
ResourceResolver* installedResolver = nullptr;
}

ResourceResolver* ResourceResolver::installed() { return installedResolver; }
void ResourceResolver::install(ResourceResolver* resolver) { installedResolver = resolver; }
