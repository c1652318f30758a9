// Entry points of the X library, taken from the copy that SDL has loaded: the program has no
// link-time dependency on X11, so that it runs on Wayland or without a display too.
#pragma once

#include <dlfcn.h>

#include <type_traits>

namespace plat::detail {

// The loaded X library's handle, or null where SDL has not loaded one (another video driver).
inline void* loadedX11() { return dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD); }

// Fills a function pointer with the library's entry point of that name; false where it has none.
template <class Function>
bool x11Symbol(void* library, Function& slot, const char* name) {
    slot = reinterpret_cast<std::remove_reference_t<Function>>(dlsym(library, name));
    return slot != nullptr;
}

} // namespace plat::detail
