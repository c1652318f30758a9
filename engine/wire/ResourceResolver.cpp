// The program's resource registry that packets fall back on (main thread only, like all packets).
#include "wire/ResourceResolver.h"

namespace {
ResourceResolver* installedResolver = nullptr;
uint64_t stamp = 0;
} // namespace

ResourceResolver* ResourceResolver::installed() { return installedResolver; }
void ResourceResolver::install(ResourceResolver* resolver) {
    installedResolver = resolver;
    ++stamp;
}
uint64_t ResourceResolver::installedStamp() { return stamp; }
void ResourceResolver::namesForgotten() { ++stamp; }
