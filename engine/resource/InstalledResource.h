// A resource of the installed registry that a class of effects made many times a frame (a
// burst of sparks at every hit) finds by its name once and keeps, instead of a lookup by name
// for every object it makes. The name is looked up again whenever the installed registry may
// answer differently (ResourceResolver::installedStamp), so nothing kept outlives its resource.
// Game thread only, like the registry.
#pragma once

#include <cstdint>

#include "resource/ResourceManager.h"
#include "wire/ResourceResolver.h"

template <class T> class InstalledResource {
public:
    explicit constexpr InstalledResource(const char16_t* name) : name_(name) {}

    // The resource under the name as a T; fatal like ResourceManager::findInstalled<T>(true, ..)
    // when there is none or it is of another kind.
    T* get() {
        const uint64_t stamp = ResourceResolver::installedStamp();
        if (!found_ || stamp != stamp_) {
            found_ = ResourceManager::findInstalled<T>(true, name_);
            stamp_ = stamp;
        }
        return found_;
    }
    // As get(), or null while no registry is installed (unit tests and headless runs have none).
    T* getIfInstalled() { return ResourceResolver::installed() ? get() : nullptr; }
    const char16_t* name() const { return name_; }

private:
    const char16_t* name_;
    T* found_ = nullptr;
    uint64_t stamp_ = 0;
};
